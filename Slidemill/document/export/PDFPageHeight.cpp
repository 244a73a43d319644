/*
 * Takes the media box's upper y less its lower y, so a box that starts above 0 measures right: [0
 * 10 595 852] gives 842, not 852.
 */
#include "document/export/PDFPageHeight.h"

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace sm {

double pdfPageHeight(QPDFPageObjectHelper& page)
{
    QPDFObjectHandle box = page.getMediaBox();
    double bottom = 0.0;
    double top = 0.0;
    if (box.isArray() && box.getArrayNItems() == 4) {
        box.getArrayItem(1).getValueAsNumber(bottom);
        box.getArrayItem(3).getValueAsNumber(top);
    }
    return top - bottom;
}

} // namespace sm

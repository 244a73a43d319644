/*
 * Shows a list of warnings as one joined text on a coloured strip. The child text field holds the
 * only copy of that text and supplies the width hint, while the stylesheet sets the height.
 */
#include "toolkit/WarningView.h"

#include "toolkit/AppStylesheet.h"
#include "toolkit/TextField.h"
#include "toolkit/ViewHelpers.h"

#include "SlidemillLib/Collections.h"

#include <cmath>

namespace sm {

WarningView::WarningView(QWidget* parent)
    : ViewWithBackgroundColor(parent)
    , m_textField(new TextField(this))
{
    setBackgroundColor(appStyle().errorViewColor());
    ConstraintHelpers::addConstraintsAligningLeftAndRightEdges(*m_textField);
    ConstraintHelpers::addConstraintsVerticallyAligningToSuperview(*m_textField);
    // The text gives way first when the strip is narrow.
    m_textField->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void WarningView::setWarnings(const QStringList& warnings)
{
    // An empty list yields an empty text, which clears earlier warnings; the strip itself is not
    // hidden here.
    const std::vector<QString> unique = uniq(std::vector<QString>(warnings.begin(), warnings.end()));
    m_textField->setAttributedStringValue(QStringList(unique.begin(), unique.end()).join(QStringLiteral(", ")),
                                          appStyle().warningAttributes());
}

QSize WarningView::sizeHint() const
{
    // The field's Ignored policy affects only the layout, so its hint still gives the full text
    // width here.
    return {m_textField->sizeHint().width(), int(std::lround(appStyle().errorViewHeight()))};
}

} // namespace sm

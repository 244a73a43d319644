// The text pass over a written PDF rewrites only the pages whose drawing
// may show text: a page of pictures and shapes keeps the contents Qt's
// writer gave it, so a deck of many such pages is not read and written
// again token by token.
#include "document/export/PDFRecordedText.h"
#include "rendering/text/PdfTextRecord.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <gtest/gtest.h>

using namespace sm;

namespace {

std::vector<QPDFObjGen> contentsOfPages(QPDF& pdf)
{
    std::vector<QPDFObjGen> contents;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages())
        contents.push_back(page.getObjectHandle().getKey("/Contents").getObjGen());
    return contents;
}

} // namespace

TEST(PDFRecordedText, OnlyPagesThatMayShowTextAreRewritten)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages.pdf"));
    PdfTextRecord record;
    {
        QPdfWriter writer(path);
        writer.setResolution(72);
        record.attach(&writer);
        QPainter painter;
        record.beginPage();
        ASSERT_TRUE(painter.begin(&writer));
        // A picture's place and a shape: no text.
        painter.fillRect(QRectF(10, 10, 200, 100), Qt::lightGray);
        painter.drawEllipse(QRectF(20, 20, 50, 50));
        writer.newPage();
        record.beginPage();
        // Text drawn by something that keeps no record is still text.
        painter.drawText(QPointF(20, 40), QStringLiteral("words"));
        ASSERT_TRUE(painter.end());
        record.detach();
    }

    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(path.toLocal8Bit().constData());
    const std::vector<QPDFObjGen> before = contentsOfPages(pdf);
    ASSERT_EQ(before.size(), 2u);
    applyRecordedText(pdf, record);
    const std::vector<QPDFObjGen> after = contentsOfPages(pdf);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]) << "the page without text was rewritten";
    EXPECT_NE(after[1], before[1]) << "the page with text was left as written";
}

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
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <gtest/gtest.h>

using namespace sm;

namespace {

// The pages' contents as stored.
std::vector<std::string> contentsOfPages(QPDF& pdf)
{
    std::vector<std::string> contents;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        const std::shared_ptr<Buffer> data = page.getObjectHandle().getKey("/Contents").getRawStreamData();
        contents.emplace_back(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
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
    const std::vector<std::string> before = contentsOfPages(pdf);
    ASSERT_EQ(before.size(), 2u);
    applyRecordedText(pdf, record);
    const std::vector<std::string> after = contentsOfPages(pdf);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]) << "the page without text was rewritten";
    EXPECT_NE(after[1], before[1]) << "the page with text was left as written";
}

TEST(PDFRecordedText, APageGivesBackEachRunAsDrawn)
{
    // Kept as one text and places in it: glyphs that stand for nothing,
    // several characters, a character beyond the first 65,536, runs with
    // and without an actual text, and a run without glyphs.
    const std::vector<PdfTextRecord::GlyphRun> drawn = {
        {12.0, {QStringLiteral("ffi"), QString(), QStringLiteral("x")}, {}},
        {10.5, {QStringLiteral("a"), QStringLiteral("\U0001F600")}, QStringLiteral("\U0001F600a")},
        {8.0, {}, QStringLiteral("gone")},
        {9.0, {QString()}, {}},
        {12.0, {QStringLiteral(" ")}, {}},
    };
    PdfTextRecord::Page page;
    for (const PdfTextRecord::GlyphRun& run : drawn)
        page.addGlyphRun(run);
    ASSERT_EQ(page.runCount(), drawn.size());
    for (std::size_t r = 0; r < drawn.size(); ++r) {
        EXPECT_EQ(page.pixelSize(r), drawn[r].pixelSize) << r;
        ASSERT_EQ(page.glyphCount(r), drawn[r].glyphText.size()) << r;
        for (std::size_t g = 0; g < drawn[r].glyphText.size(); ++g)
            EXPECT_EQ(page.glyphText(r, g).toString(), drawn[r].glyphText[g]) << r << " " << g;
        EXPECT_EQ(page.actualText(r).toString(), drawn[r].actualText) << r;
    }
}

// What keeps the export of a long deck bounded, seen in the PDF it writes:
// text that runs past the page is not drawn into it, the picture that
// stands for a missing one is held once, and a document without links is
// not read back whole to be rewritten.
#include "ExportTestDeck.h"
#include "PdfInspection.h"
#include "document/export/ExportOperation.h"
#include "document/export/PDFFileExporter.h"
#include "document/export/PDFLinkRewriting.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

class ExportLongDeck : public ::testing::Test {
protected:
    // Exports the text to a PDF; its path.
    QString exportText(const QString& text, const QString& name)
    {
        m_presentation = presentationOfText(text);
        const QString path = m_folder.filePath(name + QStringLiteral(".pdf"));
        ExportOperation operation(*m_presentation, ExportOptions(), path);
        const ExportResult result = operation.run();
        EXPECT_TRUE(result.ok()) << result.message().toStdString();
        return path;
    }

    static QString listOf(int items)
    {
        QString text = QStringLiteral("# List\n\n");
        for (int i = 0; i < items; ++i)
            text += QStringLiteral("- item %1\n").arg(i);
        return text;
    }

    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    std::unique_ptr<DeckPresentation> m_presentation;
};

} // namespace

TEST_F(ExportLongDeck, TextPastThePageIsNotDrawn)
{
    // A hundred times the items of a list that fills the page: the page
    // shows the same, and the document holds no more.
    const QString full = exportText(listOf(30), QStringLiteral("full"));
    const QString overflowing = exportText(listOf(3000), QStringLiteral("overflowing"));
    EXPECT_EQ(pdfPageText(overflowing, 1), pdfPageText(full, 1));
    EXPECT_TRUE(pdfPageText(overflowing, 1).contains(QLatin1String("item 0")));
    EXPECT_LT(QFile(overflowing).size(), QFile(full).size() * 3 / 2);
}

TEST_F(ExportLongDeck, DocumentWithoutLinksHasItsPagesAndItsAuthor)
{
    QStringList slides;
    for (int i = 0; i < 40; ++i)
        slides << QStringLiteral("# Slide %1\n\nA short point.\n").arg(i);
    const QString text = slides.join(QStringLiteral("\n---\n\n"));
    const QString path = exportText(text, QStringLiteral("plain"));
    EXPECT_EQ(pdfPageSizes(path).size(), 40u);
    EXPECT_EQ(pdfInfoField(path, QStringLiteral("Author")), documentAuthorName());
    EXPECT_EQ(pdfInfoField(path, QStringLiteral("Creator")), PDFFileExporter::creator());
    EXPECT_TRUE(pdfLinks(path).empty());
    EXPECT_TRUE(runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).contains(QLatin1String("No syntax or stream encoding errors")));
}

TEST_F(ExportLongDeck, MissingPicturesShareOnePlaceholder)
{
    const auto imagesWithSlides = [&](int count) {
        QStringList slides;
        for (int i = 0; i < count; ++i)
            slides << QStringLiteral("![](missing-%1.png)\n").arg(i);
        const QString path = exportText(slides.join(QStringLiteral("\n---\n\n")), QStringLiteral("missing-%1").arg(count));
        EXPECT_EQ(pdfPageSizes(path).size(), std::size_t(count));
        return bytes(path).count("/Subtype /Image");
    };
    // Qt's writer keeps one copy of a picture it is handed again.
    const qsizetype one = imagesWithSlides(1);
    EXPECT_GT(one, 0);
    EXPECT_EQ(imagesWithSlides(6), one);
}

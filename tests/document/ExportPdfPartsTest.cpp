// A PDF written part by part reads as the one written whole: the same text
// on each page, the same links (jumps into other parts included), sizes and
// author, a sound structure; and a part that cannot be written, or a stop,
// leaves nothing behind. Each part shows the pictures its pages draw. Parts
// passed on several threads give the bytes of the pass on one, however
// they finish, and a failed part fails the document as it would there.
#include "ExportTestDeck.h"
#include "PdfInspection.h"
#include "document/export/ExportOperation.h"
#include "document/export/PDFLinkRewriting.h"
#include "document/export/PDFPartsPass.h"
#include "foundation/OutputFile.h"
#include "rendering/text/PdfTextRecord.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace sm;
using namespace sm::test;

namespace {

constexpr int LinkedDeckSlides = 23;

// Jumps from the first slide into the last part and back, and from the
// middle to slides in other parts; a web link, and links that go.
QString linkedDeck()
{
    QStringList slides;
    for (int i = 0; i < LinkedDeckSlides; ++i) {
        QString slide = QStringLiteral("<a id=\"s%1\"></a>\n\n# Slide %1\n\nA short point, number %1.\n").arg(i);
        if (i == 0)
            slide += QStringLiteral("\nOn to [the end](#s22), [the web](https://example.com/a), [nothing](#nowhere), [a file](notes.md).\n");
        if (i == 11)
            slide += QStringLiteral("\nBack to [the start](#s0), on to [twelve](#s12) or [twenty](#s20).\n");
        if (i == LinkedDeckSlides - 1)
            slide += QStringLiteral("\nBack to [the start](#s0) or to [three](#s3).\n");
        slides << slide;
    }
    return slides.join(QStringLiteral("\n---\n\n"));
}

struct PartsReadBack {
    QStringList pageTexts;
    std::vector<QSizeF> sizes;
    QStringList links; // "page -> target"
    QString author;
    QString check;
};

PartsReadBack readPdfBack(const QString& path)
{
    PartsReadBack read;
    read.pageTexts = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}).split(QLatin1Char('\f'));
    read.sizes = pdfPageSizes(path);
    for (const PdfLink& link : pdfLinks(path)) {
        QString destination;
        for (const QJsonValue& value : link.destination)
            if (!value.isString() || !value.toString().endsWith(QLatin1String(" R")))
                destination += QLatin1Char(' ') + (value.isNull() ? QStringLiteral("null") : value.toVariant().toString());
        read.links << QStringLiteral("%1 -> %2%3%4").arg(link.page).arg(link.uri).arg(link.destinationPage).arg(destination);
    }
    read.author = pdfInfoField(path, QStringLiteral("Author"));
    read.check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    return read;
}

QStringList entriesOfPartsFolder(const QString& folder)
{
    return QDir(folder).entryList(QDir::Hidden | QDir::System | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

// A part as Qt's writer writes it: a line of text on each page, lines
// enough to make its pass take the longer the more pages it has.
QByteArray pagesOfPart(int pages, int firstPage)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(320, 240), QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            for (int line = 0; line < 12; ++line)
                painter.drawText(QPointF(10, 20 + 18 * line), QStringLiteral("Page %1, line %2").arg(firstPage + page).arg(line));
        }
    }
    return buffer.data();
}

// Hands the parts, in order, to a pass on the given number of threads;
// each part's bytes go to a file of their own beside the destination.
struct PassedParts {
    bool ok = false;
    QString error;
    QByteArray written;
    QStringList partFiles;
};

PassedParts passParts(const QString& destination, const std::vector<std::pair<QByteArray, int>>& parts, int threads)
{
    PassedParts result;
    QBuffer output(&result.written);
    output.open(QIODevice::WriteOnly);
    PDFLinkRewriting rewriting;
    rewriting.author = QStringLiteral("Ann Author");
    PDFPartsPass pass(output, rewriting, threads);
    bool handed = true;
    std::size_t firstPage = 0;
    for (const auto& [bytes, pages] : parts) {
        PDFPartsPass::Part part;
        part.pages = std::make_unique<OutputFile>(destination);
        if (!part.pages->open() || part.pages->device().write(bytes) != bytes.size() || !part.pages->flush()) {
            ADD_FAILURE() << "a part's file could not be written";
            return result;
        }
        result.partFiles << part.pages->temporaryPath();
        part.firstPage = firstPage;
        firstPage += std::size_t(pages);
        if (!(handed = pass.add(std::move(part))))
            break;
    }
    result.ok = handed && pass.finish();
    result.error = pass.error();
    return result;
}

class ExportPdfParts : public ::testing::Test {
protected:
    ExportResult exportWith(std::size_t pagesPerPart, const QString& name, const std::function<bool()>& isCancelled = {})
    {
        ExportOptions options;
        options.setPdfPagesPerPart(pagesPerPart);
        ExportOperation operation(*m_presentation, options, m_folder.filePath(name));
        if (isCancelled)
            operation.setCancellationCheck(isCancelled);
        return operation.run();
    }

    QTemporaryDir m_folder;
    std::unique_ptr<DeckPresentation> m_presentation = presentationOfText(linkedDeck());
};

} // namespace

TEST_F(ExportPdfParts, PartsReadAsTheDocumentWrittenWhole)
{
    const ExportResult whole = exportWith(0, QStringLiteral("whole.pdf"));
    ASSERT_TRUE(whole.ok()) << whole.message().toStdString();
    const PartsReadBack expected = readPdfBack(m_folder.filePath(QStringLiteral("whole.pdf")));
    ASSERT_EQ(expected.sizes.size(), std::size_t(LinkedDeckSlides));
    ASSERT_EQ(expected.links.size(), 7) << expected.links.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(expected.links.contains(QStringLiteral("1 -> 23 /XYZ 0 720 null"))) << expected.links.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(expected.links.contains(QStringLiteral("23 -> 1 /XYZ 0 720 null")));

    // Five pages a part: the jumps cross every part; one page a part; a
    // last part of one page.
    for (const std::size_t pagesPerPart : {5, 1, 11}) {
        SCOPED_TRACE(pagesPerPart);
        const QString name = QStringLiteral("parts-%1.pdf").arg(pagesPerPart);
        const ExportResult parts = exportWith(pagesPerPart, name);
        ASSERT_TRUE(parts.ok()) << parts.message().toStdString();
        EXPECT_EQ(parts.warnings, whole.warnings);
        const PartsReadBack read = readPdfBack(m_folder.filePath(name));
        EXPECT_EQ(read.pageTexts, expected.pageTexts);
        EXPECT_EQ(read.sizes, expected.sizes);
        EXPECT_EQ(read.links, expected.links);
        EXPECT_EQ(read.author, documentAuthorName());
        EXPECT_TRUE(read.check.contains(QLatin1String("No syntax or stream encoding errors"))) << read.check.toStdString();
    }
    EXPECT_EQ(whole.warnings.size(), 2);
}

TEST_F(ExportPdfParts, DocumentOfOnePartsPagesIsWrittenWhole)
{
    // The same writing as without parts: only the date and the identifier
    // may differ, and they keep their length.
    ASSERT_TRUE(exportWith(0, QStringLiteral("whole.pdf")).ok());
    ASSERT_TRUE(exportWith(LinkedDeckSlides, QStringLiteral("one-part.pdf")).ok());
    ASSERT_TRUE(exportWith(LinkedDeckSlides - 1, QStringLiteral("two-parts.pdf")).ok());
    const qint64 whole = QFile(m_folder.filePath(QStringLiteral("whole.pdf"))).size();
    EXPECT_EQ(QFile(m_folder.filePath(QStringLiteral("one-part.pdf"))).size(), whole);
    EXPECT_NE(QFile(m_folder.filePath(QStringLiteral("two-parts.pdf"))).size(), whole);
    // No part's file is left, not even the one begun after a full part.
    EXPECT_EQ(entriesOfPartsFolder(m_folder.path()),
              (QStringList{QStringLiteral("one-part.pdf"), QStringLiteral("two-parts.pdf"), QStringLiteral("whole.pdf")}));
}

TEST_F(ExportPdfParts, FailedOrStoppedLaterPartLeavesNothingBehind)
{
    ASSERT_TRUE(exportWith(2, QStringLiteral("measure.pdf")).ok());
    const qint64 written = QFile(m_folder.filePath(QStringLiteral("measure.pdf"))).size();
    ASSERT_TRUE(QFile::remove(m_folder.filePath(QStringLiteral("measure.pdf"))));
    QFile earlier(m_folder.filePath(QStringLiteral("talk.pdf")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();

    // A file-size limit that each part's own file stays under but the
    // document passes after a few parts.
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = rlim_t(written / 2);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const ExportResult tooLarge = exportWith(2, QStringLiteral("talk.pdf"));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(tooLarge.status, ExportResult::Status::Failed);
    EXPECT_EQ(tooLarge.reason, QStringLiteral("file too large"));

    // Stopped while parts are in the pass.
    int asked = 0;
    const ExportResult stopped = exportWith(2, QStringLiteral("talk.pdf"), [&] { return ++asked > 15; });
    EXPECT_EQ(stopped.status, ExportResult::Status::Cancelled);

    EXPECT_EQ(entriesOfPartsFolder(m_folder.path()), QStringList{QStringLiteral("talk.pdf")});
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}

TEST_F(ExportPdfParts, EachPartShowsItsPictures)
{
    // One picture on every slide, large enough to be drawn through a
    // stand-in: each part embeds it once, and no stand-in is left.
    QImage picture(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 13 + y) % 256, (y * 11) % 256, (x * y) % 256));
    ASSERT_TRUE(picture.save(m_folder.filePath(QStringLiteral("photo.png"))));
    QStringList slides;
    for (int i = 0; i < 5; ++i)
        slides << QStringLiteral("# Slide %1\n\n![bg right](photo.png)\n").arg(i);
    m_presentation = presentationOfText(slides.join(QStringLiteral("\n---\n\n")), AspectRatio::Ratio16x9, m_folder.path());
    const ExportResult result = exportWith(2, QStringLiteral("pictures.pdf"));
    ASSERT_TRUE(result.ok()) << result.message().toStdString();
    const QStringList lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), m_folder.filePath(QStringLiteral("pictures.pdf"))}).split(QLatin1Char('\n'));
    // "page num type width height color comp bpc enc interp object ...",
    // after two lines of headings.
    QStringList shown;
    QSet<QString> objects;
    for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() <= 10)
            continue;
        shown << QStringLiteral("%1: %2 x %3").arg(fields[0], fields[3], fields[4]);
        objects.insert(fields[10]);
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1: 320 x 240"), QStringLiteral("2: 320 x 240"), QStringLiteral("3: 320 x 240"),
                                  QStringLiteral("4: 320 x 240"), QStringLiteral("5: 320 x 240")}));
    EXPECT_EQ(objects.size(), 3); // parts of two, two and one page
}

TEST(ExportPdfPartsThreads, PartsFinishingOutOfOrderAreWrittenAsOnOneThread)
{
    QTemporaryDir folder;
    const QString destination = folder.filePath(QStringLiteral("talk.pdf"));
    // A long first part: the short ones after it are passed before it is.
    std::vector<std::pair<QByteArray, int>> parts;
    int firstPage = 0;
    for (const int pages : {120, 1, 2, 1, 40, 1}) {
        parts.emplace_back(pagesOfPart(pages, firstPage), pages);
        firstPage += pages;
    }
    const PassedParts serial = passParts(destination, parts, 1);
    ASSERT_TRUE(serial.ok) << serial.error.toStdString();
    const QString serialPath = folder.filePath(QStringLiteral("serial.pdf"));
    QFile serialFile(serialPath);
    ASSERT_TRUE(serialFile.open(QIODevice::WriteOnly));
    serialFile.write(serial.written);
    serialFile.close();
    const QStringList pageTexts = runTool(QStringLiteral("pdftotext"), {serialPath, QStringLiteral("-")}).split(QLatin1Char('\f'));
    ASSERT_EQ(pageTexts.size(), firstPage + 1); // a form feed ends each page
    EXPECT_TRUE(pageTexts[0].startsWith(QLatin1String("Page 0, line 0"))) << pageTexts[0].toStdString();
    EXPECT_TRUE(pageTexts[firstPage - 1].startsWith(QStringLiteral("Page %1, line 0").arg(firstPage - 1))) << pageTexts[firstPage - 1].toStdString();
    EXPECT_EQ(pdfInfoField(serialPath, QStringLiteral("Author")), QStringLiteral("Ann Author"));
    EXPECT_TRUE(runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), serialPath}).contains(QLatin1String("No syntax or stream encoding errors")));

    // The same bytes, the identifier included, on every try.
    for (const int threads : {2, 3, 4}) {
        SCOPED_TRACE(threads);
        for (int round = 0; round < 3; ++round) {
            const PassedParts concurrent = passParts(destination, parts, threads);
            ASSERT_TRUE(concurrent.ok) << concurrent.error.toStdString();
            EXPECT_TRUE(concurrent.written == serial.written);
        }
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Hidden | QDir::Files), QStringList{QStringLiteral("serial.pdf")});
}

TEST(ExportPdfPartsThreads, FirstFailedPartInOrderFailsTheDocument)
{
    QTemporaryDir folder;
    const QString destination = folder.filePath(QStringLiteral("talk.pdf"));
    const QByteArray broken("%PDF-1.4\nnot a document at all\n");
    // A failure in a later part while an earlier one is still in the pass;
    // of two failed parts the earlier one is told, whichever failed first.
    struct Case {
        const char* name;
        std::vector<int> pages; // 0: a part that cannot be read
        int failedPart;
    };
    const Case cases[] = {
        {"later part fails behind a long one", {120, 1, 0, 1}, 2},
        {"two parts fail, the later one sooner", {1, 80, 0, 0, 1}, 2},
        {"the first part fails", {0, 1, 1}, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::pair<QByteArray, int>> parts;
        int firstPage = 0;
        for (const int pages : test.pages) {
            parts.emplace_back(pages > 0 ? pagesOfPart(pages, firstPage) : broken, std::max(pages, 1));
            firstPage += std::max(pages, 1);
        }
        for (const int threads : {1, 3}) {
            SCOPED_TRACE(threads);
            const PassedParts passed = passParts(destination, parts, threads);
            EXPECT_FALSE(passed.ok);
            ASSERT_GT(passed.partFiles.size(), test.failedPart);
            // The reason names the part's file, in the reader's words.
            EXPECT_TRUE(passed.error.contains(QFileInfo(passed.partFiles[test.failedPart]).fileName())) << passed.error.toStdString();
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Hidden | QDir::Files), QStringList());
        }
    }
}

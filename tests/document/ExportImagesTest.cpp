// The images an export writes: numbered files of the page size times the
// scale, JPEG at quality 75, drawn as the PDF is, and put in place only at
// the end, next to whatever else the folder holds.
#include "ExportTestDeck.h"
#include "PdfInspection.h"
#include "document/export/ExportOperation.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// The first value of the first quantisation table of a JPEG file.
int firstLuminanceQuantiser(const QByteArray& jpeg)
{
    for (qsizetype i = 2; i + 5 < jpeg.size();) {
        if (uchar(jpeg[i]) != 0xFF)
            return -1;
        const uchar marker = uchar(jpeg[i + 1]);
        const int length = (uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]);
        if (marker == 0xDB)
            return uchar(jpeg[i + 5]); // after the precision and table number
        i += 2 + length;
    }
    return -1;
}

class ExportImages : public ::testing::Test {
protected:
    ExportResult exportTo(const QString& folder, ExportOptions options)
    {
        m_presentation = exportFixture();
        ExportOperation operation(*m_presentation, options, folder);
        return operation.run();
    }

    QTemporaryDir m_folder;
    std::unique_ptr<DeckPresentation> m_presentation;
};

TEST_F(ExportImages, NumberedFilesOfThePageSizeTimesTheScale)
{
    const struct {
        ExportType type;
        double scale;
        QStringList files;
        QSize size;
    } cases[] = {
        {ExportType::PNG, 1.0, {"1.png", "2.png", "3.png", "4.png"}, QSize(1280, 720)},
        {ExportType::PNG, 2.0, {"1.png", "2.png", "3.png", "4.png"}, QSize(2560, 1440)},
        {ExportType::JPEG, 1.0, {"1.jpeg", "2.jpeg", "3.jpeg", "4.jpeg"}, QSize(1280, 720)},
    };
    for (const auto& c : cases) {
        const QString folder = m_folder.filePath(QStringLiteral("out-%1-%2").arg(int(c.type)).arg(c.scale));
        const ExportResult result = exportTo(folder, ExportOptions(false, false, c.type, c.scale));
        ASSERT_TRUE(result.ok()) << result.message().toStdString();
        QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
        files.sort();
        EXPECT_EQ(files, c.files);
        for (const QString& file : files) {
            QImageReader reader(QDir(folder).filePath(file));
            EXPECT_EQ(reader.size(), c.size) << file.toStdString();
            if (c.type == ExportType::PNG) {
                EXPECT_EQ(reader.imageFormat(), QImage::Format_RGB32) << file.toStdString(); // no alpha channel
            }
        }
    }
}

TEST_F(ExportImages, JpegIsWrittenAtQualitySeventyFive)
{
    const QString folder = m_folder.filePath(QStringLiteral("jpeg"));
    ASSERT_TRUE(exportTo(folder, ExportOptions(false, false, ExportType::JPEG)).ok());
    QFile file(QDir(folder).filePath(QStringLiteral("1.jpeg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(firstLuminanceQuantiser(file.readAll()), 8);
}

TEST_F(ExportImages, ReplacesItsOwnNamesAndLeavesEverythingElse)
{
    const QString folder = m_folder.filePath(QStringLiteral("existing"));
    QDir().mkpath(folder);
    QImage old(10, 10, QImage::Format_RGB32);
    old.fill(Qt::red);
    ASSERT_TRUE(old.save(QDir(folder).filePath(QStringLiteral("1.png"))));
    ASSERT_TRUE(old.save(QDir(folder).filePath(QStringLiteral("9.png"))));
    QFile keep(QDir(folder).filePath(QStringLiteral("keep.txt")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("mine");
    keep.close();

    const ExportResult result = exportTo(folder, ExportOptions(false, false, ExportType::PNG));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(QImageReader(QDir(folder).filePath(QStringLiteral("1.png"))).size(), QSize(1280, 720));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("keep.txt"))));
    EXPECT_EQ(QImageReader(QDir(folder).filePath(QStringLiteral("9.png"))).size(), QSize(10, 10));
    ASSERT_EQ(result.warnings.size(), 1);
    EXPECT_TRUE(result.warnings[0].contains(QLatin1String("9.png")));
    // 1.png to 4.png, 9.png and keep.txt: no staging folder is left.
    EXPECT_EQ(QDir(folder).entryList(QDir::Hidden | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 6);
}

TEST_F(ExportImages, PageLooksAsThePdfPageDoes)
{
    const QString folder = m_folder.filePath(QStringLiteral("compare"));
    ASSERT_TRUE(exportTo(folder, ExportOptions(false, false, ExportType::PNG)).ok());
    const QString pdf = m_folder.filePath(QStringLiteral("compare.pdf"));
    ASSERT_TRUE(exportTo(pdf, ExportOptions(false, false, ExportType::PDF)).ok());
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QStringLiteral("2"),
                                         QStringLiteral("-l"), QStringLiteral("2"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                         m_folder.filePath(QStringLiteral("poppler"))});
    const QImage poppler = QImage(m_folder.filePath(QStringLiteral("poppler.png"))).convertToFormat(QImage::Format_RGB32);
    const QImage ours = QImage(QDir(folder).filePath(QStringLiteral("2.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(poppler.size(), ours.size());
    double difference = 0;
    for (int y = 0; y < ours.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(ours.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(poppler.constScanLine(y));
        for (int x = 0; x < ours.width(); ++x)
            difference += std::abs(qRed(a[x]) - qRed(b[x])) + std::abs(qGreen(a[x]) - qGreen(b[x])) + std::abs(qBlue(a[x]) - qBlue(b[x]));
    }
    EXPECT_LE(difference / (3.0 * ours.width() * ours.height()), 8.0);
}

TEST_F(ExportImages, NotesPageOfASlideWithoutNotesIsWhiteBelowTheSlide)
{
    const QString folder = m_folder.filePath(QStringLiteral("notes"));
    ASSERT_TRUE(exportTo(folder, ExportOptions(false, true, ExportType::PNG)).ok());
    const QImage page(QDir(folder).filePath(QStringLiteral("3.png")));
    ASSERT_EQ(page.size(), QSize(1280, 1440));
    for (int y = 720; y < 1440; y += 7)
        for (int x = 0; x < 1280; x += 7)
            ASSERT_EQ(page.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    // With notes, there is ink in the lower half, down near its bottom edge.
    const QImage withNotes(QDir(folder).filePath(QStringLiteral("1.png")));
    int lowestInk = -1;
    for (int y = 720; y < 1440; ++y)
        for (int x = 0; x < 1280; x += 2)
            if (qGray(withNotes.pixel(x, y)) < 128)
                lowestInk = y;
    EXPECT_GT(lowestInk, 1440 - 40);
}

} // namespace

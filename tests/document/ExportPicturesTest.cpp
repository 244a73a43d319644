// Before an export draws, what it would draw as a placeholder is said: a
// picture in any format the program reads is drawn; one that is there but
// cannot be decoded is named with the reason, as a missing one is.
#include "ExportTestDeck.h"
#include "common/UndecodablePictures.h"
#include "document/export/ExportAssetWaiter.h"
#include "foundation/Services.h"
#include "rendering/assets/AssetCache.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// True only if the file opened and took all the bytes. The file is closed on return, so a picture
// can be read as soon as this is done.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives each test a fresh folder with one good picture per format and two files that exist but
// cannot be drawn.
class ExportPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test reports on
        // pictures that were never written.
        ASSERT_TRUE(m_folder.isValid());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // The format serves as file extension and as the name of Qt's writer; save fails if Qt has
        // no writer for it, and the message then tells which.
        for (const char* format : {"png", "jpeg", "tiff", "webp"})
            ASSERT_TRUE(image.save(m_folder.filePath(QStringLiteral("picture.") + QLatin1String(format)), format)) << format;
        // A one-pixel GIF: Qt reads GIF but writes none.
        ASSERT_TRUE(writeBytes(m_folder.filePath(QStringLiteral("picture.gif")),
                               QByteArray::fromHex("47494638396101000100800000ff0000ffffff21f90401000000002c000000000100010000020244010"
                                                   "03b")));
        ASSERT_TRUE(writeBytes(m_folder.filePath(QStringLiteral("picture.svg")),
                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><rect width="40" height="30"/></svg>)"));
        {
            // The block ends the painter first and then the writer, which completes the PDF before
            // anything reads it.
            QPdfWriter writer(m_folder.filePath(QStringLiteral("picture.pdf")));
            writer.setPageSize(QPageSize(QSizeF(40, 30), QPageSize::Point, QString(), QPageSize::ExactMatch));
            QPainter painter(&writer);
            painter.fillRect(QRect(0, 0, 10, 10), Qt::darkGreen);
        }
        ASSERT_TRUE(writeBytes(m_folder.filePath(QStringLiteral("corrupt.jpg")), corruptJpegBytes()));
        ASSERT_TRUE(writeBytes(m_folder.filePath(QStringLiteral("no-pages.pdf")), pagelessPdfBytes()));
    }

    // What the export would say of a one-slide deck of the pictures.
    QStringList problemsOfPictures(const QStringList& names)
    {
        // Single line breaks keep the pictures in one paragraph on one slide.
        QString text = QStringLiteral("# Pictures\n\n");
        for (const QString& name : names)
            text += QStringLiteral("![](%1)\n").arg(name);
        // The names in the text are relative, so the presentation is given the folder they are in.
        const auto presentation = presentationOfText(text, AspectRatio::Ratio16x9, m_folder.path());
        ExportAssetWaiter assets(*presentation, Services::current().assetCache());
        // Loading has to be started and waited for before the problems are asked. The wait is
        // bounded, so a picture that never settles fails the test after 15 seconds instead of
        // hanging it.
        assets.start();
        EXPECT_TRUE(assets.wait(std::chrono::seconds(15)));
        return assets.problems();
    }

    QTemporaryDir m_folder;
};

TEST_F(ExportPictures, EveryFormatIsDrawn)
{
    // One picture of each of the seven formats; a single undrawn one would add a line, which the
    // failure message prints.
    const QStringList problems = problemsOfPictures({"picture.png", "picture.jpeg", "picture.gif", "picture.tiff", "picture.webp",
                                                     "picture.svg", "picture.pdf"});
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ExportPictures, APictureThatCannotBeDecodedIsNamedWithTheReason)
{
    const QStringList problems = problemsOfPictures({"picture.png", "corrupt.jpg", "no-pages.pdf"});
    // The good PNG adds no line, and the other two are reported in the order of the deck.
    ASSERT_EQ(problems.size(), 2) << problems.join(QLatin1Char('\n')).toStdString();
    // The reason for the JPEG is left open after the bracket, while the line for the PDF is
    // compared whole.
    EXPECT_TRUE(problems[0].startsWith(m_folder.filePath(QStringLiteral("corrupt.jpg")) + QStringLiteral(" could not be drawn ("))) << problems[0].toStdString();
    EXPECT_EQ(problems[1], m_folder.filePath(QStringLiteral("no-pages.pdf")) + QStringLiteral(" could not be drawn (the PDF has no pages); drawn as a placeholder"));
    // Covers the end of the JPEG's line, which the check of its beginning leaves out.
    for (const QString& line : problems)
        EXPECT_TRUE(line.endsWith(QLatin1String("; drawn as a placeholder"))) << line.toStdString();
}

} // namespace

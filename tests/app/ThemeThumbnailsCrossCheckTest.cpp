// The theme picker's pictures are the regression export's: the sample talk
// exported at 362 x 204 in 16:9 gives the very bytes the picker keeps in
// its cache, file for file.
#include "commands/RegressionTestExport.h"
#include "common/EventLoop.h"
#include "document/RenderedThemeThumbnails.h"
#include "foundation/Services.h"
#include "themes/ThemeManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::app;

namespace {

// A file that can't be read gives no bytes, the same as an empty one. Callers have to rule that
// out before they compare two results, or two missing files would count as equal.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ThemeThumbnailsCrossCheck, RegressionExportWritesTheBytesOfThePickersCache)
{
    QTemporaryDir exported;
    QTemporaryDir cache;
    RenderedThemeThumbnails thumbnails(cache.path(), RenderedThemeThumbnails::defaultSampleFile(), QString());
    for (const QString& name : {QStringLiteral("zurich"), QStringLiteral("sketchnote"), QStringLiteral("business class")}) {
        QProcessEnvironment environment;
        // The settings come from an environment object built here, so the test leaves the
        // variables of its own process alone.
        environment.insert(QStringLiteral("THEME_NAME"), name);
        environment.insert(QStringLiteral("OUTPUT_SIZE"), QStringLiteral("362x204"));
        environment.insert(QStringLiteral("ASPECT_RATIO"), QStringLiteral("16:9"));
        QString error;
        const auto settings = RegressionExportSettings::fromEnvironment(environment, &error);
        ASSERT_TRUE(settings) << error.toStdString();
        QString outText;
        QString errText;
        QTextStream out(&outText);
        QTextStream err(&errText);
        ASSERT_EQ(runRegressionExport(RenderedThemeThumbnails::defaultSampleFile(), exported.path(), *settings, out, err), 0)
            << errText.toStdString();

        // The same name that was given to the export as THEME_NAME, so both sides draw the same
        // theme.
        const Theme::Ptr theme = Services::current().themeManager().themeWithDescriptor(ThemeDescriptor(name, std::nullopt));
        // The picture slide is kept once the sample's picture has arrived.
        thumbnails.thumbnailAtIndex(theme, 0);
        // The sample's assets arrive while the event loop turns, so the test has to keep it
        // turning. Asking for slide 0 above comes first, and the wait gives up after ten seconds.
        ASSERT_TRUE(sm::test::waitUntil([&] { return thumbnails.sampleAssetsReady(); }));
        for (std::uint64_t i = 0; i < 5; ++i) {
            // Asked for again now that the assets are there, so that the cache file compared below
            // has been written with the picture in it.
            thumbnails.thumbnailAtIndex(theme, i);
            const QString cached = thumbnails.cacheFilePath(*theme, i);
            // The export must also use the cache's file names: the name is taken from the cache
            // path and looked up in the export folder.
            const QString written = QDir(exported.path()).filePath(QFileInfo(cached).fileName());
            const QByteArray expected = bytesOf(written);
            // Without this check, a file missing on both sides would pass as a match.
            ASSERT_FALSE(expected.isEmpty()) << written.toStdString();
            EXPECT_EQ(bytesOf(cached), expected) << cached.toStdString();
        }
    }
}

} // namespace

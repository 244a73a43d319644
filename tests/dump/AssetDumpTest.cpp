// slidemill-dump assets: each slide's assets, their cache files and whether
// they are there; --load loads them and fails when one stays missing.
#include "AssetDump.h"
#include "foundation/Services.h"
#include "model/AssetProvider.h"

#include "rendering/assets/AssetCache.h"
#include "rendering/assets/AssetCacheNaming.h"
#include "themes/ThemeManager.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sm::dump {
namespace {

// The talk has a fixed name inside the folder, so relative picture links in the markdown lead to
// files beside it. The file closes on return, before the dump reads it.
QString writeTalk(const QTemporaryDir& folder, const QByteArray& markdown)
{
    const QString path = folder.filePath(QStringLiteral("talk.md"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(markdown);
    return path;
}

// Runs the dump twice on one talk, first only listing and then loading, and follows the thumbnail
// from missing to available.
TEST(AssetDumpTest, ListsFormatsCacheFilesAndAvailability)
{
    QTemporaryDir folder;
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("photo.png"))));
    writeTalk(folder, "# Photo\n\n![](photo.png)\n\n---\n\nNo pictures\n");
    const QUrl photo = QUrl::fromLocalFile(folder.filePath(QStringLiteral("photo.png")));
    const QString thumbnail = AssetCacheV3::cachingURLForFormat(photo, AssetFormat::Thumbnail)->toLocalFile();
    // A thumbnail left in the cache would be listed as available, so the cache is emptied before
    // the first run.
    Services::current().assetCache().clearCache();

    testing::internal::CaptureStdout();
    EXPECT_EQ(runAssetDump({folder.filePath(QStringLiteral("talk.md"))}), 0);
    const QString listing = QString::fromStdString(testing::internal::GetCapturedStdout());
    // Format 1 is the photo's own file, there from the start; format 0 is the thumbnail, a cache
    // file not yet made. The second slide has no pictures and gets no line.
    EXPECT_EQ(listing, QStringLiteral("slide 1\n"
                                      "  %1 formats 1,0\n"
                                      "    1 %2 available\n"
                                      "    0 %3 missing\n")
                           .arg(photo.toString(), photo.toLocalFile(), thumbnail));

    testing::internal::CaptureStdout();
    EXPECT_EQ(runAssetDump({folder.filePath(QStringLiteral("talk.md")), QStringLiteral("--load")}), 0);
    const QString loaded = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_TRUE(loaded.contains(QStringLiteral("progress slide 1: 1\n"))) << loaded.toStdString();
    // The listing after loading comes last in the output, so its final line shows the thumbnail
    // now in place.
    EXPECT_TRUE(loaded.endsWith(QStringLiteral("    0 %1 available\n").arg(thumbnail))) << loaded.toStdString();
}

// The exit code tells the cases apart: 1 when an asset is still missing after loading, 2 when no
// talk is given. The listing after loading is printed even on failure.
TEST(AssetDumpTest, LoadingFailsWhenAnAssetStaysMissing)
{
    QTemporaryDir folder;
    const QString path = writeTalk(folder, "![](gone.png)\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(runAssetDump({path, QStringLiteral("--load")}), 1);
    const QString output = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_TRUE(output.contains(QStringLiteral("after loading:\n"))) << output.toStdString();
    EXPECT_EQ(runAssetDump({}), 2);
}

} // namespace
} // namespace sm::dump

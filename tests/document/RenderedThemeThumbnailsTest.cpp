// The theme picker's pictures: drawn from the sample talk at 362 x 204,
// posters one per turn of the event loop, kept in memory and on disk under
// the shipped names, shipped files first, custom themes under a digest of
// their stylesheet, and the theme object given never prepared for the
// sample.
#include "document/RenderedThemeThumbnails.h"

#include "document/DocumentTestSupport.h"
#include "foundation/Services.h"
#include "themes/CustomThemeFromText.h"

#include "platform/NotificationCenter.h"
#include "themes/CustomTheme.h"

#include "themes/ThemeManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// A scheme left empty is passed on as no scheme at all, not as an empty name, so a test can ask
// for a theme by its name alone.
Theme::Ptr builtIn(const QString& name, const QString& scheme = QString())
{
    return Services::current().themeManager().themeWithDescriptor(
        ThemeDescriptor(name, scheme.isEmpty() ? std::nullopt : std::optional<QString>(scheme)));
}

// Each test gets its own empty cache folder, removed with the fixture, so no picture drawn by one
// test can be found on disk by another.
class RenderedThemeThumbnailsTest : public ::testing::Test {
protected:
    // Each call makes a separate set with its own memory. Two sets over one folder share only the
    // files in it, which is how a test tells a picture read from disk from one still held in
    // memory. Tests that leave out the resources folder give no place to look for shipped
    // pictures.
    std::unique_ptr<RenderedThemeThumbnails> thumbnailsIn(const QString& folder, const QString& resources = QString())
    {
        return std::make_unique<RenderedThemeThumbnails>(folder, RenderedThemeThumbnails::defaultSampleFile(), resources);
    }
    QTemporaryDir cache;
};

// Follows one poster through its whole life: asked for, queued, drawn, written, and read back by a
// second set.
TEST_F(RenderedThemeThumbnailsTest, APosterIsDrawnOnALaterTurnAndKeptOnDiskUnderTheShippedName)
{
    const auto thumbnails = thumbnailsIn(cache.path());
    const Theme::Ptr work = builtIn(QStringLiteral("work"));
    int rendered = 0;
    QObject::connect(thumbnails.get(), &RenderedThemeThumbnails::posterThumbnailRendered, [&](const QString&) { ++rendered; });
    // Nothing can be drawn before the event loop runs, so both requests return a null image. The
    // second does not queue the poster again: the pending count stays at 1.
    EXPECT_TRUE(thumbnails->posterThumbnail(work).isNull());
    EXPECT_TRUE(thumbnails->posterThumbnail(work).isNull());
    EXPECT_EQ(thumbnails->pendingPosterCount(), 1u);
    // Waiting runs the event loop, which is what lets the queued poster be drawn. The file and the
    // image can be checked only after this.
    ASSERT_TRUE(waitUntil([&] { return rendered == 1; }));

    const QString expected = QStringLiteral("work-%1-00@2x.png").arg(work->variant()->identifier());
    EXPECT_EQ(QFileInfo(thumbnails->cacheFilePath(*work, 0)).fileName(), expected);
    ASSERT_TRUE(QFileInfo::exists(QDir(cache.path()).filePath(expected)));
    const QImage poster = thumbnails->posterThumbnail(work);
    ASSERT_FALSE(poster.isNull());
    EXPECT_EQ(poster.size(), QSize(362, 204));
    // The title slide in the theme's background colour, not transparent.
    EXPECT_EQ(qAlpha(poster.pixel(2, 2)), 255);

    // Another set over the same folder reads it back without drawing.
    const auto again = thumbnailsIn(cache.path());
    // The new set has nothing in memory, so a picture returned at once with nothing pending must
    // come from the file.
    const QImage read = again->posterThumbnail(work);
    EXPECT_EQ(again->pendingPosterCount(), 0u);
    // QImage equality also compares the pixel format, and an image loaded from PNG may have
    // another format than the one drawn. Converting both leaves only the pixels to compare.
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), poster.convertToFormat(QImage::Format_ARGB32));
}

// Unlike a poster, a picture asked for by index is there when the call returns, so this test never
// waits for the event loop.
TEST_F(RenderedThemeThumbnailsTest, EveryPictureIsASampleSlideAndIndexesPastTheLastReadTheLast)
{
    const auto thumbnails = thumbnailsIn(cache.path());
    const Theme::Ptr zurich = builtIn(QStringLiteral("zurich"));
    EXPECT_EQ(thumbnails->thumbnailCount(*zurich), 5);
    const QImage quote = thumbnails->thumbnailAtIndex(zurich, 4);
    ASSERT_EQ(quote.size(), QSize(362, 204));
    // Two different slides must give different pictures; a set that drew one slide for every index
    // would fail here.
    EXPECT_NE(quote, thumbnails->thumbnailAtIndex(zurich, 1));
    // With 5 pictures the last index is 4, so 9 is read as 4: the same cache file and the same
    // picture, with no null image and no extra file.
    EXPECT_EQ(thumbnails->cacheFilePath(*zurich, 9), thumbnails->cacheFilePath(*zurich, 4));
    EXPECT_EQ(thumbnails->thumbnailAtIndex(zurich, 9), quote);
}

TEST_F(RenderedThemeThumbnailsTest, APictureIsKeptAsOneWholeFileOrOnlyShownWhenItCannotBe)
{
    const Theme::Ptr zurich = builtIn(QStringLiteral("zurich"));
    const auto thumbnails = thumbnailsIn(cache.path());
    ASSERT_FALSE(thumbnails->thumbnailAtIndex(zurich, 0).isNull());
    // Hidden files are listed too, so a temporary file left behind by the writing would show up as
    // a second entry. Exactly one name is expected.
    const QStringList kept = QDir(cache.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(kept, QStringList{QFileInfo(thumbnails->cacheFilePath(*zurich, 0)).fileName()});
    // Decoding the file shows that a whole picture was written, which its mere existence would
    // not.
    EXPECT_FALSE(QImage(thumbnails->cacheFilePath(*zurich, 0), "PNG").isNull());

    // A file where the folder should be.
    QFile blocker(QDir(cache.path()).filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder cannot be made below a regular file, whatever the user's permissions, so writing
    // fails here even for root. The picture must still be returned at full size, with nothing left
    // on disk.
    const auto unwritable = thumbnailsIn(blocker.fileName() + QStringLiteral("/cache"));
    EXPECT_EQ(unwritable->thumbnailAtIndex(zurich, 0).size(), QSize(362, 204));
    EXPECT_FALSE(QFileInfo::exists(unwritable->cacheFilePath(*zurich, 0)));
}

// Two posters are queued in one set, one through the provider and one directly, to see which of
// them the provider passes on.
TEST_F(RenderedThemeThumbnailsTest, ATilesProviderHearsOfItsOwnPosterOnly)
{
    const auto thumbnails = thumbnailsIn(cache.path());
    const Theme::Ptr work = builtIn(QStringLiteral("work"));
    const auto provider = thumbnails->providerForTheme(work);
    int changes = 0;
    QObject::connect(provider.get(), &ThemeThumbnailProvider::posterThumbnailChanged, [&] { ++changes; });
    int rendered = 0;
    QObject::connect(thumbnails.get(), &RenderedThemeThumbnails::posterThumbnailRendered, [&](const QString&) { ++rendered; });
    EXPECT_TRUE(provider->posterThumbnail().isNull());
    EXPECT_TRUE(thumbnails->posterThumbnail(builtIn(QStringLiteral("zurich"))).isNull());
    // Both posters must be finished before the changes are counted. Stopping after the first could
    // miss a wrong signal sent for the second.
    ASSERT_TRUE(waitUntil([&] { return rendered == 2; }));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(provider->posterThumbnail().isNull());
}

// The shipped picture is found on the first call, so no poster is queued and no copy goes into the
// cache folder.
TEST_F(RenderedThemeThumbnailsTest, AShippedPictureWinsOverDrawing)
{
    QTemporaryDir resources;
    const Theme::Ptr work = builtIn(QStringLiteral("work"));
    const QString shipped = QDir(resources.path()).filePath(work->thumbnailFileNameAtIndex(0));
    // The theme's file name may contain folders, so the parent path is made before saving.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(shipped).absolutePath()));
    // The marker is 20 x 10, unlike the 362 x 204 of a drawn picture, so the size alone tells
    // which of the two was returned.
    QImage marker(20, 10, QImage::Format_ARGB32);
    marker.fill(Qt::magenta);
    ASSERT_TRUE(marker.save(shipped));
    const auto thumbnails = thumbnailsIn(cache.path(), resources.path());
    EXPECT_EQ(thumbnails->posterThumbnail(work).size(), QSize(20, 10));
    EXPECT_EQ(thumbnails->pendingPosterCount(), 0u);
    EXPECT_FALSE(QFileInfo::exists(thumbnails->cacheFilePath(*work, 0)));
}

// All three themes are called "Mine" and have a scheme called "Mine". Only the text of their
// stylesheets can tell them apart.
TEST_F(RenderedThemeThumbnailsTest, CustomThemesAreKeptByTheirStylesheetAndForgottenInMemoryOnAListChange)
{
    const auto thumbnails = thumbnailsIn(cache.path());
    const char* source = "colorScheme { name = \"Mine\", backgroundColor = #FFFFFF }\nstylesheet { backgroundColor = colorScheme.backgroundColor, header1 = { size = 40 } }\n";
    const char* edited = "colorScheme { name = \"Mine\", backgroundColor = #000000 }\nstylesheet { backgroundColor = colorScheme.backgroundColor, header1 = { size = 60 } }\n";
    const Theme::Ptr mine = customThemeFromText(QString::fromLatin1(source), QStringLiteral("Mine"));
    const Theme::Ptr same = customThemeFromText(QString::fromLatin1(source), QStringLiteral("Mine"));
    const Theme::Ptr changed = customThemeFromText(QString::fromLatin1(edited), QStringLiteral("Mine"));
    // Drawing uses a theme bound to one of its variants, while the cache path can also be asked of
    // the unbound theme.
    const Theme::Ptr boundMine = mine->themeWithVariant(mine->variants().front());
    const Theme::Ptr boundChanged = changed->themeWithVariant(changed->variants().front());
    // The same text parsed twice gives two theme objects but one path, so the key follows the
    // content and not the object. The edited text gets a path of its own.
    EXPECT_EQ(thumbnails->cacheFilePath(*mine, 0), thumbnails->cacheFilePath(*same, 0));
    EXPECT_NE(thumbnails->cacheFilePath(*mine, 0), thumbnails->cacheFilePath(*changed, 0));
    EXPECT_TRUE(QFileInfo(thumbnails->cacheFilePath(*mine, 0)).dir().dirName().startsWith(QStringLiteral("custom-")));

    // Pixel (2, 2) lies in the corner, clear of the slide's text, so it shows the background:
    // white for the first source, black for the edited one.
    const QImage white = thumbnails->thumbnailAtIndex(boundMine, 0);
    const QImage black = thumbnails->thumbnailAtIndex(boundChanged, 0);
    EXPECT_EQ(QColor(white.pixel(2, 2)), QColor(Qt::white));
    EXPECT_EQ(QColor(black.pixel(2, 2)), QColor(Qt::black));

    // Kept in memory until the list changes; then read or drawn again.
    ASSERT_TRUE(QFile::remove(thumbnails->cacheFilePath(*boundMine, 0)));
    EXPECT_FALSE(thumbnails->posterThumbnail(boundMine).isNull());
    // With the file already removed, dropping the pictures in memory leaves no copy, so the next
    // request returns null and queues one poster again.
    NotificationCenter::defaultCenter().post(ThemeManager::ThemesChangedNotification, nullptr);
    EXPECT_TRUE(thumbnails->posterThumbnail(boundMine).isNull());
    EXPECT_EQ(thumbnails->pendingPosterCount(), 1u);
}

// The theme is first prepared for a 4:3 deck of its own. Drawing a sample slide with it must leave
// that deck and its stylesheets in place, or slides already using the theme would change.
TEST_F(RenderedThemeThumbnailsTest, TheThemeGivenKeepsTheStylesheetsOfItsOwnDeck)
{
    const auto thumbnails = thumbnailsIn(cache.path());
    const Theme::Ptr theme = builtIn(QStringLiteral("simple"));
    const SlideDeckPtr deck = deckFromText(QStringLiteral("# Mine\n\n---\n\n# Second"));
    theme->prepareStylesheetsForSlideDeck(deck, AspectRatio::Ratio4x3);
    const auto before = theme->stylesheetsForSlides();
    // The cache folder is empty and index 1 was never asked for, so this call has to draw.
    thumbnails->thumbnailAtIndex(theme, 1);
    EXPECT_EQ(theme->slideDeck(), deck);
    EXPECT_EQ(theme->stylesheetsForSlides(), before);
}

} // namespace

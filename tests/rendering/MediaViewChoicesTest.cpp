// The choices the media view factories make: what the filter is told, when
// a picture is filtered, what counts as a GIF, which file each display mode
// shows, and pictures standing among text.

#include "GifTestFiles.h"
#include "RenderingTestSupport.h"
#include "SlideViewTestSupport.h"
#include "model/AssetProvider.h"
#include "model/SlideDisplayMode.h"
#include "model/SlideElementMedia.h"
#include "rendering/media/SlideMediaGifView.h"
#include "rendering/media/SlideMediaImageView.h"
#include "rendering/media/SlideMediaViews.h"
#include "rendering/text/ImageTextAttachments.h"
#include "themes/StylesheetRenderingContext.h"

#include <QTemporaryDir>

#include <map>

namespace sm::test {
namespace {

// Every cached format of a source is one file of the folder.
class FolderAssets : public AssetProvider {
public:
    // Looks up the exact URL string together with the format. A pair that was not entered gives
    // nullopt, with no fall back to another format of the same URL.
    std::optional<QUrl> URLForItemAtURL(const QUrl& url, AssetFormat format) const override
    {
        const auto found = files.find({url.toString(), format});
        return found == files.end() ? std::nullopt : std::optional<QUrl>(found->second);
    }
    // False even for a URL with no entry, so a test that wants a picture absent gets that from the
    // nullopt above, not from here.
    bool assetMissingForItemAtURL(const QUrl&, const std::vector<AssetFormat>&) const override { return false; }
    // Keyed by the URL's toString() and the format. Tests fill it directly, before they ask for a
    // view.
    std::map<std::pair<QString, AssetFormat>, QUrl> files;
};

// Calls the static geometry function with a picture's pixel size, its drawn rectangle and the
// view's bounds, then checks that a real view computes the same drawn rectangle by itself.
TEST(MediaViewChoicesTest, TheFilterIsToldThePixelsPerPointAndTheVisiblePart)
{
    // 400 x 300 pixels filling a 200 x 100 frame: drawn 200 x 150, its
    // middle 100 points tall on screen.
    FilterGeometry filled = SlideMediaImageView::filterGeometry(QSizeF(400, 300), QRectF(0, -25, 200, 150), QRectF(0, 0, 200, 100));
    // 400 pixels drawn across 200 points make 2 pixels per point.
    EXPECT_DOUBLE_EQ(filled.effectScaleFactor, 2.0);
    // The bounds cut the drawn picture to 200 x 100 points, starting 25 points below its top edge.
    // Times 2 that is y 50 and 400 x 200, in the picture's own pixels.
    EXPECT_EQ(filled.visibleRect, QRectF(0, 50, 400, 200));
    // Wholly inside its bounds: all of it.
    FilterGeometry whole = SlideMediaImageView::filterGeometry(QSizeF(400, 300), QRectF(50, 0, 100, 75), QRectF(0, 0, 200, 100));
    // 400 pixels over 100 points. The picture's offset of 50 does not enter the scale.
    EXPECT_DOUBLE_EQ(whole.effectScaleFactor, 4.0);
    EXPECT_EQ(whole.visibleRect, QRectF(0, 0, 400, 300));

    // The view places a filled picture that way.
    auto picture = std::make_shared<const DecodedPicture>(DecodedPicture{QImage(400, 300, QImage::Format_RGB32), QSizeF(400, 300), QStringLiteral("p")});
    SlideMediaImageView view(picture, nullptr, SlideDisplayMode::Preview, 1, 0, 1.0);
    view.setFrame(QRectF(0, 0, 200, 100));
    // Filling takes the larger of 200/400 and 100/300, so 0.5 gives 200 x 150. The 50 points too
    // many are split evenly, hence y = -25, the same rectangle that was passed in by hand above.
    EXPECT_EQ(view.imageRect(), QRectF(0, -25, 200, 150));
}

TEST(MediaViewChoicesTest, FilteringFollowsTheKeywordsAndTheStylesheet)
{
    ThemedSlide slide(QStringLiteral("# Title\n\n![](a.jpg)\n"), builtInTheme(QStringLiteral("business class")));
    const Stylesheet& stylesheet = *slide.view.stylesheet();
    // The rows below that expect a filter need a theme which has one and applies it to
    // backgrounds. These two checks stop the test here if the theme no longer does.
    ASSERT_TRUE(stylesheet.imageFilter());
    ASSERT_TRUE(stylesheet.shouldFilterBackgroundImage());
    struct Case {
        const char* altText;
        bool filtered;
    };
    // The alt text holds the keywords. An empty one makes the picture a background, which is
    // filtered unless it refuses; inline and left pictures are filtered only when they ask.
    const Case cases[] = {
        {"", true},                // a background
        {"original", false},       // a background that refuses
        {"inline", false},         // an inline picture
        {"inline filtered", true}, // an inline picture that asks
        {"left", false},
        {"left filtered", true},
    };
    for (const Case& c : cases) {
        const SlideElementImage element(QStringLiteral("a.jpg"), QString::fromLatin1(c.altText));
        // Only whether there is a filter is compared, not which one.
        EXPECT_EQ(imageFilterForElement(element, stylesheet) != nullptr, c.filtered) << c.altText;
    }
    // "Not given" takes the stylesheet's inline alignment; the others stay.
    EXPECT_EQ(mediaAlignment(SlideElementImage(QStringLiteral("a.jpg"), QStringLiteral("inline")), stylesheet), stylesheet.inlineImageAlignment());
    // A side written next to "inline" wins over whatever inline alignment the stylesheet has.
    EXPECT_EQ(mediaAlignment(SlideElementImage(QStringLiteral("a.jpg"), QStringLiteral("inline right")), stylesheet), 8u);
}

// Pairs a written address with a cached file. Where the address has a picture extension, that
// alone decides; the file's content counts only for an address without one.
TEST(MediaViewChoicesTest, GifsAreKnownByTheWrittenExtensionElseByTheFirstByte)
{
    QTemporaryDir folder;
    // Neither cached name has an extension, so nothing but the content can tell the two files
    // apart.
    const QString gif = folder.filePath(QStringLiteral("cached-gif"));
    const QString png = folder.filePath(QStringLiteral("cached-png"));
    ASSERT_TRUE(writeFile(gif, gifData({{10, 0}})));
    QImage still(4, 4, QImage::Format_RGB32);
    still.fill(Qt::red);
    // The format is named because Qt would otherwise take it from the file's suffix, and this path
    // has none.
    ASSERT_TRUE(at72Dpi(still).save(png, "PNG"));
    const QUrl missing = QUrl::fromLocalFile(folder.filePath(QStringLiteral("never-written")));
    struct Case {
        const char* written;
        QUrl cached;
        bool isGif;
    };
    // The rows with photo.png, .jpg and .tiff point at real GIF data and still expect false.
    // Without an extension, an unreadable file counts as no GIF.
    const Case cases[] = {
        {"https://example.com/cat.gif", missing, true}, // the file is never read
        {"photo.GIF", missing, true},
        {"photo.png", QUrl::fromLocalFile(gif), false},
        {"photo.jpg", QUrl::fromLocalFile(gif), false},
        {"photo.tiff", QUrl::fromLocalFile(gif), false},
        {"https://example.com/animation", QUrl::fromLocalFile(gif), true},
        {"https://example.com/animation", QUrl::fromLocalFile(png), false},
        {"https://example.com/animation", missing, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isGifAtURL(QUrl(QString::fromLatin1(c.written)), c.cached), c.isGif) << c.written;
}

// Gives a photo and an animation one file per format, of different sizes, so that the view made
// for a display mode reveals which file it loaded.
TEST(MediaViewChoicesTest, EachDisplayModeShowsItsFileAndTheRestThePlaceholder)
{
    QTemporaryDir folder;
    ThemedSlide slide(QStringLiteral("# Title\n"));
    const Stylesheet& stylesheet = *slide.view.stylesheet();
    QImage full(80, 40, QImage::Format_RGB32);
    full.fill(Qt::blue);
    const QString fullPath = folder.filePath(QStringLiteral("full.png"));
    ASSERT_TRUE(at72Dpi(full).save(fullPath, "PNG"));
    QImage thumbnail(20, 10, QImage::Format_RGB32);
    thumbnail.fill(Qt::yellow);
    // The thumbnail has 20 x 10 pixels but records the full picture's 80 x 40 points in the PNG's
    // text. The content size checked below comes from this, not from the pixels.
    thumbnail.setText(QStringLiteral("PointSize"), QStringLiteral("80\u00d740"));
    const QString thumbnailPath = folder.filePath(QStringLiteral("thumb.png"));
    ASSERT_TRUE(thumbnail.save(thumbnailPath, "PNG"));
    const QString gifPath = folder.filePath(QStringLiteral("anim.gif"));
    ASSERT_TRUE(writeFile(gifPath, gifData({{10, 0}, {10, 1}}, 0)));

    FolderAssets assets;
    const QUrl photo(QStringLiteral("https://example.com/photo.png"));
    const QUrl animation(QStringLiteral("https://example.com/anim.gif"));
    assets.files[{photo.toString(), AssetFormat::Thumbnail}] = QUrl::fromLocalFile(thumbnailPath);
    assets.files[{photo.toString(), AssetFormat::Source}] = QUrl::fromLocalFile(fullPath);
    // The animation's thumbnail is the same still PNG; only its Source entry is a GIF.
    assets.files[{animation.toString(), AssetFormat::Thumbnail}] = QUrl::fromLocalFile(thumbnailPath);
    assets.files[{animation.toString(), AssetFormat::Source}] = QUrl::fromLocalFile(gifPath);

    const SlideElementImage image(photo.toString(), QStringLiteral("fit"));
    auto thumbnailView = mediaViewOfElement(image, stylesheet, SlideDisplayMode::Thumbnail, assets);
    // qobject_cast gives null for any other class of view, so the assertion after it also checks
    // the type.
    auto* still = qobject_cast<SlideMediaImageView*>(thumbnailView.get());
    ASSERT_TRUE(still);
    // The thumbnail lays out like the full picture.
    EXPECT_EQ(still->contentSize(), QSizeF(80, 40));
    // The pixels are the small file's although the layout size is the large one's.
    EXPECT_EQ(still->picture()->image.size(), QSize(20, 10));
    auto shown = mediaViewOfElement(image, stylesheet, SlideDisplayMode::Presentation, assets);
    ASSERT_TRUE(qobject_cast<SlideMediaImageView*>(shown.get()));
    EXPECT_EQ(qobject_cast<SlideMediaImageView*>(shown.get())->picture()->image.size(), QSize(80, 40));

    const SlideElementImage gif(animation.toString(), QString());
    auto gifThumbnail = mediaViewOfElement(gif, stylesheet, SlideDisplayMode::Thumbnail, assets);
    auto* stillGif = qobject_cast<SlideMediaGifView*>(gifThumbnail.get());
    // Still a GIF view, since the written address ends in .gif, although the file behind it is a
    // PNG with a single frame.
    ASSERT_TRUE(stillGif);
    EXPECT_EQ(stillGif->numberOfFrames(), 1);
    EXPECT_FALSE(stillGif->isAnimated());
    auto gifShown = mediaViewOfElement(gif, stylesheet, SlideDisplayMode::Preview, assets);
    ASSERT_TRUE(qobject_cast<SlideMediaGifView*>(gifShown.get()));
    EXPECT_TRUE(qobject_cast<SlideMediaGifView*>(gifShown.get())->isAnimated());

    const SlideElementImage missing(QStringLiteral("https://example.com/missing.png"), QString());
    const SlideElementMovie movie(QStringLiteral("movie.mp4"), QString());
    // The casts give both elements one pointer type, without which the list's type could not be
    // deduced. Neither element has an entry in the assets.
    for (const SlideElementMedia* element : {static_cast<const SlideElementMedia*>(&missing), static_cast<const SlideElementMedia*>(&movie)}) {
        auto view = mediaViewOfElement(*element, stylesheet, SlideDisplayMode::Preview, assets);
        auto* placeholder = qobject_cast<SlideImagePlaceholderView*>(view.get());
        ASSERT_TRUE(placeholder);
        EXPECT_EQ(placeholder->fillMode(), 1);
        EXPECT_EQ(placeholder->displayMode(), SlideDisplayMode::Preview);
    }
}

// First calls the attachment function directly with a file, then goes the whole way from an image
// element through an asset provider to attributed text.
TEST(MediaViewChoicesTest, APictureAmongTextIsOneAttachment)
{
    QTemporaryDir folder;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = folder.filePath(QStringLiteral("icon.png"));
    ASSERT_TRUE(at72Dpi(picture).save(path, "PNG"));
    const QUrl file = QUrl::fromLocalFile(path);
    const FontDescriptor font = workSans(30);
    const double capHeight = fontEntry(30).capHeight;
    // With capitals taller than 15 points, a picture sized to them cannot be mistaken for the
    // half-size one, which is 10 points tall.
    ASSERT_GT(capHeight, 15.0);

    // Without a relative size the picture becomes as tall as the font's capitals and keeps its
    // proportions: 40 x 20 makes the width twice the height.
    const auto capHigh = imageTextAttachmentForFile(file, std::nullopt, font);
    EXPECT_NEAR(capHigh->cellSize().height(), capHeight, 1e-6);
    EXPECT_NEAR(capHigh->cellSize().width(), 2 * capHeight, 1e-6);
    // A relative size scales the picture's own 40 x 20 points, and the font's capitals play no
    // part.
    EXPECT_EQ(imageTextAttachmentForFile(file, 0.5, font)->cellSize(), QSizeF(20, 10));
    // A file that cannot be loaded still gives an attachment, with a null image and an empty cell,
    // so callers get an object to ask and not a null pointer.
    const auto unloadable = imageTextAttachmentForFile(QUrl::fromLocalFile(folder.filePath(QStringLiteral("none.png"))), std::nullopt, font);
    EXPECT_TRUE(unloadable->image().isNull());
    EXPECT_TRUE(unloadable->cellSize().isEmpty());
    EXPECT_TRUE(imageTextAttachmentForFile(std::nullopt, 1.0, font)->image().isNull());

    // The model asks its asset provider and lays the context's attributes over.
    struct Assets : FolderAssets {
        std::shared_ptr<const TextAttachment> imageTextAttachment(const std::optional<QUrl>& url, std::optional<double> relativeSize,
                                                                  const std::optional<FontDescriptor>& font) const override
        {
            // A missing URL and a URL without a Source entry both arrive as nullopt, which ends in
            // the attachment with a null image.
            return imageTextAttachmentForFile(url ? URLForItemAtURL(*url, AssetFormat::Source) : std::nullopt, relativeSize, font);
        }
    } assets;
    // The element below is written with a plain path, so the key has to be the string of the file
    // URL made from that path, or the lookup finds nothing.
    assets.files[{QUrl::fromLocalFile(path).toString(), AssetFormat::Source}] = file;
    ThemedSlide slide(QStringLiteral("# Title\n"));
    const auto context = StylesheetRenderingContext::contextWithStylesheet(slide.view.stylesheet(), textAttributes(30, Qt::darkRed), std::nullopt);
    const SlideElementImage image(path, QStringLiteral("inline 50%"));
    const std::optional<AttributedString> text = image.attributedStringWithContext(*context, &assets, SlideDisplayMode::Preview);
    ASSERT_TRUE(text);
    // The whole picture is a single object replacement character; the attachment hangs on its
    // attributes.
    EXPECT_EQ(text->string(), QString(QChar(0xFFFC)));
    const TextAttributes attributes = text->attributesAt(0);
    ASSERT_TRUE(attributes.attachment);
    // "50%" reaches the provider as 0.5, and half of 40 x 20 is 20 x 10.
    EXPECT_EQ(attributes.attachment->cellSize(), QSizeF(20, 10));
    EXPECT_EQ(attributes.foregroundColor, QColor(Qt::darkRed));
    // Without a provider there is no text at all, not an attachment with a null image.
    EXPECT_FALSE(image.attributedStringWithContext(*context, nullptr, SlideDisplayMode::Preview));
}

} // namespace
} // namespace sm::test

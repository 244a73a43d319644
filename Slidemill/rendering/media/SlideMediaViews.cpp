/*
 * Builds the view for each child of a media group from the element, its stylesheet and the files
 * the asset provider has for it. mediaGroupViewOfElement walks the children and calls
 * mediaViewOfElement, which picks a builder by element type. A builder answers null as soon as
 * something it needs is absent or cannot be decoded, and mediaViewOfElement alone turns that null
 * into a placeholder. The display mode goes through to each view, and for pictures it also decides
 * which file is asked for.
 */
#include "rendering/media/SlideMediaViews.h"

#include "foundation/Services.h"
#include "foundation/URLExtras.h"
#include "rendering/assets/DecodedPictureCache.h"
#include "rendering/media/MoviePoster.h"
#include "rendering/media/PictureFile.h"
#include "rendering/media/SlideMediaGifView.h"
#include "rendering/media/SlideMediaImageView.h"
#include "rendering/media/SlideMediaVideoView.h"
#include "rendering/media/SlideMediaWebVideoView.h"
#include "themes/PresenterNotesStylesheet.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace sm {

namespace {
constexpr std::uint64_t alignmentNotGiven = 5;

// The type the name's extension declares, without reading any file.
QMimeType mimeTypeOfName(const QUrl& url)
{
    static const QMimeDatabase database;
    const QString name = QFileInfo(url.path()).fileName();
    // A name without an extension gives an invalid type, which inheritsAny matches to nothing, so
    // that isGifAtURL goes on to look at the content.
    if (QFileInfo(name).suffix().isEmpty())
        return {};
    return database.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
}

bool inheritsAny(const QMimeType& type, const QStringList& names)
{
    // An extension the database does not know yields its default type, which says nothing about
    // the format and so counts as no match.
    if (!type.isValid() || type.isDefault())
        return false;
    for (const QString& name : names)
        if (type.inherits(name))
            return true;
    return false;
}
} // namespace

// An element alignment of 5 means that the element leaves the choice to the stylesheet; any other
// value is passed on as it is.
std::uint64_t mediaAlignment(const SlideElementMedia& element, const Stylesheet& stylesheet)
{
    const std::uint64_t alignment = element.alignment();
    return alignment == alignmentNotGiven ? stylesheet.inlineImageAlignment() : alignment;
}

// A forced filter is tested first, so it wins over preventFilter and applies outside the
// background too. Otherwise the element must be a background, the stylesheet must want backgrounds
// filtered, and the element must not prevent it. Null means that the picture is drawn unfiltered.
std::shared_ptr<const ImageFilter> imageFilterForElement(const SlideElementMedia& element, const Stylesheet& stylesheet)
{
    if (element.forceFilter())
        return stylesheet.imageFilter();
    if (element.isBackgroundElement() && stylesheet.shouldFilterBackgroundImage() && !element.preventFilter())
        return stylesheet.imageFilter();
    return nullptr;
}

// The extension of the element's own URL decides before the cached file is opened. "a.gif" is
// therefore a GIF even when the cached file is a PNG thumbnail, and "a.png" is not one whatever
// its bytes are. Only an undecided name leads to a look at the content.
bool isGifAtURL(const QUrl& elementURL, const QUrl& cachedFile)
{
    const QMimeType declared = mimeTypeOfName(elementURL);
    if (inheritsAny(declared, {QStringLiteral("image/gif")}))
        return true;
    if (inheritsAny(declared, {QStringLiteral("image/png"), QStringLiteral("image/jpeg"), QStringLiteral("application/pdf"),
                               QStringLiteral("image/jp2"), QStringLiteral("image/jpx"), QStringLiteral("image/tiff")}))
        return false;
    QFile file;
    char first = 0;
    // The order matters: the byte is read only from a file that opened, and an empty or unreadable
    // file counts as not GIF.
    return openPictureFile(file, cachedFile.toLocalFile()) && file.read(&first, 1) == 1 && first == 'G';
}

// An empty result means that the picture can be drawn. The checks follow the same order as
// imageViewOfElement, so a change to what that method accepts belongs here as well.
QString undrawablePictureReason(const QUrl& elementURL, const QUrl& file)
{
    if (!URLExtras::brk_isReadable(file))
        return QStringLiteral("it cannot be read");
    // A temporary view is made just to count the frames; its fill mode, alignment and scale have
    // no bearing on the count.
    if (isGifAtURL(elementURL, file))
        return SlideMediaGifView(file, SlideDisplayMode::Export, 0, 0, 1.0).numberOfFrames() == 0 ? QStringLiteral("no frame of the GIF can be decoded")
                                                                                                  : QString();
    DecodedPictureCache& pictures = Services::current().decodedPictures();
    // The picture is requested first, and the cache is asked for the reason only after that
    // request has failed.
    return pictures.picture(file) ? QString() : pictures.failureForURL(file);
}

std::unique_ptr<SlideMediaView> imageViewOfElement(const SlideElementMedia& element, const Stylesheet& stylesheet,
                                                   SlideDisplayMode displayMode, const AssetProvider& assets)
{
    const std::optional<QUrl> url = element.URL();
    if (!url)
        return nullptr;
    // Only thumbnails ask for the reduced file; every other mode asks for the source. The GIF test
    // below still goes by the element's URL, so it does not depend on this choice.
    const AssetFormat format = displayMode == SlideDisplayMode::Thumbnail ? AssetFormat::Thumbnail : AssetFormat::Source;
    const std::optional<QUrl> file = assets.URLForItemAtURL(*url, format);
    if (!file || !URLExtras::brk_isReadable(*file))
        return nullptr;
    const std::uint64_t alignment = mediaAlignment(element, stylesheet);
    if (isGifAtURL(*url, *file)) {
        auto gif = std::make_unique<SlideMediaGifView>(*file, displayMode, element.fillMode(), alignment, element.relativeSize());
        // A GIF without a usable frame is dropped here so that the caller shows the placeholder
        // instead of an empty view. GIF views are given no image filter, unlike the still pictures
        // below.
        if (gif->numberOfFrames() == 0)
            return nullptr;
        return gif;
    }
    DecodedPicturePtr picture = Services::current().decodedPictures().picture(*file);
    if (!picture)
        return nullptr;
    return std::make_unique<SlideMediaImageView>(std::move(picture), imageFilterForElement(element, stylesheet), displayMode,
                                                 element.fillMode(), alignment, element.relativeSize());
}

std::unique_ptr<SlideMediaView> mediaViewOfElement(const SlideElementMedia& element, const Stylesheet& stylesheet,
                                                   SlideDisplayMode displayMode, const AssetProvider& assets)
{
    std::unique_ptr<SlideMediaView> view;
    if (element.type() == SlideElementTypeImage)
        view = imageViewOfElement(element, stylesheet, displayMode, assets);
    else if (element.type() == SlideElementTypeMovie)
        view = movieViewOfElement(element, stylesheet, displayMode, assets);
    else if (element.type() == SlideElementTypeYouTube)
        view = youTubeViewOfElement(element, stylesheet, displayMode, assets);
    // The result is never null: an element type without a builder and a builder that failed both
    // end here.
    if (!view)
        view = std::make_unique<SlideImagePlaceholderView>(displayMode);
    return view;
}

std::unique_ptr<SlideMediaView> movieViewOfElement(const SlideElementMedia& element, const Stylesheet& stylesheet,
                                                   SlideDisplayMode displayMode, const AssetProvider& assets)
{
    // The type value alone does not give access to the player, so the object must really be a
    // movie element; the same holds for the YouTube builder.
    const auto* movie = dynamic_cast<const SlideElementMovie*>(&element);
    if (!movie)
        return nullptr;
    const std::optional<QUrl> url = element.URL();
    if (!url)
        return nullptr;
    const std::optional<QUrl> file = assets.URLForItemAtURL(*url, AssetFormat::Source);
    const std::optional<QUrl> posterFile = assets.URLForItemAtURL(*url, AssetFormat::Poster);
    // Both files are required in every display mode, even where only the poster is painted, since
    // the view is constructed with the movie file as well.
    if (!file || !posterFile)
        return nullptr;
    std::optional<MoviePoster> poster = readMoviePoster(posterFile->toLocalFile());
    if (!poster)
        return nullptr;
    // A web movie plays from its downloaded file.
    auto view = std::make_unique<SlideMediaVideoView>(movie->player(), std::move(poster->image), QSizeF(poster->movieSize),
                                                      stylesheet.backgroundColor().value_or(QColor(Qt::white)), displayMode,
                                                      element.fillMode(), mediaAlignment(element, stylesheet), element.relativeSize(),
                                                      *file);
    return view;
}

std::unique_ptr<SlideMediaView> youTubeViewOfElement(const SlideElementMedia& element, const Stylesheet& stylesheet,
                                                     SlideDisplayMode displayMode, const AssetProvider& assets)
{
    const auto* video = dynamic_cast<const SlideElementYouTube*>(&element);
    if (!video)
        return nullptr;
    const std::optional<QUrl> posterURL = video->posterImageURL();
    const std::optional<QUrl> metaURL = video->metaInformationURL();
    if (!posterURL || !metaURL)
        return nullptr;
    const std::optional<QUrl> posterFile = assets.URLForItemAtURL(*posterURL, AssetFormat::Source);
    const std::optional<QUrl> metaFile = assets.URLForItemAtURL(*metaURL, AssetFormat::Source);
    if (!posterFile || !metaFile)
        return nullptr;
    // The video's size comes from the metadata file and not from the poster, whose pixel size may
    // differ. A size of 0 x 0 yields no view.
    const QSize size = SlideElementYouTube::sizeFromMetaDataAtURL(*metaFile);
    if (size.width() == 0 && size.height() == 0)
        return nullptr;
    // The poster is decoded directly from its file on each call, without going through the decoded
    // picture cache.
    QImage poster(posterFile->toLocalFile());
    if (poster.isNull())
        return nullptr;
    return std::make_unique<SlideMediaWebVideoView>(video->player(), std::move(poster), QSizeF(size), displayMode,
                                                    element.fillMode(), mediaAlignment(element, stylesheet),
                                                    element.relativeSize());
}

std::unique_ptr<SlideMediaElementView> mediaGroupViewOfElement(const SlideElementPtr& group, const Stylesheet& stylesheet,
                                                               SlideDisplayMode displayMode, QObject* slideView,
                                                               const AssetProvider& assets)
{
    auto view = std::make_unique<SlideMediaElementView>(group, slideView);
    // A group without a child list still gets its view, only with nothing in it.
    if (!group->children())
        return view;
    // Views are added in the order of the children. A medium that fails still adds its
    // placeholder, so its place in the row is kept, while children that are neither media nor line
    // breaks add nothing.
    for (const SlideElementPtr& child : *group->children()) {
        if (const auto* media = dynamic_cast<const SlideElementMedia*>(child.get()); media && child->isMediaElement())
            view->addMediaView(mediaViewOfElement(*media, stylesheet, displayMode, assets));
        else if (child->type() == SlideElementTypeLineBreak)
            view->addMediaView(std::make_unique<SlideMediaLineBreakView>(displayMode, 1, 0, 1.0));
    }
    return view;
}

} // namespace sm

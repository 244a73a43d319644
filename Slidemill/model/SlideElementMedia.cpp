/*
 * Implements what images, movies and online videos share, then what each adds. The content string
 * is turned into a URL on demand, and that URL feeds the folder access, statistics, warnings and
 * asset requests. The attributes parsed from the alternative text decide layout and fill, and for
 * movies and online videos also the player's loop, mute and autoplay settings. Construction starts
 * access to the file and destruction stops it, so the content must give the same URL both times.
 */
#include "model/SlideElementMedia.h"

#include "foundation/URLExtras.h"
#include "model/AssetProvider.h"
#include "model/MediaFolderAccess.h"
#include "model/URLYouTube.h"
#include "model/VideoPlayer.h"
#include "platform/Log.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace sm {

namespace {
std::optional<QUrl> mediaURL(const QString& content)
{
    if (content.isEmpty())
        return std::nullopt;
    // A scheme is required because a plain path such as "pics/a.png" also parses as a valid
    // relative URL; having no scheme, it goes on to become a file URL.
    const QUrl url(content, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty())
        return url;
    return QUrl::fromLocalFile(content);
}
} // namespace

// A missing alternative text is parsed as an empty one, so the attributes take the parser's
// defaults.
SlideElementMedia::SlideElementMedia(SlideElementType type, const QString& path, const std::optional<QString>& altText)
    : SlideElement(type, std::nullopt, path, altText)
    , m_attributes(altText.value_or(QString()))
{
    // The base class already holds the content here, so URL() can be used. Empty content gives no
    // URL and starts no access.
    if (const std::optional<QUrl> url = URL())
        startAccessingMediaURL(*url);
}

SlideElementMedia::~SlideElementMedia()
{
    // Mirrors the constructor's condition, so that each start has one matching stop.
    if (const std::optional<QUrl> url = URL())
        stopAccessingMediaURL(*url);
}

std::optional<QUrl> SlideElementMedia::URL() const
{
    return mediaURL(content().value_or(QString()));
}

std::int64_t SlideElementMedia::fillMode() const
{
    // Zero means the text named no fill mode. Otherwise an inline medium (position 1) gets 2, fit,
    // and the other positions get 1, fill.
    if (m_attributes.fillMode != 0)
        return m_attributes.fillMode;
    return m_attributes.position == 1 ? 2 : 1;
}

SlideElementLayout SlideElementMedia::layout() const
{
    switch (m_attributes.position) {
    case 0: return SlideElementLayoutBackground;
    case 2:
        // The alignment is compared as a whole value, so a split medium with anything but exactly
        // 4 or 8, such as 12, goes to the foreground.
        if (m_attributes.alignment == 4)
            return SlideElementLayoutLeft;
        if (m_attributes.alignment == 8)
            return SlideElementLayoutRight;
        return SlideElementLayoutForeground;
    case 3: return SlideElementLayoutOverlay;
    // Inline media, position 1, arrive here.
    default: return SlideElementLayoutForeground;
    }
}

QVariantMap SlideElementMedia::statistics() const
{
    QVariantMap stats = SlideElement::statistics();
    stats.insert(QStringLiteral("alt"), metaContent().value_or(QString()));
    const std::optional<QUrl> url = URL();
    // A plain path reports "file", because its URL was made from a local file; empty content
    // reports an empty protocol.
    stats.insert(QStringLiteral("protocol"), url ? url->scheme() : QString());
    return stats;
}

QString SlideElementMedia::altTextWithoutLeftAndRight() const
{
    QString text = metaContent().value_or(QString());
    // Only the words go, not the spaces around them: "left fit" becomes " fit". Letters inside
    // longer words go too, so "leftover" becomes "over".
    text.remove(QStringLiteral("left"));
    text.remove(QStringLiteral("right"));
    return text;
}

namespace {
QStringList missingSourceWarning(const std::optional<QUrl>& url, const AssetProvider* provider, const char* message)
{
    // Without a URL or a provider there is nothing to ask, and no warning is given.
    if (url && provider && provider->assetMissingForItemAtURL(*url, {AssetFormat::Source}))
        return {QString::fromLatin1(message)};
    return {};
}

std::vector<AssetInfo> sourceAsset(const std::optional<QUrl>& url, std::vector<AssetFormat> formats)
{
    // Gives a list of one asset, or an empty list when no asset info can be made for the URL.
    if (auto info = AssetInfo::assetInfoWithURL(url, std::move(formats)))
        return {*info};
    return {};
}
} // namespace

// Images.

QVariantMap SlideElementImage::statistics() const
{
    QVariantMap stats = SlideElementMedia::statistics();
    // The URL is tested before it is dereferenced, so an image with empty content counts as "img".
    const bool gif = URL() && URLExtras::brk_pathExtensionIsGIF(*URL());
    stats.insert(QStringLiteral("type"), gif ? QStringLiteral("gif") : QStringLiteral("img"));
    return stats;
}

QStringList SlideElementImage::warningsWithAssetProvider(const AssetProvider* provider) const
{
    return missingSourceWarning(URL(), provider, "Couldn't find image");
}

std::vector<AssetInfo> SlideElementImage::assetInfosWithContext(const SlideElementRenderingContext*) const
{
    return sourceAsset(URL(), {AssetFormat::Source, AssetFormat::Thumbnail});
}

SlideElementPtr SlideElementImage::elementByRemovingLeftAndRightAttributes() const
{
    // Building a new element parses the shortened text afresh, so the copy's layout no longer
    // comes from the removed words. The copy also starts and stops its own folder access.
    return std::make_shared<const SlideElementImage>(content().value_or(QString()), altTextWithoutLeftAndRight());
}

// Movies.

SlideElementMovie::SlideElementMovie(const QString& path, const std::optional<QString>& altText)
    : SlideElementMedia(SlideElementTypeMovie, path, altText)
    , m_player(VideoPlayer::create(URL().value_or(QUrl()), attributes().loop, attributes().mute, attributes().autoplay))
{
}

VideoPlayerList SlideElementMovie::players() const
{
    // The player is made once in the constructor, so repeated calls return the same one.
    return {m_player};
}

QVariantMap SlideElementMovie::statistics() const
{
    QVariantMap stats = SlideElementMedia::statistics();
    stats.insert(QStringLiteral("type"), QStringLiteral("movie"));
    return stats;
}

QStringList SlideElementMovie::warningsWithAssetProvider(const AssetProvider* provider) const
{
    return missingSourceWarning(URL(), provider, "Couldn't find movie");
}

std::vector<AssetInfo> SlideElementMovie::assetInfosWithContext(const SlideElementRenderingContext*) const
{
    return sourceAsset(URL(), {AssetFormat::Source, AssetFormat::Poster});
}

SlideElementPtr SlideElementMovie::elementByRemovingLeftAndRightAttributes() const
{
    // The copy's constructor makes a new player; it does not share this element's.
    return std::make_shared<const SlideElementMovie>(content().value_or(QString()), altTextWithoutLeftAndRight());
}

// Online videos.

SlideElementYouTube::SlideElementYouTube(const QString& path, const std::optional<QString>& altText)
    : SlideElementMedia(SlideElementTypeYouTube, path, altText)
    , m_player(VideoPlayer::create(URL().value_or(QUrl()), attributes().loop, attributes().mute, attributes().autoplay))
{
}

VideoPlayerList SlideElementYouTube::players() const
{
    return {m_player};
}

QVariantMap SlideElementYouTube::statistics() const
{
    QVariantMap stats = SlideElementMedia::statistics();
    stats.insert(QStringLiteral("type"), QStringLiteral("youtube"));
    return stats;
}

QStringList SlideElementYouTube::warningsWithAssetProvider(const AssetProvider*) const
{
    // Only the form of the link is checked, so the provider is not needed. Empty content has no
    // URL and gives no warning.
    if (URL() && !URLYouTube::brk_youTubeVideoId(*URL()))
        return {QStringLiteral("Invalid YouTube URL")};
    return {};
}

std::optional<QUrl> SlideElementYouTube::posterImageURL() const
{
    const auto id = URL() ? URLYouTube::brk_youTubeVideoId(*URL()) : std::nullopt;
    if (!id)
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromLatin1(URLYouTube::imageHost));
    // For the id "abc" the path is "/vi/abc/hqdefault.jpg".
    url.setPath(QStringLiteral("/vi/") + *id + QStringLiteral("/hqdefault.jpg"));
    return url;
}

std::optional<QUrl> SlideElementYouTube::metaInformationURL() const
{
    const auto id = URL() ? URLYouTube::brk_youTubeVideoId(*URL()) : std::nullopt;
    if (!id)
        return std::nullopt;
    // The id holds only letters, digits, "-" and "_", so it needs no escaping.
    const QString watch = QStringLiteral("http%3A//") + QLatin1String(URLYouTube::webHost)
                          + QStringLiteral("/watch?v%3D") + *id;
    // The watch address is a query value inside another URL, so its colon and equals sign are
    // already written as %3A and %3D. Parsing the finished string keeps those escapes; encoding it
    // again would turn each "%" into "%25".
    return QUrl(QStringLiteral("https://") + QLatin1String(URLYouTube::webHost) + QStringLiteral("/oembed?url=") + watch
                    + QStringLiteral("&format=json"),
                QUrl::StrictMode);
}

QSize SlideElementYouTube::sizeFromMetaDataAtURL(const QUrl& fileURL)
{
    // A URL that is not a file URL gives an empty path, which fails to open and ends in the empty
    // size.
    QFile file(fileURL.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(data, &error);
    // A parse error is only logged here; the document is then null, so the object check below
    // returns the empty size.
    if (error.error != QJsonParseError::NoError)
        logError(QStringLiteral("Error decoding YouTube metadata JSON %1: %2")
                     .arg(QString::fromUtf8(data), error.errorString()));
    if (!json.isObject())
        return {};
    const QJsonObject object = json.object();
    // A missing or non-numeric field reads as 0, so an object without either field gives 0 by 0,
    // which differs from the invalid default size returned above.
    return QSize(object.value(QStringLiteral("width")).toInt(), object.value(QStringLiteral("height")).toInt());
}

std::vector<AssetInfo> SlideElementYouTube::assetInfosWithContext(const SlideElementRenderingContext*) const
{
    std::vector<AssetInfo> result;
    // The poster comes before the description in the result, and a URL that yields no asset info
    // is skipped.
    for (const auto& url : {posterImageURL(), metaInformationURL()})
        if (auto info = AssetInfo::assetInfoWithURL(url, std::vector<AssetFormat>{AssetFormat::Source}))
            result.push_back(*info);
    return result;
}

SlideElementPtr SlideElementYouTube::elementByRemovingLeftAndRightAttributes() const
{
    // As with movies, the copy gets its own player.
    return std::make_shared<const SlideElementYouTube>(content().value_or(QString()), altTextWithoutLeftAndRight());
}

} // namespace sm

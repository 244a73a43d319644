#include "model/EmbeddedPlayerURL.h"

#include "model/URLYouTube.h"

namespace sm {

namespace {
QUrl& testingOrigin()
{
    static QUrl origin;
    return origin;
}
} // namespace

QUrl embeddedPlayerOrigin()
{
    if (!testingOrigin().isEmpty())
        return testingOrigin();
    return QUrl(QStringLiteral("https://") + QLatin1String(URLYouTube::webHost));
}

void setEmbeddedPlayerOriginForTesting(const QUrl& origin)
{
    testingOrigin() = origin;
}

std::optional<QUrl> embeddedPlayerURL(const QUrl& link, bool loop, bool autoplay)
{
    // The id holds only letters, digits, "-" and "_": it needs no escaping.
    const std::optional<QString> id = URLYouTube::brk_youTubeVideoId(link);
    if (!id)
        return std::nullopt;
    QString query = QStringLiteral("rel=0&modestbranding=1&showinfo=0&showsearch=0&enablejsapi=1");
    query += QStringLiteral("&autoplay=%1").arg(autoplay ? 1 : 0);
    query += QStringLiteral("&start=%1").arg(URLYouTube::brk_youTubeStartTime(link));
    // The page repeats only a playlist, so a looping video is a playlist of itself.
    if (loop)
        query += QStringLiteral("&loop=1&playlist=") + *id;
    QUrl url = embeddedPlayerOrigin();
    url.setPath(QStringLiteral("/embed/") + *id);
    url.setQuery(query);
    return url;
}

} // namespace sm

/*
 * Reads the video id and start time out of a URL by its host, query, path and fragment. Ids pass
 * one pattern check before they are returned, and times are reduced to whole seconds.
 */
#include "model/URLYouTube.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace sm::URLYouTube {

namespace {
QString host(const QUrl& url) { return url.host().toLower(); }

std::optional<QString> queryValue(const QUrl& url, const QString& name)
{
    const QUrlQuery query(url);
    // Keeps an absent parameter apart from an empty one: "t=" gives an empty text, so the start
    // time does not turn to the fragment.
    if (!query.hasQueryItem(name))
        return std::nullopt;
    return query.queryItemValue(name, QUrl::FullyDecoded);
}
} // namespace

bool brk_isYouTubeURL(const QUrl& url)
{
    const QString h = host(url);
    return h.endsWith(QLatin1String(mainDomain)) || h.endsWith(QLatin1String(shortLinkDomain));
}

bool isValidVideoId(const QString& id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(id).hasMatch();
}

std::optional<QString> brk_youTubeVideoId(const QUrl& url)
{
    const QString h = host(url);
    std::optional<QString> id;
    if (h.endsWith(QLatin1String(mainDomain))) {
        id = queryValue(url, QStringLiteral("v"));
    } else if (h == QLatin1String(shortLinkDomain)) {
        // The path starts with a slash, so "/abc" splits into "" and "abc" and the id is at index
        // 1. For "/" that component is empty and fails the check below.
        const QStringList components = url.path().split(QLatin1Char('/'));
        if (components.size() >= 2)
            id = components.at(1);
    }
    if (id && !isValidVideoId(*id))
        return std::nullopt;
    return id;
}

long long brk_secondsForStartTimeString(const std::optional<QString>& text)
{
    if (!text)
        return 0;
    QString t = *text;
    while (!t.isEmpty() && (t.front() == QLatin1Char(' ') || t.front() == QLatin1Char('\t')))
        t.remove(0, 1);
    while (!t.isEmpty() && (t.back() == QLatin1Char(' ') || t.back() == QLatin1Char('\t')))
        t.chop(1);
    // Tied to the end of the text only, so the fragment "t=1m30s" matches from the "1" and gives
    // 90. Trailing blanks must therefore be gone first.
    static const QRegularExpression pattern(QStringLiteral("(?:(\\d+)h)?(?:(\\d+)m)?(?:(\\d+)s?)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(t);
    if (!match.hasMatch())
        return 0;
    // A group that did not take part is empty and converts to 0: "1h2m3s" gives 3600 + 120 + 3 =
    // 3723, "90" only fills the third.
    const auto part = [&](int group) { return match.captured(group).toLongLong(); };
    return part(1) * 3600 + part(2) * 60 + part(3);
}

long long brk_youTubeStartTime(const QUrl& url)
{
    std::optional<QString> text = queryValue(url, QStringLiteral("t"));
    if (!text && url.hasFragment())
        text = url.fragment(QUrl::FullyDecoded);
    return brk_secondsForStartTimeString(text);
}

} // namespace sm::URLYouTube

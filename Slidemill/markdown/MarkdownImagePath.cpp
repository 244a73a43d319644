#include "markdown/MarkdownImagePath.h"

#include "foundation/StringExtras.h"

#include <QStringDecoder>

#include <optional>

namespace sm {

namespace {

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The text with its percent escapes decoded as UTF-8; nothing when a "%"
// is not followed by two hexadecimal digits or the bytes are not UTF-8.
std::optional<QString> percentDecoded(const QString& text)
{
    if (!text.contains(u'%'))
        return text;
    QByteArray bytes;
    const QByteArray utf8 = text.toUtf8();
    bytes.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '%') {
            bytes += utf8[i];
            continue;
        }
        const int high = i + 2 < utf8.size() ? hexValue(char16_t(utf8[i + 1])) : -1;
        const int low = i + 2 < utf8.size() ? hexValue(char16_t(utf8[i + 2])) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += char(high * 16 + low);
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

} // namespace

QString resolvedImagePath(const QString& link, const QUrl& baseURL)
{
    if (link.isEmpty())
        return QString();
    // Every character that may not stand in a URL is escaped, except "#",
    // which keeps its meaning of a fragment.
    const QString decoded = percentDecoded(link).value_or(link);
    QString path = QString::fromLatin1(QUrl::toPercentEncoding(decoded, QByteArrayLiteral("!#$&'()*+,/:;=?@[]~")));
    path = StringExtras::brk_stringByExpandingTildeInPathToRealHomeDirectory(path);
    if (path.startsWith(QLatin1String("://")))
        path.prepend(QLatin1String("http"));
    const QUrl url(path, QUrl::StrictMode);
    if (!url.isValid())
        return QString();
    const QUrl absolute = baseURL.isEmpty() ? url : baseURL.resolved(url);
    // The path is kept by the picture's element for the deck's life; the
    // text is built by appending and would keep the room it grew into.
    QString resolved = absolute.toString(QUrl::FullyEncoded);
    resolved.squeeze();
    return resolved;
}

} // namespace sm

#include "markdown/HTMLTag.h"

#include <QRegularExpression>

namespace sm {

namespace {

// Tag name, the slash after "<" (closing) and the slash before ">"
// (self-closing). Unicode properties make \w and \s match as they do in ICU.
const QRegularExpression& tagPattern()
{
    static const QRegularExpression pattern = [] {
        QRegularExpression re(QStringLiteral("<\\s*(/)?\\s*?(\\w+)\\s*.*?(/)?\\s*>"),
                              QRegularExpression::CaseInsensitiveOption
                                  | QRegularExpression::UseUnicodePropertiesOption);
        re.optimize(); // compiled here, once, not lazily by the first two users at the same time
        return re;
    }();
    return pattern;
}

bool isHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Replaces the character references of an attribute value that every HTML
// parser knows: the five named ones and numeric references. Anything else
// stays as written.
QString decodeReferences(const QString& value)
{
    if (!value.contains(u'&'))
        return value;
    static const std::pair<QLatin1StringView, QChar> named[] = {
        {QLatin1StringView("amp"), u'&'}, {QLatin1StringView("lt"), u'<'}, {QLatin1StringView("gt"), u'>'},
        {QLatin1StringView("quot"), u'"'}, {QLatin1StringView("apos"), u'\''},
    };
    QString out;
    out.reserve(value.size());
    qsizetype i = 0;
    while (i < value.size()) {
        const qsizetype semicolon = value[i] == u'&' ? value.indexOf(u';', i + 1) : -1;
        if (semicolon > i + 1) {
            const QStringView body = QStringView(value).mid(i + 1, semicolon - i - 1);
            bool matched = false;
            if (body.startsWith(u'#')) {
                bool ok = false;
                const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
                const uint code = hex ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
                if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                    out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
                    matched = true;
                }
            } else {
                for (const auto& [name, c] : named)
                    if (body == name) {
                        out += c;
                        matched = true;
                        break;
                    }
            }
            if (matched) {
                i = semicolon + 1;
                continue;
            }
        }
        out += value[i++];
    }
    return out;
}

} // namespace

std::optional<QString> HTMLTag::nameOfTag(const QString& text, bool* closing, bool* selfClosing)
{
    const QRegularExpressionMatch match = tagPattern().match(text);
    if (closing)
        *closing = match.hasMatch() && match.capturedStart(1) >= 0;
    if (selfClosing)
        *selfClosing = match.hasMatch() && match.capturedStart(3) >= 0;
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(2).toLower();
}

HTMLTagAttributes HTMLTag::attributesOfTag(const QString& text)
{
    // A lenient reading of one start tag as an HTML tokenizer sees it: "<"
    // and a letter open it; names run to a blank, "/", ">" or "="; values are
    // quoted with either quote or run to a blank or ">".
    HTMLTagAttributes attributes;
    const qsizetype n = text.size();
    if (n < 2 || text[0] != u'<' || !isAsciiLetter(text[1]))
        return attributes;
    qsizetype i = 1;
    while (i < n && !isHtmlSpace(text[i]) && text[i] != u'/' && text[i] != u'>')
        ++i;
    while (i < n) {
        while (i < n && (isHtmlSpace(text[i]) || text[i] == u'/'))
            ++i;
        if (i >= n || text[i] == u'>')
            break;
        const qsizetype nameStart = i++; // a leading "=" belongs to the name
        while (i < n && !isHtmlSpace(text[i]) && text[i] != u'/' && text[i] != u'>' && text[i] != u'=')
            ++i;
        const QString name = text.mid(nameStart, i - nameStart).toLower();
        while (i < n && isHtmlSpace(text[i]))
            ++i;
        QString value;
        if (i < n && text[i] == u'=') {
            ++i;
            while (i < n && isHtmlSpace(text[i]))
                ++i;
            if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
                const QChar quote = text[i++];
                qsizetype end = text.indexOf(quote, i);
                if (end < 0)
                    end = n;
                value = text.mid(i, end - i);
                i = std::min(end + 1, n);
            } else {
                const qsizetype start = i;
                while (i < n && !isHtmlSpace(text[i]) && text[i] != u'>')
                    ++i;
                value = text.mid(start, i - start);
            }
        }
        attributes.insert(name, decodeReferences(value));
    }
    return attributes;
}

void HTMLTag::parseString(const QString& text)
{
    bool closing = false;
    bool selfClosing = false;
    name = nameOfTag(text, &closing, &selfClosing);
    isClosing = closing;
    isSelfClosing = selfClosing || name == QStringLiteral("br");
    attributes = attributesOfTag(text);
}

} // namespace sm

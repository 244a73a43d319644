/*
 * Turns a list of elements into one string by a depth-first walk that appends to a single output
 * buffer. A parent's line is finished before its children are visited, so lines come out in
 * document order. Recursion goes as deep as the tree, and null entries are passed over without a
 * line.
 */
#include "markdown/MarkdownTreeDump.h"

namespace sm {

namespace {

// std::get throws for an alternative that is none of the three handled here, so a new kind of
// attribute value needs its own branch before it.
QString jsonValue(const MarkdownAttributeValue& value)
{
    if (const auto* s = std::get_if<QString>(&value))
        return jsonQuoted(*s);
    if (const auto* n = std::get_if<std::int64_t>(&value))
        return QString::number(*n);
    const auto& map = std::get<HTMLTagAttributes>(value);
    QString out = QStringLiteral("{");
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it != map.begin())
            out += u',';
        out += jsonQuoted(it.key()) + u':' + jsonQuoted(it.value());
    }
    return out + u'}';
}

void dumpElement(const MarkdownElement& element, int depth, QString& out)
{
    out += QString(depth * 2, u' ');
    out += markdownElementTypeName(element.type());
    if (element.content())
        out += u' ' + jsonQuoted(*element.content());
    if (const auto& attributes = element.attributes()) {
        out += QStringLiteral(" {");
        for (auto it = attributes->begin(); it != attributes->end(); ++it) {
            if (it != attributes->begin())
                out += u',';
            out += jsonQuoted(it.key()) + u':' + jsonValue(it.value());
        }
        out += u'}';
    }
    if (element.hasPosition())
        out += QStringLiteral(" @") + QString::number(element.startPosition());
    // A null list prints nothing extra, while an empty one prints " []"; the two stay
    // distinguishable in the dump.
    const auto& children = element.children();
    if (children && children->empty())
        out += QStringLiteral(" []");
    out += u'\n';
    if (children)
        for (const auto& child : *children)
            if (child)
                dumpElement(*child, depth + 1, out);
}

} // namespace

QString jsonQuoted(const QString& text)
{
    QString out;
    // Room for the text and its two quotes; escapes make the string grow past this.
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        case u'\b': out += QStringLiteral("\\b"); break;
        case u'\f': out += QStringLiteral("\\f"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

QString dumpMarkdownTree(const MarkdownElementList& elements)
{
    QString out;
    for (const auto& element : elements)
        if (element)
            dumpElement(*element, 0, out);
    return out;
}

} // namespace sm

/*
 * Turns highlighted HTML into plain text plus runs of buckets in one pass from left to right. A
 * stack holds the bucket in force inside each open span, and the builder joins neighbouring pieces
 * of equal bucket into one run. Tags only move the stack; text and decoded entities go to the
 * builder with the bucket on top.
 */
#include "rendering/scripting/HighlightSpanParser.h"

#include "rendering/scripting/HighlightClassMapping.h"

#include <QStringView>

#include <vector>

namespace sm::HighlightSpanParser {

namespace {

struct Entity {
    QLatin1String text;
    QChar character;
};

constexpr Entity entities[] = {
    {QLatin1String("&amp;"), QLatin1Char('&')},
    {QLatin1String("&lt;"), QLatin1Char('<')},
    {QLatin1String("&gt;"), QLatin1Char('>')},
    {QLatin1String("&quot;"), QLatin1Char('"')},
    {QLatin1String("&#x27;"), QLatin1Char('\'')},
};

// The value of the class attribute of an opening tag's text (between "<"
// and ">"), empty when it has none.
QStringView classAttribute(QStringView tag)
{
    // "class=" has six characters, so the quote stands at +6 and the value starts at +7. In span
    // class="hljs-number" the match is at 5, the quotes at 11 and 23, and the value is the 11
    // characters from 12.
    const qsizetype at = tag.indexOf(QLatin1String("class="));
    if (at < 0 || at + 6 >= tag.size())
        return {};
    const QChar quote = tag.at(at + 6);
    if (quote != QLatin1Char('"') && quote != QLatin1Char('\''))
        return {};
    const qsizetype end = tag.indexOf(quote, at + 7);
    return end < 0 ? QStringView() : tag.mid(at + 7, end - at - 7);
}

class Builder {
public:
    // The runs cover the text without gaps or overlaps. A new run starts at the text's present
    // length, so the run must be recorded before the text is added.
    void append(QStringView text, std::uint8_t bucket)
    {
        if (text.isEmpty())
            return;
        if (!m_code.runs.empty() && m_code.runs.back().bucket == bucket)
            m_code.runs.back().range.length += text.size();
        else
            m_code.runs.push_back({{m_code.text.size(), text.size()}, bucket});
        m_code.text += text;
    }
    void append(QChar c, std::uint8_t bucket) { append(QStringView(&c, 1), bucket); }
    HighlightedCode take() { return std::move(m_code); }

private:
    HighlightedCode m_code;
};

} // namespace

HighlightedCode parse(const QString& html)
{
    Builder builder;
    std::vector<std::uint8_t> open; // the bucket in force inside each open span
    const auto current = [&] { return open.empty() ? HighlightBucketNone : open.back(); };

    const QStringView input(html);
    qsizetype i = 0;
    while (i < input.size()) {
        const QChar c = input.at(i);
        if (c == QLatin1Char('<')) {
            const qsizetype close = input.indexOf(QLatin1Char('>'), i + 1);
            // A "<" that is never closed is no tag: the rest of the input, the sign included, is
            // kept as text.
            if (close < 0) {
                builder.append(input.mid(i), current());
                break;
            }
            const QStringView tag = input.mid(i + 1, close - i - 1);
            if (tag.startsWith(QLatin1String("/span"))) {
                if (!open.empty())
                    open.pop_back();
            } else if (tag.startsWith(QLatin1String("span"))) {
                const QStringView classes = classAttribute(tag);
                const std::uint8_t bucket = HighlightClassMapping::bucketForClassAttribute(classes);
                // Pushes even for an unknown class, so that each closing tag removes its own
                // span's entry. An "hljs-subst" span inside an "hljs-string" one thus repeats
                // bucket 0.
                open.push_back(bucket == HighlightBucketNone ? current() : bucket);
            }
            i = close + 1;
            continue;
        }
        if (c == QLatin1Char('&')) {
            bool decoded = false;
            // Decoded characters are not looked at again, so "&amp;lt;" gives the text "&lt;" and
            // not "<".
            for (const Entity& entity : entities)
                if (input.mid(i).startsWith(entity.text)) {
                    builder.append(entity.character, current());
                    i += entity.text.size();
                    decoded = true;
                    break;
                }
            if (decoded)
                continue;
        }
        // Plain text up to the next markup character.
        qsizetype end = i + 1;
        // The search starts one past i, so an "&" that begins no known entity is taken as text and
        // the loop moves on.
        while (end < input.size() && input.at(end) != QLatin1Char('<') && input.at(end) != QLatin1Char('&'))
            ++end;
        builder.append(input.mid(i, end - i), current());
        i = end;
    }
    return builder.take();
}

} // namespace sm::HighlightSpanParser

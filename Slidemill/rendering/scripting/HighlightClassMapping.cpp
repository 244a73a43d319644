/*
 * Turns the class attribute of a highlighted span into a small bucket number through a fixed
 * table. The lookup takes the first class name of the attribute and searches one shared hash,
 * which the class count reads too. Nothing alters the hash once it is built, so several threads
 * may look up at the same time without a lock.
 */
#include "rendering/scripting/HighlightClassMapping.h"

#include "rendering/scripting/HighlightedCode.h"

#include <QHash>
#include <QString>

namespace sm::HighlightClassMapping {

namespace {

// Gives out a reference to the one table, which lives until the program ends, so iterators taken
// from separate calls belong to the same hash and may be compared.
const QHash<QString, std::uint8_t>& table()
{
    // Built on the first call; the language makes other threads wait while that happens. A class
    // listed twice would keep the bucket of its last line and count once in classCount().
    static const QHash<QString, std::uint8_t> mapping = {
        {QStringLiteral("hljs-string"), 0},
        {QStringLiteral("hljs-title"), 0},
        {QStringLiteral("hljs-constant"), 0},
        {QStringLiteral("hljs-parent"), 0},
        {QStringLiteral("hljs-value"), 0},
        {QStringLiteral("hljs-preprocessor"), 0},
        {QStringLiteral("hljs-pragma"), 0},
        {QStringLiteral("hljs-symbol"), 0},
        {QStringLiteral("hljs-aggregate"), 0},
        {QStringLiteral("hljs-template_tag"), 0},
        {QStringLiteral("hljs-variable"), 0},
        {QStringLiteral("hljs-class"), 0},
        {QStringLiteral("hljs-addition"), 0},
        {QStringLiteral("hljs-flow"), 0},
        {QStringLiteral("hljs-stream"), 0},
        {QStringLiteral("hljs-tag"), 0},
        {QStringLiteral("hljs-cbracket"), 0},
        {QStringLiteral("hljs-command"), 0},
        {QStringLiteral("hljs-special"), 0},
        {QStringLiteral("hljs-function_or_atom"), 0},
        {QStringLiteral("hljs-function"), 0},
        {QStringLiteral("hljs-header"), 0},
        {QStringLiteral("hljs-attribute"), 0},
        {QStringLiteral("hljs-comment"), 1},
        {QStringLiteral("hljs-annotation"), 1},
        {QStringLiteral("hljs-template_comment"), 1},
        {QStringLiteral("hljs-chunk"), 1},
        {QStringLiteral("hljs-blockquote"), 1},
        {QStringLiteral("hljs-params"), 1},
        {QStringLiteral("hljs-number"), 2},
        {QStringLiteral("hljs-date"), 2},
        {QStringLiteral("hljs-regexp"), 2},
        {QStringLiteral("hljs-literal"), 2},
        {QStringLiteral("hljs-hexcolor"), 2},
        {QStringLiteral("hljs-char"), 2},
        {QStringLiteral("hljs-change"), 2},
        {QStringLiteral("hljs-bullet"), 2},
        {QStringLiteral("hljs-link_url"), 2},
        {QStringLiteral("hljs-attr"), 2},
        {QStringLiteral("hljs-label"), 3},
        {QStringLiteral("hljs-javadoc"), 3},
        {QStringLiteral("hljs-decorator"), 3},
        {QStringLiteral("hljs-argument"), 3},
        {QStringLiteral("hljs-localvars"), 3},
        {QStringLiteral("hljs-array"), 3},
        {QStringLiteral("hljs-attr_selector"), 3},
        {QStringLiteral("hljs-important"), 3},
        {QStringLiteral("hljs-pseudo"), 3},
        {QStringLiteral("hljs-pi"), 3},
        {QStringLiteral("hljs-doctype"), 3},
        {QStringLiteral("hljs-deletion"), 3},
        {QStringLiteral("hljs-envvar"), 3},
        {QStringLiteral("hljs-shebang"), 3},
        {QStringLiteral("hljs-sqbracket"), 3},
        {QStringLiteral("hljs-built_in"), 3},
        {QStringLiteral("hljs-formula"), 3},
        {QStringLiteral("hljs-reserved"), 3},
        {QStringLiteral("hljs-prompt"), 3},
        {QStringLiteral("hljs-link_label"), 3},
        {QStringLiteral("hljs-property"), 3},
        {QStringLiteral("hljs-phony"), 3},
        {QStringLiteral("hljs-keyword"), 4},
        {QStringLiteral("hljs-id"), 4},
        {QStringLiteral("hljs-doctag"), 4},
        {QStringLiteral("hljs-javadoctag"), 4},
        {QStringLiteral("hljs-phpdoc"), 4},
        {QStringLiteral("hljs-yardoctag"), 4},
        {QStringLiteral("hljs-winutils"), 4},
        {QStringLiteral("hljs-type"), 4},
        {QStringLiteral("hljs-typename"), 4},
        {QStringLiteral("hljs-name"), 4},
        {QStringLiteral("hljs-strong"), 4},
        {QStringLiteral("hljs-request"), 4},
        {QStringLiteral("hljs-status"), 4},
    };
    return mapping;
}

} // namespace

// For " hljs-number x" the trimmed text has its space at 11, so "hljs-number" is looked up and
// gives 2. Later class names have no say. The comparison is exact, case included, and an empty
// attribute finds no entry and gives HighlightBucketNone.
std::uint8_t bucketForClassAttribute(QStringView classAttribute)
{
    const QStringView trimmed = classAttribute.trimmed();
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    // Without a space the whole trimmed text is the class name. Both cases are views into the
    // caller's text; a string is made only for the hash lookup.
    const QStringView first = space < 0 ? trimmed : trimmed.left(space);
    const auto it = table().constFind(first.toString());
    return it == table().constEnd() ? HighlightBucketNone : *it;
}

// Counts distinct class names, not buckets, since many names share one bucket.
int classCount() { return int(table().size()); }

} // namespace sm::HighlightClassMapping

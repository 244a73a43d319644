/*
 * Turns a parsed Markdown tree into slide elements, from the leaves up. transformedElements
 * converts the children first, joins their results into one list and passes that list to
 * transformedElementsWithChildren, which picks the slide element by Markdown type. One Markdown
 * element may give no, one or several slide elements, so each step returns a list. The root flag
 * is true at most for the element passed in from outside, and it decides whether a paragraph may
 * become a presenter note, media, or bare formulas and anchors. Tables take a path of their own,
 * so that all their cells share one cache.
 */
#include "model/MarkdownTransform.h"

#include "model/SlideElementMedia.h"

#include <QHashFunctions>
#include <QRegularExpression>

#include <unordered_map>

namespace sm::MarkdownElementTransform {

namespace {

// Narrower than isWhitespaceOrLineEnd on purpose: it is used where a line end must survive the
// trimming.
bool isSpaceOrTab(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The newline class: U+000A to U+000D, U+0085, U+2028, U+2029.
bool isLineEnd(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// White space (tab and the space separators) and line ends.
bool isWhitespaceOrLineEnd(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space || isLineEnd(c);
}

// Gives an empty string when every character passes the test.
template <class Test>
QString trimmedLeading(const QString& s, Test test)
{
    qsizetype i = 0;
    while (i < s.size() && test(s.at(i)))
        ++i;
    return s.mid(i);
}

// An empty string counts as blank.
bool isBlank(const QString& s)
{
    for (QChar c : s)
        if (!isWhitespaceOrLineEnd(c))
            return false;
    return true;
}

bool isTextRun(const SlideElementPtr& element) { return element && element->type() == SlideElementTypeText; }

QString contentOf(const MarkdownElement& element) { return element.content().value_or(QString()); }

// A cell without an alignment attribute is treated as alignment 0, which also makes it share a
// cache key with an explicit 0.
std::int64_t alignmentOf(const MarkdownElement& element)
{
    return element.integerAttribute(MarkdownElementAlignmentKey).value_or(0);
}

bool isMediaType(SlideElementType type)
{
    return type == SlideElementTypeImage || type == SlideElementTypeMovie || type == SlideElementTypeYouTube;
}

// Holds for an element without children too. A root paragraph with no children therefore passes
// hasOnlyImages and, having no media, ends up as no element at all.
bool allChildren(const MarkdownElement& element, bool (*test)(const MarkdownElement&))
{
    if (!element.children())
        return true;
    for (const auto& child : *element.children())
        if (!test(*child))
            return false;
    return true;
}

// Expects the children of a paragraph that passed hasOnlyImages, so whatever is not a medium is
// taken to be blank text. Without inline media each medium gets a group of its own and the blank
// text is dropped; with at least one, all of them go into a single group.
SlideElements imageParagraph(const SlideElements& children)
{
    SlideElements media;
    for (const auto& child : children)
        if (isMediaType(child->type()))
            media.push_back(child);
    // Foreground layout is what marks a medium as inline here.
    const bool anyInline = std::any_of(media.begin(), media.end(),
                                       [](const SlideElementPtr& m) { return m->layout() == SlideElementLayoutForeground; });
    if (anyInline) {
        // One inline medium makes the whole paragraph a row of inline media;
        // a line end between images starts a new row.
        SlideElements row;
        for (const auto& child : children) {
            if (isMediaType(child->type())) {
                // Elements are immutable, so a medium is made anew from its path and its options
                // with "inline" added. With the options "left" the new text is "left, inline";
                // with none it is ", inline".
                row.push_back(SlideElement::mediaElementForPath(child->content().value_or(QString()),
                                                                child->metaContent().value_or(QString())
                                                                    + QStringLiteral(", inline")));
            } else {
                // White space between images: a line end starts a new row.
                QString rest = child->content().value_or(QString());
                // Once spaces and tabs are gone, anything left counts as a line end. Several line
                // ends in one text run still add just one break.
                rest.removeIf(isSpaceOrTab);
                if (!rest.isEmpty())
                    row.push_back(SlideElement::lineBreak());
            }
        }
        return {SlideElement::mediaGroupWithChildren(std::move(row))};
    }
    SlideElements groups;
    for (const auto& medium : media)
        groups.push_back(SlideElement::mediaGroupWithChildren({medium}));
    return groups;
}

// The cells of one table whose contents are one plain text, or nothing,
// made once for each kind, alignment and text and shared by every place
// they occur: elements are immutable values, and a large table repeats few
// texts, each of which would otherwise cost a cell and a text element.
// Cells with anything else (emphasis, links, footnote references) are made
// one by one.
class SharedTableCells {
public:
    // Null means that this cell cannot be shared and the caller has to make it. The text run must
    // have no children and no meta content, because the key does not record them and two different
    // cells would otherwise be taken for the same.
    SlideElementPtr cell(const MarkdownElement& element, const SlideElements& children)
    {
        if (children.size() > 1 || (children.size() == 1 && !isTextRun(children.front())))
            return nullptr;
        if (children.size() == 1 && (children.front()->children() || children.front()->metaContent()))
            return nullptr;
        // The flag keeps a cell without any child apart from one that holds an empty text run;
        // both have an empty string as text.
        Key key{element.type(), alignmentOf(element), !children.empty(),
                children.empty() ? QString() : children.front()->content().value_or(QString())};
        auto found = m_cells.find(key);
        if (found != m_cells.end())
            return found->second;
        // Taking the front relies on both cell types giving exactly one element, so this may be
        // called for table cells and header cells only.
        SlideElementPtr made = transformedElementsWithChildren(element, children, false).front();
        // A table of all different cells would only pay for remembering
        // each: past a few thousand, cells are made but not kept.
        if (m_cells.size() < MostCells)
            m_cells.emplace(std::move(key), made);
        return made;
    }

private:
    static constexpr std::size_t MostCells = 4096;
    // Whatever shapes a shared cell has to be part of this key. If cells come to depend on another
    // attribute, it must be added here, or the first cell made would stand in for the others.
    struct Key {
        MarkdownElementType type;
        std::int64_t alignment;
        bool hasText;
        QString text;
        bool operator==(const Key& other) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            return qHashMulti(0, int(key.type), key.alignment, key.hasText, key.text);
        }
    };
    // Lives as long as the conversion of one table; the cells themselves live on through the
    // pointers handed out.
    std::unordered_map<Key, SlideElementPtr, KeyHash> m_cells;
};

// A table's elements, its cells shared as above.
SlideElements transformedTableElements(const MarkdownElement& element, SharedTableCells& cells)
{
    SlideElements children;
    // Recurses into itself instead of transformedElements, so that cells at any depth reach the
    // same cache.
    if (element.children())
        for (const auto& child : *element.children()) {
            SlideElements part = transformedTableElements(*child, cells);
            children.insert(children.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
        }
    // The children are made before the lookup because the key is read from them. On a hit they are
    // thrown away, so sharing saves memory in the finished slide, not the work of converting the
    // text. A null result falls through to the ordinary conversion.
    if (element.type() == MarkdownElementTypeTableCell || element.type() == MarkdownElementTypeTableHeaderCell)
        if (SlideElementPtr shared = cells.cell(element, children))
            return {std::move(shared)};
    return transformedElementsWithChildren(element, children, false);
}

} // namespace

// Looks at the Markdown element, not at its converted children. White space between images is
// allowed, since a line end there can start a new row.
bool hasOnlyImages(const MarkdownElement& element)
{
    return allChildren(element, [](const MarkdownElement& child) {
        return child.type() == MarkdownElementTypeImage
               || (child.type() == MarkdownElementTypeText && isBlank(contentOf(child)));
    });
}

// Stricter than the image test: a blank text run between two formulas is enough to make the
// paragraph an ordinary one.
bool hasOnlyMath(const MarkdownElement& element)
{
    return allChildren(element, [](const MarkdownElement& child) { return child.type() == MarkdownElementTypeMath; });
}

bool hasOnlyATag(const MarkdownElement& element)
{
    return allChildren(element, [](const MarkdownElement& child) {
        return child.type() == MarkdownElementTypeHTMLTag
               && child.stringAttribute(MarkdownElementTagNameKey) == QLatin1String("a");
    });
}

SlideElements transformedElements(const MarkdownElement& element, bool rootElement)
{
    // The rows are converted here so that one cache spans the whole table, header cells included;
    // the key's type keeps header and body cells apart.
    if (element.type() == MarkdownElementTypeTable) {
        SharedTableCells cells;
        SlideElements rows;
        if (element.children())
            for (const auto& child : *element.children()) {
                SlideElements part = transformedTableElements(*child, cells);
                rows.insert(rows.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
            }
        return transformedElementsWithChildren(element, rows, rootElement);
    }
    SlideElements children;
    if (element.children())
        for (const auto& child : *element.children()) {
            // Children are never roots, so a paragraph inside a list item or a quote stays a plain
            // paragraph even when it holds nothing but images.
            SlideElements part = transformedElements(*child, false);
            children.insert(children.end(), part.begin(), part.end());
        }
    return transformedElementsWithChildren(element, children, rootElement);
}

// The children must already be converted, in document order; the Markdown element is still needed
// for its type, content and attributes.
SlideElements transformedElementsWithChildren(const MarkdownElement& element, const SlideElements& children,
                                              bool rootElement)
{
    switch (element.type()) {
    case MarkdownElementTypeText:
        return {SlideElement::textWithString(contentOf(element))};
    case MarkdownElementTypeParagraph:
        return paragraphElementsWithChildren(element, children, rootElement);
    case MarkdownElementTypeHeader1:
    case MarkdownElementTypeHeader2:
    case MarkdownElementTypeHeader3:
    case MarkdownElementTypeHeader4:
    case MarkdownElementTypeHeader5:
    case MarkdownElementTypeHeader6:
        // The level is computed from the enum value, so the header types must stay consecutive,
        // and adding types in front of them would shift every level.
        return headerElementsWithLevel(int(element.type()) - 1, children);
    case MarkdownElementTypeImage: {
        auto medium = SlideElement::mediaElementForPath(element.stringAttribute(MarkdownElementPathKey).value_or(QString()),
                                                        element.stringAttribute(MarkdownElementAltTextKey));
        // A root image has no paragraph around it to do the grouping, so it gets its group here.
        // Inside a paragraph the bare medium is returned and imageParagraph groups it.
        if (rootElement)
            return {SlideElement::mediaGroupWithChildren({medium})};
        return {medium};
    }
    case MarkdownElementTypeEmphasis:
        return {SlideElement::emphasisWithChildren(children)};
    case MarkdownElementTypeStrong:
        return {SlideElement::strongWithChildren(children)};
    case MarkdownElementTypeStrikethrough:
        return {SlideElement::strikethroughWithChildren(children)};
    case MarkdownElementTypeList:
        return {SlideElement::listWithChildren(children)};
    case MarkdownElementTypeOrderedListItem:
        return {SlideElement::listItemWithChildren(children, true)};
    case MarkdownElementTypeUnorderedListItem:
        return {SlideElement::listItemWithChildren(children, false)};
    case MarkdownElementTypeLink:
        return {SlideElement::linkWithChildren(children, element.stringAttribute(MarkdownElementPathKey))};
    case MarkdownElementTypeInlineCode:
        return {SlideElement::inlineCodeWithString(contentOf(element))};
    case MarkdownElementTypeCodeBlock:
        return {SlideElement::codeBlockWithString(contentOf(element), element.stringAttribute(MarkdownElementCodeLanguageKey))};
    case MarkdownElementTypeEmoji:
        return {SlideElement::emojiWithName(contentOf(element))};
    case MarkdownElementTypeQuote:
        return quoteElementsWithChildren(children);
    case MarkdownElementTypeHTMLTag:
        return htmlTagElementsWithChildren(element, children);
    // The footnote's text is the content of its first child, with that child's own wrapper
    // removed. Without children the text stays unset instead of becoming an empty list.
    case MarkdownElementTypeFootnote: {
        std::optional<SlideElements> text;
        if (!children.empty())
            text = children.front()->children();
        return {SlideElement::footnoteReferenceWithChildren(text, contentOf(element))};
    }
    case MarkdownElementTypeMath:
        return {SlideElement::mathWithFormula(contentOf(element))};
    case MarkdownElementTypeTable:
        return {SlideElement::tableWithRows(children)};
    case MarkdownElementTypeTableHeaderCell:
        return {SlideElement::tableHeaderWithChildren(children, alignmentOf(element))};
    case MarkdownElementTypeTableRow:
        return {SlideElement::tableRowWithCells(children)};
    case MarkdownElementTypeTableCell:
        return {SlideElement::tableCellWithChildren(children, alignmentOf(element))};
    default:
        // Rules, HTML blocks, metadata and commands have no slide element.
        return {};
    }
}

SlideElements paragraphElementsWithChildren(const MarkdownElement& element, const SlideElements& children,
                                            bool rootElement)
{
    // Has to come first: the special forms below are for root paragraphs.
    if (!rootElement)
        return {SlideElement::paragraphWithChildren(children)};
    // The note marker must be the very first character of the first text run. "^ Say hello"
    // becomes a note reading "Say hello", and the runs after it, such as emphasis, are carried
    // over unchanged. Testing this before the image check keeps a marked paragraph a note.
    if (!children.empty() && isTextRun(children.front())
        && children.front()->content().value_or(QString()).startsWith(QLatin1Char('^'))) {
        SlideElements note;
        note.push_back(SlideElement::textWithString(
            trimmedLeading(children.front()->content()->mid(1), isWhitespaceOrLineEnd)));
        note.insert(note.end(), children.begin() + 1, children.end());
        return {SlideElement::presenterNoteWithChildren(std::move(note))};
    }
    if (hasOnlyImages(element))
        return imageParagraph(children);
    // Formulas and anchors stand on the slide by themselves here, without a paragraph around them.
    if (hasOnlyMath(element) || hasOnlyATag(element))
        return children;
    return {SlideElement::paragraphWithChildren(children)};
}

// A fit marker counts only at the start of the first text run. It is compared with a lower-case
// copy so that "[Fit]" works too, while the text that is kept comes from the original and retains
// its capitals.
SlideElements headerElementsWithLevel(int level, const SlideElements& children)
{
    if (!children.empty() && isTextRun(children.front())) {
        const QString text = children.front()->content().value_or(QString()).toLower();
        for (const QString& tag : {QStringLiteral("[fit]"), QStringLiteral("[.fit]")})
            if (text.startsWith(tag))
                return {SlideElement::headerWithLevel(level, newChildrenByTransformingChildren(children, tag), true)};
    }
    return {SlideElement::headerWithLevel(level, children, false)};
}

// Removes the marker by length alone, so the caller must have checked that the first child starts
// with it. "[fit] Big title" loses five characters and then the space, leaving "Big title".
SlideElements newChildrenByTransformingChildren(const SlideElements& children, const QString& tag)
{
    if (children.empty())
        return {};
    SlideElements result;
    const QString first = children.front()->content().value_or(QString());
    // When nothing but the marker and blanks is there, the run is left out, so that a header like
    // "[fit]" followed by emphasis does not begin with an empty text.
    if (first.size() > tag.size()) {
        const QString rest = trimmedLeading(first.mid(tag.size()), isSpaceOrTab);
        if (!rest.isEmpty())
            result.push_back(SlideElement::textWithString(rest));
    }
    result.insert(result.end(), children.begin() + 1, children.end());
    return result;
}

// Matches a text run whose last line begins with a dash, either "--" or an en or em dash, after
// optional white space. For "Be brief", U+2028, "-- The Editor" the prefix is "Be brief" and the
// suffix " The Editor", still with its leading space. A dash in the middle of a line does not
// match, nor does a dash with nothing after it. The outputs are written only on a match, and
// either pointer may be null.
bool elementHasAuthorSeparator(const SlideElement& element, std::optional<QString>* prefix, QString* suffix)
{
    if (element.type() != SlideElementTypeText)
        return false;
    // "." and "$" keep their meaning for line ends of every kind (the text
    // runs hold soft line ends as U+2028): any character but a line end, and
    // the end of the text, optionally after one final line end.
    static const QRegularExpression pattern(QStringLiteral(
                                                "^(?:((?:[^\\n\\x{0B}\\f\\r\\x{85}\\x{2028}\\x{2029}]|\\x{2028})+)\\x{2028}+)?"
                                                "[\\t\\n\\f\\r\\p{Z}]*(--|\\x{2013}|\\x{2014})"
                                                "([^\\n\\x{0B}\\f\\r\\x{85}\\x{2028}\\x{2029}]+?)"
                                                "(?=(?:\\r\\n|[\\n\\x{0B}\\f\\r\\x{85}\\x{2028}\\x{2029}])?\\z)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(element.content().value_or(QString()));
    if (!match.hasMatch())
        return false;
    // A start of -1 means the prefix group took no part, which is reported as no prefix.
    if (prefix)
        *prefix = match.capturedStart(1) >= 0 ? std::optional<QString>(match.captured(1)) : std::nullopt;
    if (suffix)
        *suffix = match.captured(3);
    return true;
}

// Splits an author line off a quote, looking only in the last child and only when that is a
// paragraph with content; otherwise the children stay as they are.
SlideElements quoteElementsWithChildren(const SlideElements& children)
{
    if (children.empty() || children.back()->type() != SlideElementTypeParagraph || !children.back()->children()
        || children.back()->children()->empty())
        return {SlideElement::quoteWithChildren(children)};
    const SlideElements& lines = *children.back()->children();
    // Each run is tested by itself and the first match wins. The runs before it remain quote text,
    // and those after it, such as an emphasised word in the name, belong to the author.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::optional<QString> prefix;
        QString author;
        if (!elementHasAuthorSeparator(*lines[i], &prefix, &author))
            continue;
        SlideElements authorChildren{SlideElement::textWithString(trimmedLeading(author, isWhitespaceOrLineEnd))};
        authorChildren.insert(authorChildren.end(), lines.begin() + i + 1, lines.end());
        SlideElements before(lines.begin(), lines.begin() + i);
        if (prefix && !prefix->isEmpty())
            before.push_back(SlideElement::textWithString(*prefix));
        SlideElements quote(children.begin(), children.end() - 1);
        // When the author line was the whole paragraph, nothing is left in front of it and no
        // empty paragraph is added.
        if (!before.empty())
            quote.push_back(SlideElement::paragraphWithChildren(std::move(before)));
        quote.push_back(SlideElement::quoteAuthorWithChildren(std::move(authorChildren)));
        return {SlideElement::quoteWithChildren(std::move(quote))};
    }
    return {SlideElement::quoteWithChildren(children)};
}

// The children are used for superscript and subscript only. A tag not handled here gives no
// elements, and neither does an "a" tag without a non-empty id.
SlideElements htmlTagElementsWithChildren(const MarkdownElement& element, const SlideElements& children)
{
    const QString name = element.stringAttribute(MarkdownElementTagNameKey).value_or(QString());
    if (name == QLatin1String("br"))
        return {SlideElement::lineBreak()};
    if (name == QLatin1String("sup"))
        return {SlideElement::superscriptWithChildren(children)};
    if (name == QLatin1String("sub"))
        return {SlideElement::subscriptWithChildren(children)};
    if (name == QLatin1String("a")) {
        if (element.attributes()) {
            const auto it = element.attributes()->constFind(MarkdownElementTagAttributesKey);
            // The attribute value is a variant, so its type is checked before the tag's attributes
            // are read; any other type is treated like a missing id.
            if (it != element.attributes()->constEnd())
                if (const auto* tagAttributes = std::get_if<HTMLTagAttributes>(&*it)) {
                    const QString id = tagAttributes->value(QStringLiteral("id"));
                    if (!id.isEmpty())
                        return {SlideElement::anchorWithName(id)};
                }
        }
    }
    return {};
}

} // namespace sm::MarkdownElementTransform

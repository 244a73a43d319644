/*
 * Creates the const elements of a Markdown tree and compares, hashes and prints them. The static
 * factories choose the type and where each argument goes (content, attributes or children) and
 * pass it to make(), which allocates from the current arena or the heap. The constructor stores
 * absent parts as empty values and notes in m_presence which were given; comparison relies on that
 * note. Finished elements are const, so trees can share them: tableWithHeader() makes new header
 * cells but reuses the body rows.
 */
#include "markdown/MarkdownElement.h"

#include "markdown/MarkdownElementArena.h"

#include "SlidemillLib/Collections.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace sm {

namespace {

// Indexed by the numeric value of the type, so the order must match the enumeration: position 0 is
// "Text", 8 is "Image".
constexpr std::array<const char*, 32> typeNames = {
    "Text", "Paragraph", "Header1", "Header2", "Header3", "Header4", "Header5", "Header6",
    "Image", "Emphasis", "Strong", "Strikethrough", "List", "OrderedListItem", "UnorderedListItem", "Link",
    "InlineCode", "CodeBlock", "HorizontalRule", "Emoji", "Quote", "HTMLTag", "HTMLBlock", "Metadata",
    "Footnote", "Math", "Table", "TableHeaderCell", "TableRow", "TableCell", "Command", "CommandWithValue",
};

// Forwards each part as given, so that a moved part is moved once into
// the element rather than once more into a parameter on the way.
template <class Content, class Attributes, class Children>
MarkdownElementPtr make(MarkdownElementType type, Content&& content, Attributes&& attributes, Children&& children,
                        std::uint64_t position = MarkdownElementNoPosition)
{
    // With a current arena, the element and its reference count are allocated there through the
    // allocator; otherwise they come from the heap. Callers get the same pointer type either way.
    if (MarkdownElementArena* arena = MarkdownElementArena::current())
        return std::allocate_shared<const MarkdownElement>(
            MarkdownElementArenaAllocator<MarkdownElement>(arena), type, std::forward<Content>(content),
            std::forward<Attributes>(attributes), std::forward<Children>(children), position);
    return std::make_shared<const MarkdownElement>(type, std::forward<Content>(content),
                                                   std::forward<Attributes>(attributes),
                                                   std::forward<Children>(children), position);
}

MarkdownAttributes single(const QString& key, MarkdownAttributeValue value)
{
    MarkdownAttributes attributes;
    attributes.insert(key, std::move(value));
    return attributes;
}

// The one attribute, or none when its value is absent.
std::optional<MarkdownAttributes> singleIfPresent(const QString& key, const std::optional<QString>& value)
{
    if (!value)
        return std::nullopt;
    return single(key, *value);
}

bool isDash(QChar c) { return c == QChar(0x2D) || c == QChar(0x2013) || c == QChar(0x2014); }

QString describe(const MarkdownAttributeValue& value)
{
    if (const auto* s = std::get_if<QString>(&value))
        return *s;
    if (const auto* n = std::get_if<std::int64_t>(&value))
        return QString::number(*n);
    QStringList pairs;
    // The remaining alternative of the variant. std::get throws for any other, so a new
    // alternative needs its own branch above.
    const auto& map = std::get<HTMLTagAttributes>(value);
    for (auto it = map.begin(); it != map.end(); ++it)
        pairs << it.key() + QStringLiteral(" = ") + it.value();
    return QStringLiteral("{") + pairs.join(QStringLiteral("; ")) + QStringLiteral("}");
}

} // namespace

QString markdownElementTypeName(MarkdownElementType type)
{
    if (type < 0 || type >= std::int64_t(typeNames.size()))
        return QStringLiteral("Unknown");
    return QString::fromLatin1(typeNames[std::size_t(type)]);
}

Hash hashValue(const HTMLTagAttributes& attributes)
{
    Hash h = 0;
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        h = combineHash(h, hashMembers(it.key(), it.value()));
    return h;
}

Hash hashValue(const MarkdownAttributeValue& value)
{
    // Picks the overload for the alternative held, so a tag's attribute map goes to the
    // hashValue() for such maps above.
    return std::visit([](const auto& v) { return hashValue(v); }, value);
}

Hash hashValue(const MarkdownAttributes& attributes)
{
    // An empty map gives 0, the same as an absent one in MarkdownElement::hash(); operator== still
    // tells the two apart by m_presence.
    Hash h = 0;
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        h = combineHash(h, combineHash(hashValue(it.key()), hashValue(it.value())));
    return h;
}

bool sameElements(const MarkdownElementList& a, const MarkdownElementList& b) { return sameValues(a, b); }

// Packs the small fields and moves the given parts in. An absent part leaves its member empty, and
// m_presence alone records whether it was given, so an empty string and no string stay different.
// A position above storedNoPosition is cut down to it, and only the low 8 bits of the type are
// kept, which limits types to 0 to 255.
MarkdownElement::MarkdownElement(MarkdownElementType type, std::optional<QString> content,
                                 std::optional<MarkdownAttributes> attributes,
                                 std::optional<MarkdownElementList> children, std::uint64_t startPosition)
    : m_startPosition(std::min(startPosition, storedNoPosition))
    , m_type(std::uint64_t(type) & 0xFF)
    , m_presence((content ? HasContent : 0) | (attributes ? HasAttributes : 0) | (children ? HasChildren : 0))
{
    if (content)
        m_content = std::move(*content);
    if (attributes)
        m_attributes = std::move(*attributes);
    if (children)
        m_children = std::move(*children);
}

std::optional<QString> MarkdownElement::stringAttribute(const QString& key) const
{
    const auto it = m_attributes.constFind(key);
    if (it == m_attributes.constEnd())
        return std::nullopt;
    // A value of another kind counts as absent: asking for a table cell's alignment here gives
    // nothing, as it is stored as an integer.
    if (const auto* s = std::get_if<QString>(&*it))
        return *s;
    return std::nullopt;
}

std::optional<std::int64_t> MarkdownElement::integerAttribute(const QString& key) const
{
    const auto it = m_attributes.constFind(key);
    if (it == m_attributes.constEnd())
        return std::nullopt;
    if (const auto* n = std::get_if<std::int64_t>(&*it))
        return *n;
    return std::nullopt;
}

// Level n stands at index n - 1. The list is built on the first call and shared afterwards.
const std::vector<MarkdownElementType>& MarkdownElement::headerLevels()
{
    static const std::vector<MarkdownElementType> levels = {
        MarkdownElementTypeHeader1, MarkdownElementTypeHeader2, MarkdownElementTypeHeader3,
        MarkdownElementTypeHeader4, MarkdownElementTypeHeader5, MarkdownElementTypeHeader6,
    };
    return levels;
}

// True for a rule element and also for an element of another type whose only child is a text of
// nothing but dashes, such as a paragraph holding "---". "- -" does not count because of its
// space.
bool MarkdownElement::isHorizontalRule() const
{
    if (type() == MarkdownElementTypeHorizontalRule)
        return true;
    const auto kids = children();
    if (!kids || kids->size() != 1)
        return false;
    const MarkdownElementPtr& child = kids->front();
    if (!child || child->type() != MarkdownElementTypeText)
        return false;
    // Text without content counts as a rule, and so does an empty string, for which all_of below
    // is true.
    if (!child->content())
        return true;
    // Trimming dashes from both ends leaves nothing exactly when every
    // character is a dash.
    const QString& text = *child->content();
    return std::all_of(text.begin(), text.end(), isDash);
}

bool MarkdownElement::operator==(const MarkdownElement& other) const
{
    if (this == &other)
        return true;
    // Compares the small fields first, before the parts that may hold whole subtrees. m_presence
    // must be compared because an absent part and a given empty one are stored alike.
    if (m_type != other.m_type || m_presence != other.m_presence || m_startPosition != other.m_startPosition)
        return false;
    // An absent part is stored empty, so absent parts compare equal here.
    return sameElements(m_children, other.m_children) && m_content == other.m_content
           && m_attributes == other.m_attributes;
}

Hash MarkdownElement::hash() const
{
    // Mixes in the same five parts that operator== compares; an absent part goes in as 0.
    Hash h = Hash(type());
    h = combineHash(h, children() ? sm::hashValue(m_children) : 0);
    h = combineHash(h, content() ? sm::hashValue(m_content) : 0);
    h = combineHash(h, attributes() ? sm::hashValue(m_attributes) : 0);
    return combineHash(h, startPosition());
}

QString MarkdownElement::description() const
{
    QString children = QStringLiteral("(null)");
    if (this->children()) {
        QStringList parts;
        for (const auto& child : m_children)
            parts << (child ? child->description() : QStringLiteral("(null)"));
        children = QStringLiteral("(") + parts.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    QString attributes = QStringLiteral("(null)");
    if (this->attributes()) {
        QStringList pairs;
        for (auto it = m_attributes.begin(); it != m_attributes.end(); ++it)
            pairs << it.key() + QStringLiteral(" = ") + describe(it.value());
        attributes = QStringLiteral("{") + pairs.join(QStringLiteral("; ")) + QStringLiteral("}");
    }
    return QStringLiteral("<MarkdownElement: self.type=%1, self.children=%2, self.content=%3, "
                          "self.attributes=%4, self.startPosition=%5>")
        .arg(qint64(type()))
        .arg(children, content().value_or(QStringLiteral("(null)")), attributes)
        .arg(startPosition());
}

MarkdownElementPtr MarkdownElement::textWithString(std::optional<QString> string)
{
    return make(MarkdownElementTypeText, std::move(string), std::nullopt, std::nullopt);
}

MarkdownElementPtr MarkdownElement::paragraphWithChildren(std::optional<MarkdownElementList> children,
                                                          std::uint64_t position)
{
    return make(MarkdownElementTypeParagraph, std::nullopt, std::nullopt, std::move(children), position);
}

MarkdownElementPtr MarkdownElement::headerWithChildren(std::optional<MarkdownElementList> children, int level)
{
    // Debug builds stop on a wrong level; with asserts off it is clamped, so 0 becomes header 1
    // and 9 becomes header 6.
    Q_ASSERT(level >= 1 && level <= 6);
    // Relies on the six header types being consecutive: level 3 gives Header1 + 3 - 1, which is
    // Header3.
    const auto type = MarkdownElementType(MarkdownElementTypeHeader1 + std::clamp(level, 1, 6) - 1);
    return make(type, std::nullopt, std::nullopt, std::move(children));
}

MarkdownElementPtr MarkdownElement::imageWithPath(std::optional<QString> path, std::optional<QString> altText)
{
    // Both keys are stored even when a value is absent, so stringAttribute() then gives an empty
    // string for them rather than nothing.
    MarkdownAttributes attributes;
    attributes.insert(MarkdownElementPathKey, path.value_or(QString()));
    attributes.insert(MarkdownElementAltTextKey, altText.value_or(QString()));
    return make(MarkdownElementTypeImage, std::nullopt, std::move(attributes), std::nullopt);
}

MarkdownElementPtr MarkdownElement::emphasisWithChildren(std::optional<MarkdownElementList> children)
{
    return make(MarkdownElementTypeEmphasis, std::nullopt, std::nullopt, std::move(children));
}

MarkdownElementPtr MarkdownElement::strongWithChildren(std::optional<MarkdownElementList> children)
{
    return make(MarkdownElementTypeStrong, std::nullopt, std::nullopt, std::move(children));
}

MarkdownElementPtr MarkdownElement::strikethroughWithChildren(std::optional<MarkdownElementList> children)
{
    return make(MarkdownElementTypeStrikethrough, std::nullopt, std::nullopt, std::move(children));
}

MarkdownElementPtr MarkdownElement::listWithChildren(std::optional<MarkdownElementList> items)
{
    return make(MarkdownElementTypeList, std::nullopt, std::nullopt, std::move(items));
}

MarkdownElementPtr MarkdownElement::listItemWithChildren(std::optional<MarkdownElementList> children, bool ordered)
{
    return make(ordered ? MarkdownElementTypeOrderedListItem : MarkdownElementTypeUnorderedListItem,
                std::nullopt, std::nullopt, std::move(children));
}

MarkdownElementPtr MarkdownElement::linkWithChildren(std::optional<MarkdownElementList> children,
                                                     std::optional<QString> path, std::optional<QString> title)
{
    // Without a path the link has no attributes at all, unlike an image, which then holds an empty
    // path. The title is kept as the element's content.
    auto attributes = singleIfPresent(MarkdownElementPathKey, path);
    return make(MarkdownElementTypeLink, std::move(title), std::move(attributes), std::move(children));
}

MarkdownElementPtr MarkdownElement::inlineCodeWithString(std::optional<QString> code)
{
    return make(MarkdownElementTypeInlineCode, std::move(code), std::nullopt, std::nullopt);
}

MarkdownElementPtr MarkdownElement::codeBlockWithString(std::optional<QString> code, std::optional<QString> language)
{
    auto attributes = singleIfPresent(MarkdownElementCodeLanguageKey, language);
    return make(MarkdownElementTypeCodeBlock, std::move(code), std::move(attributes), std::nullopt);
}

MarkdownElementPtr MarkdownElement::horizontalRuleWithPosition(std::uint64_t position)
{
    return make(MarkdownElementTypeHorizontalRule, std::nullopt, std::nullopt, std::nullopt, position);
}

MarkdownElementPtr MarkdownElement::emojiWithName(std::optional<QString> name)
{
    return make(MarkdownElementTypeEmoji, std::move(name), std::nullopt, std::nullopt);
}

MarkdownElementPtr MarkdownElement::quoteWithChildren(std::optional<MarkdownElementList> children)
{
    return make(MarkdownElementTypeQuote, std::nullopt, std::nullopt, std::move(children));
}

MarkdownElementPtr MarkdownElement::htmlTagWithChildren(std::optional<MarkdownElementList> children,
                                                        std::optional<QString> name,
                                                        std::optional<HTMLTagAttributes> attributes,
                                                        std::optional<QString> content)
{
    // Name and attributes are stored even when absent, as empty values. The tag's own attribute
    // map sits nested under a single key, so its names cannot clash with the element's keys.
    MarkdownAttributes tagAttributes;
    tagAttributes.insert(MarkdownElementTagNameKey, name.value_or(QString()));
    tagAttributes.insert(MarkdownElementTagAttributesKey, attributes.value_or(HTMLTagAttributes()));
    return make(MarkdownElementTypeHTMLTag, std::move(content), std::move(tagAttributes), std::move(children));
}

MarkdownElementPtr MarkdownElement::htmlBlockWithContent(std::optional<QString> content)
{
    return make(MarkdownElementTypeHTMLBlock, std::move(content), std::nullopt, std::nullopt);
}

// The key becomes an attribute and the value the content, so either can be absent on its own.
MarkdownElementPtr MarkdownElement::metadataWithKey(std::optional<QString> key, std::optional<QString> value)
{
    auto attributes = singleIfPresent(MarkdownElementMetadataKey, key);
    return make(MarkdownElementTypeMetadata, std::move(value), std::move(attributes), std::nullopt);
}

MarkdownElementPtr MarkdownElement::footnoteWithChildren(std::optional<MarkdownElementList> children,
                                                         std::optional<QString> referenceName)
{
    return make(MarkdownElementTypeFootnote, std::move(referenceName), std::nullopt, std::move(children));
}

MarkdownElementPtr MarkdownElement::mathWithContent(std::optional<QString> formula)
{
    return make(MarkdownElementTypeMath, std::move(formula), std::nullopt, std::nullopt);
}

// Builds one table element whose first row, when there is a header, holds header cells and whose
// other rows are the given ones. For a header row with cells A and B and two body rows, the table
// gets three children, the first with two TableHeaderCell elements.
MarkdownElementPtr MarkdownElement::tableWithHeader(const std::optional<MarkdownElementList>& header,
                                                    const std::optional<MarkdownElementList>& rows)
{
    MarkdownElementList tableRows;
    // Only the first header element is looked at; an empty list, a null pointer or an element that
    // is not a row leaves the table without a header row.
    const MarkdownElementPtr headerRow = header && !header->empty() ? header->front() : nullptr;
    if (headerRow && headerRow->type() == MarkdownElementTypeTableRow) {
        // Stays absent when the row has no child list, so that absent and empty remain distinct in
        // the new row.
        std::optional<MarkdownElementList> headerCells;
        if (const auto& cells = headerRow->children()) {
            headerCells.emplace();
            headerCells->reserve(cells->size());
            // Elements are const and may be shared, so a cell's type cannot be changed in place.
            // Each cell is made anew with its content, attributes, children and position. A cell
            // must not be null here, as it is read without a check.
            for (const auto& cell : *cells)
                headerCells->push_back(make(MarkdownElementTypeTableHeaderCell, cell->content(),
                                            cell->attributes(), cell->children(), cell->startPosition()));
        }
        // The new header row gets no position, while its cells keep theirs.
        tableRows.push_back(make(MarkdownElementTypeTableRow, std::nullopt, std::nullopt, std::move(headerCells)));
    }
    if (rows)
        tableRows.insert(tableRows.end(), rows->begin(), rows->end());
    // The child list is given even when no row was added, so an empty table has an empty list
    // rather than none.
    return make(MarkdownElementTypeTable, std::nullopt, std::nullopt, std::move(tableRows));
}

MarkdownElementPtr MarkdownElement::tableRowWithChildren(std::optional<MarkdownElementList> cells)
{
    return make(MarkdownElementTypeTableRow, std::nullopt, std::nullopt, std::move(cells));
}

MarkdownElementPtr MarkdownElement::tableCellWithChildren(std::optional<MarkdownElementList> children,
                                                          std::int64_t alignment)
{
    // Tables repeat the same few alignments in every cell: those share one
    // map each instead of allocating their own.
    static const std::array<MarkdownAttributes, 3> common = {
        single(MarkdownElementAlignmentKey, std::int64_t(0)),
        single(MarkdownElementAlignmentKey, std::int64_t(1)),
        single(MarkdownElementAlignmentKey, std::int64_t(2)),
    };
    // Alignment 1 takes the ready map common[1]; a value outside 0 to 2, such as 5, gets its own
    // map and is kept as it is.
    MarkdownAttributes attributes = alignment >= 0 && alignment < std::int64_t(common.size())
                                        ? common[std::size_t(alignment)]
                                        : single(MarkdownElementAlignmentKey, alignment);
    return make(MarkdownElementTypeTableCell, std::nullopt, std::move(attributes), std::move(children));
}

// Commands get position 0 rather than MarkdownElementNoPosition. As operator== compares positions,
// two such commands with the same key are equal wherever they were written.
MarkdownElementPtr MarkdownElement::commandElementWithKey(const QString& key)
{
    return make(MarkdownElementTypeCommand, std::nullopt, single(MarkdownElementCommandKey, key), std::nullopt, 0);
}

MarkdownElementPtr MarkdownElement::commandElementWithKey(const QString& key, const QString& value)
{
    std::optional<QString> content;
    // An empty value is stored as no content, but the type stays CommandWithValue, so the result
    // still differs from a command made without a value.
    if (!value.isEmpty())
        content = value;
    return make(MarkdownElementTypeCommandWithValue, std::move(content), single(MarkdownElementCommandKey, key),
                std::nullopt, 0);
}

// The value is a list of elements here. The list is stored even when empty, and the content is
// absent.
MarkdownElementPtr MarkdownElement::commandElementWithKey(const QString& key, MarkdownElementList children)
{
    return make(MarkdownElementTypeCommandWithValue, std::nullopt, single(MarkdownElementCommandKey, key),
                std::move(children), 0);
}

} // namespace sm

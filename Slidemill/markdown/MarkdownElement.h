#pragma once
// One node of the tree the Markdown parser makes of a presentation. Elements
// are immutable and shared: a parse hands out std::shared_ptr<const
// MarkdownElement>, and the slide model keeps and compares them.

#include "SlidemillLib/Hash.h"
#include "SlidemillLib/OptionalReference.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace sm {

enum MarkdownElementType : std::int64_t {
    MarkdownElementTypeText = 0,
    MarkdownElementTypeParagraph = 1,
    MarkdownElementTypeHeader1 = 2,
    MarkdownElementTypeHeader2 = 3,
    MarkdownElementTypeHeader3 = 4,
    MarkdownElementTypeHeader4 = 5,
    MarkdownElementTypeHeader5 = 6,
    MarkdownElementTypeHeader6 = 7,
    MarkdownElementTypeImage = 8,
    MarkdownElementTypeEmphasis = 9,
    MarkdownElementTypeStrong = 10,
    MarkdownElementTypeStrikethrough = 11,
    MarkdownElementTypeList = 12,
    MarkdownElementTypeOrderedListItem = 13,
    MarkdownElementTypeUnorderedListItem = 14,
    MarkdownElementTypeLink = 15,
    MarkdownElementTypeInlineCode = 16,
    MarkdownElementTypeCodeBlock = 17,
    MarkdownElementTypeHorizontalRule = 18,
    MarkdownElementTypeEmoji = 19,
    MarkdownElementTypeQuote = 20,
    MarkdownElementTypeHTMLTag = 21,
    MarkdownElementTypeHTMLBlock = 22,
    MarkdownElementTypeMetadata = 23,
    MarkdownElementTypeFootnote = 24,
    MarkdownElementTypeMath = 25,
    MarkdownElementTypeTable = 26,
    MarkdownElementTypeTableHeaderCell = 27,
    MarkdownElementTypeTableRow = 28,
    MarkdownElementTypeTableCell = 29,
    MarkdownElementTypeCommand = 30,
    MarkdownElementTypeCommandWithValue = 31,
};

// The name of a type without its "MarkdownElementType" prefix ("Header2",
// "HTMLTag"); "Unknown" for a code outside 0 to 31.
QString markdownElementTypeName(MarkdownElementType type);

// The position of every element that is neither a paragraph, a horizontal
// rule nor a command.
inline constexpr std::uint64_t MarkdownElementNoPosition = 0x7FFFFFFFFFFFFFFFull;

// Attribute keys.
inline const QString MarkdownElementPathKey = QStringLiteral("path");
inline const QString MarkdownElementAltTextKey = QStringLiteral("altText");
inline const QString MarkdownElementCodeLanguageKey = QStringLiteral("codeLanguage");
inline const QString MarkdownElementTagNameKey = QStringLiteral("tagName");
inline const QString MarkdownElementTagAttributesKey = QStringLiteral("tagAttributes");
inline const QString MarkdownElementMetadataKey = QStringLiteral("metadataKey");
inline const QString MarkdownElementAlignmentKey = QStringLiteral("alignmentKey");
inline const QString MarkdownElementCommandKey = QStringLiteral("MarkdownElementCommandKey");

// The attributes of an HTML tag: lower-case name to value.
using HTMLTagAttributes = QMap<QString, QString>;
// An attribute holds a string (paths, names, keys), a signed integer (table
// alignment) or the attributes of an HTML tag.
using MarkdownAttributeValue = std::variant<QString, std::int64_t, HTMLTagAttributes>;
// Ordered by key, so equal dictionaries hash and print alike.
using MarkdownAttributes = QMap<QString, MarkdownAttributeValue>;

Hash hashValue(const HTMLTagAttributes& attributes);
Hash hashValue(const MarkdownAttributeValue& value);
Hash hashValue(const MarkdownAttributes& attributes);

class MarkdownElement;
using MarkdownElementPtr = std::shared_ptr<const MarkdownElement>;
using MarkdownElementList = std::vector<MarkdownElementPtr>;

class MarkdownElement {
public:
    // Stores the five values unchanged; the factories below are the usual
    // way to make an element.
    MarkdownElement(MarkdownElementType type, std::optional<QString> content,
                    std::optional<MarkdownAttributes> attributes,
                    std::optional<MarkdownElementList> children, std::uint64_t startPosition);

    MarkdownElementType type() const { return MarkdownElementType(m_type); }
    OptionalReference<QString> content() const { return present(HasContent, m_content); }
    OptionalReference<MarkdownAttributes> attributes() const { return present(HasAttributes, m_attributes); }
    OptionalReference<MarkdownElementList> children() const { return present(HasChildren, m_children); }
    std::uint64_t startPosition() const
    {
        return m_startPosition == storedNoPosition ? MarkdownElementNoPosition : m_startPosition;
    }
    bool hasPosition() const { return m_startPosition != storedNoPosition; }

    // The string stored under the key, or nothing (also when the value there
    // is not a string).
    std::optional<QString> stringAttribute(const QString& key) const;
    std::optional<std::int64_t> integerAttribute(const QString& key) const;
    // The command's key as typed, or nothing for other elements.
    std::optional<QString> commandKey() const { return stringAttribute(MarkdownElementCommandKey); }

    // The type of a header of level n is at index n - 1.
    static const std::vector<MarkdownElementType>& headerLevels();

    // The slide separator: a rule, or an element whose one child is a text
    // made only of dashes (hyphen, en dash, em dash).
    bool isHorizontalRule() const;

    bool operator==(const MarkdownElement& other) const;
    Hash hash() const;
    // "<MarkdownElement: self.type=…, self.children=…, …>" for logs.
    QString description() const;

    // Factories, one per kind of element.
    static MarkdownElementPtr textWithString(std::optional<QString> string);
    static MarkdownElementPtr paragraphWithChildren(std::optional<MarkdownElementList> children, std::uint64_t position);
    // level 1 to 6
    static MarkdownElementPtr headerWithChildren(std::optional<MarkdownElementList> children, int level);
    static MarkdownElementPtr imageWithPath(std::optional<QString> path, std::optional<QString> altText);
    static MarkdownElementPtr emphasisWithChildren(std::optional<MarkdownElementList> children);
    static MarkdownElementPtr strongWithChildren(std::optional<MarkdownElementList> children);
    static MarkdownElementPtr strikethroughWithChildren(std::optional<MarkdownElementList> children);
    static MarkdownElementPtr listWithChildren(std::optional<MarkdownElementList> items);
    static MarkdownElementPtr listItemWithChildren(std::optional<MarkdownElementList> children, bool ordered);
    static MarkdownElementPtr linkWithChildren(std::optional<MarkdownElementList> children,
                                               std::optional<QString> path, std::optional<QString> title);
    static MarkdownElementPtr inlineCodeWithString(std::optional<QString> code);
    static MarkdownElementPtr codeBlockWithString(std::optional<QString> code, std::optional<QString> language);
    static MarkdownElementPtr horizontalRuleWithPosition(std::uint64_t position);
    static MarkdownElementPtr emojiWithName(std::optional<QString> name);
    static MarkdownElementPtr quoteWithChildren(std::optional<MarkdownElementList> children);
    static MarkdownElementPtr htmlTagWithChildren(std::optional<MarkdownElementList> children,
                                                  std::optional<QString> name,
                                                  std::optional<HTMLTagAttributes> attributes,
                                                  std::optional<QString> content);
    static MarkdownElementPtr htmlBlockWithContent(std::optional<QString> content);
    static MarkdownElementPtr metadataWithKey(std::optional<QString> key, std::optional<QString> value);
    static MarkdownElementPtr footnoteWithChildren(std::optional<MarkdownElementList> children,
                                                   std::optional<QString> referenceName);
    static MarkdownElementPtr mathWithContent(std::optional<QString> formula);
    // The first header row (its cells turned into header cells) goes before
    // the body rows; further header rows are ignored.
    static MarkdownElementPtr tableWithHeader(const std::optional<MarkdownElementList>& header,
                                              const std::optional<MarkdownElementList>& rows);
    static MarkdownElementPtr tableRowWithChildren(std::optional<MarkdownElementList> cells);
    // alignment: 0 left or unspecified, 1 right, 2 centre
    static MarkdownElementPtr tableCellWithChildren(std::optional<MarkdownElementList> children, std::int64_t alignment);
    static MarkdownElementPtr commandElementWithKey(const QString& key);
    // An empty value gives a command without content.
    static MarkdownElementPtr commandElementWithKey(const QString& key, const QString& value);
    // A value that was itself parsed as Markdown.
    static MarkdownElementPtr commandElementWithKey(const QString& key, MarkdownElementList children);

private:
    enum Presence : std::uint8_t { HasContent = 1,
                                   HasAttributes = 2,
                                   HasChildren = 4 };
    // Positions are byte offsets into one text; 48 bits leave room for any
    // file, and the all-ones value stands for "no position".
    static constexpr std::uint64_t storedNoPosition = (std::uint64_t(1) << 48) - 1;

    template <class T>
    OptionalReference<T> present(Presence part, const T& value) const
    {
        return (m_presence & part) ? OptionalReference<T>(&value) : OptionalReference<T>();
    }

    // A large deck has hundreds of thousands of elements, so each absent part
    // costs a bit here rather than a padded flag beside every value.
    QString m_content;
    MarkdownElementList m_children;
    MarkdownAttributes m_attributes;
    std::uint64_t m_startPosition : 48;
    std::uint64_t m_type : 8;
    std::uint64_t m_presence : 8;
};

// Element lists compare element by element, by value.
bool sameElements(const MarkdownElementList& a, const MarkdownElementList& b);

} // namespace sm

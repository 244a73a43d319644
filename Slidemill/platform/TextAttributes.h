#pragma once
// What one run of an AttributedString carries: font, colours, paragraph
// style, lines, shadow, link, attachment and the other text attributes.
//
// Every key is optional ("absent" and "present with a default-looking value"
// differ, as they do in a dictionary): merging lays the present keys of one
// set over another and leaves the rest alone. TextAttributes is a plain value:
// copy it, change the copy, hand it back; a run inside an AttributedString is
// never changed in place.
//
// Equality is member by member; hash() is deterministic (h = h * 31 + member),
// except that the two identity-compared values (an attachment, an object
// context) contribute only their presence, since an address differs from run
// to run.

#include "SlidemillLib/Hash.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace sm {

// The font manager's trait mask, in the numbers themes write: 1 italic,
// 2 bold, ...
using FontTraits = unsigned;
namespace FontTrait {
inline constexpr FontTraits Italic = 0x1;
inline constexpr FontTraits Bold = 0x2;
inline constexpr FontTraits Unbold = 0x4;
inline constexpr FontTraits NonStandardCharacterSet = 0x8;
inline constexpr FontTraits Narrow = 0x10;
inline constexpr FontTraits Expanded = 0x20;
inline constexpr FontTraits Condensed = 0x40;
inline constexpr FontTraits SmallCaps = 0x80;
inline constexpr FontTraits Poster = 0x100;
inline constexpr FontTraits Compressed = 0x200;
inline constexpr FontTraits FixedPitch = 0x400;
inline constexpr FontTraits Unitalic = 0x1000000;
} // namespace FontTrait

// A font as text asks for it; the theme engine's FontManager resolves it to a
// face of the bundled fonts (and knows its metrics).
struct FontDescriptor {
    QString family;
    // The face's PostScript name when a particular face was chosen; empty
    // means "the face of the family that matches weight and traits".
    QString faceName;
    // The font manager's weight scale 0-15: 5 regular, 9 bold.
    int weight = 5;
    FontTraits traits = 0;
    double pointSize = 0.0;

    // The symbolic family of the program's interface font ("the system font"):
    // whoever resolves fonts maps it to the application's own font.
    static QString systemFontFamily();
    static FontDescriptor systemFont(double pointSize);

    FontDescriptor withPointSize(double size) const
    {
        FontDescriptor f = *this;
        f.pointSize = size;
        return f;
    }
    bool isBold() const { return (traits & FontTrait::Bold) != 0; }
    bool isItalic() const { return (traits & FontTrait::Italic) != 0; }

    bool operator==(const FontDescriptor&) const = default;
    Hash hash() const { return hashMembers(family, faceName, weight, traits, pointSize); }
};

// Paragraph alignment, in the codes themes write (0 left to 4 natural).
enum class TextAlignment : int { Left = 0, Right = 1, Center = 2, Justified = 3, Natural = 4 };

struct TextTab {
    TextAlignment alignment = TextAlignment::Left;
    double location = 0.0; // points from the line fragment's leading edge

    bool operator==(const TextTab&) const = default;
    Hash hash() const { return hashMembers(alignment, location); }
};

// A paragraph style. A default-constructed style is the default paragraph
// style: natural alignment, no indents or spacing, the natural line height,
// and twelve left tab stops every 28 points.
struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::Natural;
    double firstLineHeadIndent = 0.0;
    double headIndent = 0.0;
    // Positive: from the leading margin; zero or negative: from the trailing one.
    double tailIndent = 0.0;
    std::vector<TextTab> tabStops = defaultTabStops();
    // Spacing of the tab stops after the last explicit one; 0 means none.
    double defaultTabInterval = 0.0;
    // Above 0 multiplies the natural line height; 0 or less leaves it.
    double lineHeightMultiple = 0.0;
    // 0 means "no limit".
    double minimumLineHeight = 0.0;
    double maximumLineHeight = 0.0;
    // Extra space between the lines of one paragraph.
    double lineSpacing = 0.0;
    // Space after the paragraph, and before it.
    double paragraphSpacing = 0.0;
    double paragraphSpacingBefore = 0.0;

    static std::vector<TextTab> defaultTabStops();
    static const ParagraphStyle& defaultStyle();

    bool operator==(const ParagraphStyle&) const = default;
    Hash hash() const;
};

// Underline and strikethrough styles, in the codes themes write; the pattern
// and by-word bits are or-ed with a line style.
namespace UnderlineStyle {
inline constexpr int None = 0x00;
inline constexpr int Single = 0x01;
inline constexpr int Thick = 0x02;
inline constexpr int Double = 0x09;
inline constexpr int PatternDot = 0x0100;
inline constexpr int PatternDash = 0x0200;
inline constexpr int PatternDashDot = 0x0300;
inline constexpr int PatternDashDotDot = 0x0400;
inline constexpr int ByWord = 0x8000;
} // namespace UnderlineStyle

struct TextShadow {
    // y grows upwards, as themes write shadow offsets (negative = below).
    QPointF offset;
    double blurRadius = 0.0;
    // A shadow without a colour of its own: black at one third opacity.
    QColor color = QColor::fromRgbF(0.0f, 0.0f, 0.0f, 1.0f / 3.0f);

    bool operator==(const TextShadow&) const = default;
    Hash hash() const { return hashMembers(offset.x(), offset.y(), blurRadius, color); }
};

// An object shown in place of a character (the object replacement character
// U+FFFC): an image, a horizontal rule. The rendering layer subclasses it;
// here it is opaque, shared and compared by identity.
class TextAttachment {
public:
    virtual ~TextAttachment() = default;
    // The size of the cell the attachment takes in its line, in points.
    virtual QSizeF cellSize() const = 0;
    // Where the cell's origin sits relative to the baseline, y growing
    // upwards: (0, -10) puts the cell's bottom 10 points below the baseline.
    virtual QPointF cellBaselineOffset() const { return {}; }
};

// The program's own "context" key: a marker theme code puts on text and reads
// back. Either a name (compared as text) or an object (compared by identity).
class TextContext {
public:
    TextContext() = default;
    explicit TextContext(QString name) : m_name(std::move(name)) {}
    explicit TextContext(std::shared_ptr<const void> object) : m_object(std::move(object)) {}

    const QString& name() const { return m_name; }
    const std::shared_ptr<const void>& object() const { return m_object; }
    template <class T> std::shared_ptr<const T> objectAs() const { return std::static_pointer_cast<const T>(m_object); }
    bool isNull() const { return m_name.isNull() && !m_object; }

    bool operator==(const TextContext& other) const { return m_name == other.m_name && m_object == other.m_object; }
    Hash hash() const { return hashMembers(m_name, bool(m_object)); }

private:
    QString m_name;
    std::shared_ptr<const void> m_object;
};

// The keys, for code that works on one key at a time (removal, enumeration).
enum class TextAttributeKey {
    Font,
    ForegroundColor,
    BackgroundColor,
    ParagraphStyle,
    BaselineOffset,
    Kern,
    UnderlineStyle,
    UnderlineColor,
    UnderlineWidth,
    UnderlineOffset,
    StrikethroughStyle,
    StrikethroughColor,
    StrikethroughWidth,
    Shadow,
    Link,
    Attachment,
    LetterCase,
    Context,
    Hidden,
};

// X-macro over every key: X(Key, member). Keeps merge, equality, hash and
// the per-key operations in step with the member list.
#define SM_TEXT_ATTRIBUTE_KEYS(X)                                                                          \
    X(Font, font)                                                                                          \
    X(ForegroundColor, foregroundColor)                                                                    \
    X(BackgroundColor, backgroundColor)                                                                    \
    X(ParagraphStyle, paragraphStyle)                                                                      \
    X(BaselineOffset, baselineOffset)                                                                      \
    X(Kern, kern)                                                                                          \
    X(UnderlineStyle, underlineStyle)                                                                      \
    X(UnderlineColor, underlineColor)                                                                      \
    X(UnderlineWidth, underlineWidth)                                                                      \
    X(UnderlineOffset, underlineOffset)                                                                    \
    X(StrikethroughStyle, strikethroughStyle)                                                              \
    X(StrikethroughColor, strikethroughColor)                                                              \
    X(StrikethroughWidth, strikethroughWidth)                                                              \
    X(Shadow, shadow)                                                                                      \
    X(Link, link)                                                                                          \
    X(Attachment, attachment)                                                                              \
    X(LetterCase, letterCase)                                                                              \
    X(Context, context)                                                                                    \
    X(Hidden, hidden)

struct TextAttributes {
    std::optional<FontDescriptor> font;
    std::optional<QColor> foregroundColor;
    std::optional<QColor> backgroundColor;
    std::optional<ParagraphStyle> paragraphStyle;
    // Points, y up: positive raises the text.
    std::optional<double> baselineOffset;
    // Extra advance after each character, points.
    std::optional<double> kern;
    std::optional<int> underlineStyle;
    std::optional<QColor> underlineColor;
    // The program's own: the line's thickness and its distance below the
    // baseline, points (the renderer draws these lines itself).
    std::optional<double> underlineWidth;
    std::optional<double> underlineOffset;
    std::optional<int> strikethroughStyle;
    std::optional<QColor> strikethroughColor;
    std::optional<double> strikethroughWidth;
    std::optional<TextShadow> shadow;
    std::optional<QUrl> link;
    // Null when absent; compared by identity.
    std::shared_ptr<const TextAttachment> attachment;
    // The program's own: 1 shows the text upper-cased (current locale).
    std::optional<qint64> letterCase;
    std::optional<TextContext> context;
    // The program's own "hidden" (value 1): drawn as blank, space kept.
    std::optional<bool> hidden;

    // No key present.
    bool isEmpty() const;
    bool has(TextAttributeKey key) const;
    void remove(TextAttributeKey key);
    // True when both hold the same value under the key (both absent counts).
    bool sameValue(TextAttributeKey key, const TextAttributes& other) const;
    // The key's name, for debugging output ("font", "letterCase", ...).
    static QString keyName(TextAttributeKey key);
    static const std::vector<TextAttributeKey>& allKeys();

    // Lays the present keys of `over` on top of these (a dictionary's
    // addEntriesFromDictionary:).
    void merge(const TextAttributes& over);
    TextAttributes mergedWith(const TextAttributes& over) const
    {
        TextAttributes r = *this;
        r.merge(over);
        return r;
    }

    // The "hidden" key as the text system reads it.
    bool isHidden() const { return hidden.value_or(false); }

    bool operator==(const TextAttributes& other) const;
    bool operator!=(const TextAttributes& other) const { return !(*this == other); }
    Hash hash() const;
    // One line per present key, for test failures and debugging.
    QString debugDescription() const;
};

} // namespace sm

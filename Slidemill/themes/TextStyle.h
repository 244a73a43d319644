#pragma once
// How one kind of slide element looks as text.
//
// A style records only what it decides: every field it leaves open holds a
// sentinel ("unset"): the largest double, the largest integer, alignment 4
// (natural), 0 for the trait masks and the letter case, or no value. So styles
// can be made from sparse dictionaries, laid over one another, and applied
// over attributes that already carry a font and a paragraph style from an
// enclosing element: an unset field keeps what the enclosing text says.
//
// Dictionaries (TextStyleAttributes) map the field names below to values:
// numbers for the numeric fields; a QString, QColor, TextShadow or
// TextContext for the object fields. TextStyle::null() clears an object field
// ("this scheme has no such font"); the sentinel itself resets a numeric
// field to unset.

#include "platform/TextAttributes.h"
#include "SlidemillLib/Hash.h"

#include <QColor>
#include <QString>
#include <QVariantMap>

#include <limits>
#include <memory>
#include <optional>

namespace sm {

class FontManager;

using TextStyleAttributes = QVariantMap;

// The field names, which are also the dictionary keys. Six of them are text
// attributes of their own as well (TextAttributes' underlineWidth,
// underlineOffset, strikethroughWidth, strikethroughColor, letterCase,
// context).
namespace TextStyleKey {
inline const QString family = QStringLiteral("family");
inline const QString size = QStringLiteral("size");
inline const QString sizeFactor = QStringLiteral("sizeFactor");
inline const QString color = QStringLiteral("color");
inline const QString weight = QStringLiteral("weight");
inline const QString lineHeightMultiple = QStringLiteral("lineHeightMultiple");
inline const QString paragraphSpacing = QStringLiteral("paragraphSpacing");
inline const QString paragraphSpacingBefore = QStringLiteral("paragraphSpacingBefore");
inline const QString alignment = QStringLiteral("alignment");
inline const QString underlineStyle = QStringLiteral("underlineStyle");
inline const QString fontTrait = QStringLiteral("fontTrait");
inline const QString removeFontTrait = QStringLiteral("removeFontTrait");
inline const QString shadow = QStringLiteral("shadow");
inline const QString headIndent = QStringLiteral("headIndent");
inline const QString firstLineHeadIndent = QStringLiteral("firstLineHeadIndent");
inline const QString letterCase = QStringLiteral("letterCase");
inline const QString context = QStringLiteral("context");
inline const QString baselineOffset = QStringLiteral("baselineOffset");
inline const QString underlineWidth = QStringLiteral("underlineWidth");
inline const QString underlineOffset = QStringLiteral("underlineOffset");
inline const QString strikethroughWidth = QStringLiteral("strikethroughWidth");
inline const QString strikethroughColor = QStringLiteral("strikethroughColor");
} // namespace TextStyleKey

class TextStyle {
public:
    static constexpr double UnsetDouble = std::numeric_limits<double>::max();
    static constexpr qint64 UnsetInteger = std::numeric_limits<qint64>::max();
    static constexpr quint64 NaturalAlignment = 4;

    // The value that clears an object field in a dictionary.
    static QVariant null() { return QVariant::fromValue(nullptr); }

    virtual ~TextStyle() = default;

    // A new unset style updated with the dictionary.
    static TextStyle textStyleWithAttributes(const TextStyleAttributes& attributes);
    // Sets each named field. A key that names no field, or a value of the
    // wrong kind, is a programming error: logged, and the entry skipped.
    void updateTextStyleWithAttributes(const TextStyleAttributes& attributes);
    // A copy with the dictionary applied; this style is unchanged.
    TextStyle textStyleWithUpdatedAttributes(const TextStyleAttributes& attributes) const;
    // Layering: a copy in which every field that `updates` has set replaces
    // this style's, for family, size, color, fontTrait, removeFontTrait,
    // shadow, lineHeightMultiple, paragraphSpacing, paragraphSpacingBefore,
    // alignment, underlineStyle, weight, headIndent, firstLineHeadIndent,
    // letterCase and baselineOffset. sizeFactor, context and the underline
    // and strikethrough widths, offset and colour always stay this style's.
    TextStyle textStyleWithUpdates(const TextStyle& updates) const;

    // Lays this style over the attributes of the enclosing text (none: there
    // is no enclosing text) and answers the new attributes. With `override`
    // false (and attributes given) the style only adjusts the font: its size
    // factor and removed traits act, nothing else. Fonts come from `fonts`.
    TextAttributes updateAttributes(const std::optional<TextAttributes>& attributes, bool override) const;
    TextAttributes updateAttributes(const std::optional<TextAttributes>& attributes, bool override, const FontManager& fonts) const;
    // The line height multiple less the font's leading over its size, so that
    // the multiple scales the glyphs' height without the font's extra gap.
    double lineHeightMultipleAdjustedForLeadingOfFont(const std::optional<FontDescriptor>& font, const FontManager& fonts) const;

    // Equal only to a style of exactly the same class with equal fields.
    bool operator==(const TextStyle& other) const;
    Hash hash() const;
    // One line for logs: "<TextStyle: self.family=..., ...>".
    QString description() const;

    static bool isUnset(double value) { return value == UnsetDouble; }
    static bool isUnset(qint64 value) { return value == UnsetInteger; }

    std::optional<QString> family;
    double size = UnsetDouble;
    // Always in force: multiplies the size the style ends up with.
    double sizeFactor = 1.0;
    std::optional<QColor> color;
    // 0-15, the font manager's scale.
    qint64 weight = UnsetInteger;
    double lineHeightMultiple = UnsetDouble;
    double paragraphSpacing = UnsetDouble;
    double paragraphSpacingBefore = UnsetDouble;
    // 0 left, 1 right, 2 centre, 3 justified, 4 natural (unset).
    quint64 alignment = NaturalAlignment;
    qint64 underlineStyle = UnsetInteger;
    // Trait masks (1 italic, 2 bold) to add and to take away.
    quint64 fontTrait = 0;
    quint64 removeFontTrait = 0;
    std::optional<TextShadow> shadow;
    double headIndent = UnsetDouble;
    double firstLineHeadIndent = UnsetDouble;
    // 0 as written, 1 upper case.
    qint64 letterCase = 0;
    // A marker carried into the attributes, by which theme code recognises
    // which element styled a run.
    std::optional<TextContext> context;
    // A fraction of the enclosing font's size (0.4 raises by 40 %).
    double baselineOffset = UnsetDouble;
    double underlineWidth = UnsetDouble;
    double underlineOffset = UnsetDouble;
    double strikethroughWidth = UnsetDouble;
    std::optional<QColor> strikethroughColor;
};

// Stylesheets hand styles out shared; a style handed out is never changed.
using TextStylePtr = std::shared_ptr<const TextStyle>;

} // namespace sm

/*
 * Builds, layers, compares, hashes and prints text styles by expanding one macro list of fields.
 * Each expansion calls a helper by the same name for whichever field it meets, and C++ overloading
 * on the member's type picks the right version. Values enter through
 * updateTextStyleWithAttributes, whether they come from a caller's dictionary or from another
 * style. Layering is the one operation that names its fields by hand: it turns the set ones into a
 * dictionary and sends that through the same setter, so a field added to the macro list is not
 * layered until it is added there too.
 */
#include "themes/TextStyle.h"

#include "platform/Log.h"

#include <typeinfo>

namespace sm {

// Every field in declaration order with its kind: keeps the dictionary
// setter, equality, hashing and the description in step with the members.
#define SM_TEXT_STYLE_FIELDS(X)                                                                                        \
    X(family, Text)                                                                                                    \
    X(size, Double)                                                                                                    \
    X(sizeFactor, Double)                                                                                              \
    X(color, Color)                                                                                                    \
    X(weight, Signed)                                                                                                  \
    X(lineHeightMultiple, Double)                                                                                      \
    X(paragraphSpacing, Double)                                                                                        \
    X(paragraphSpacingBefore, Double)                                                                                  \
    X(alignment, Unsigned)                                                                                             \
    X(underlineStyle, Signed)                                                                                          \
    X(fontTrait, Unsigned)                                                                                             \
    X(removeFontTrait, Unsigned)                                                                                       \
    X(shadow, Shadow)                                                                                                  \
    X(headIndent, Double)                                                                                              \
    X(firstLineHeadIndent, Double)                                                                                     \
    X(letterCase, Signed)                                                                                              \
    X(context, Context)                                                                                                \
    X(baselineOffset, Double)                                                                                          \
    X(underlineWidth, Double)                                                                                          \
    X(underlineOffset, Double)                                                                                         \
    X(strikethroughWidth, Double)                                                                                      \
    X(strikethroughColor, Color)

namespace {

// An invalid QVariant counts as null just like TextStyle::null(), so an entry holding QVariant()
// also clears an object field.
bool isNullValue(const QVariant& value) { return !value.isValid() || value.metaType() == QMetaType::fromType<std::nullptr_t>(); }

// Checks the stored type instead of asking QVariant whether it can convert, because QVariant would
// also turn a string such as "12" into a number. Bool is accepted and sets 0 or 1.
bool isNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Setting one field from a dictionary value; false when the value does not fit.
bool setField(double& field, const QVariant& v)
{
    // Refusing comes before the assignment, so a value that does not fit leaves the field as it
    // was.
    if (!isNumber(v))
        return false;
    field = v.toDouble();
    return true;
}

bool setField(qint64& field, const QVariant& v)
{
    if (!isNumber(v))
        return false;
    // Floating values are cast, which drops the fraction: 2.7 becomes 2, where QVariant's own
    // conversion would round to 3. Integers take the other branch and never pass through a double,
    // so UnsetInteger arrives exactly.
    field = v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float ? qint64(v.toDouble()) : v.toLongLong();
    return true;
}

bool setField(quint64& field, const QVariant& v)
{
    if (!isNumber(v))
        return false;
    // The same split as for signed fields: 3.9 becomes 3, and integer types keep all their bits.
    field = v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float ? quint64(v.toDouble()) : v.toULongLong();
    return true;
}

// Shared by the object fields. Clearing with a null counts as success, so the caller logs nothing
// for it.
template <class T>
bool setObjectField(std::optional<T>& field, const QVariant& v)
{
    if (isNullValue(v)) {
        field.reset();
        return true;
    }
    // The type must match exactly. A colour given as the string "#ff0000" is refused for a QColor
    // field, although QVariant could convert it.
    if (v.metaType() != QMetaType::fromType<T>())
        return false;
    field = v.value<T>();
    return true;
}

// These overloads give the object fields the same function name as the numeric ones, which is what
// lets the field macro call setField without knowing the kind.
bool setField(std::optional<QString>& field, const QVariant& v) { return setObjectField(field, v); }
bool setField(std::optional<QColor>& field, const QVariant& v) { return setObjectField(field, v); }
bool setField(std::optional<TextShadow>& field, const QVariant& v) { return setObjectField(field, v); }
bool setField(std::optional<TextContext>& field, const QVariant& v)
{
    // A plain name is the common marker ("strong").
    if (v.metaType() == QMetaType::fromType<QString>()) {
        // An empty string takes this path as well and sets a context with an empty name; it does
        // not clear the field.
        field = TextContext(v.toString());
        return true;
    }
    return setObjectField(field, v);
}

// Hash contributions: integers their value, doubles and objects their hash.
Hash fieldHash(double v) { return hashValue(v); }
Hash fieldHash(qint64 v) { return Hash(v); }
Hash fieldHash(quint64 v) { return Hash(v); }
template <class T> Hash fieldHash(const std::optional<T>& v) { return hashValue(v); }

// The description's rendering of each kind.
QString describe(double v) { return QString::asprintf("%f", v); }
// Sentinels are printed as plain numbers: an unset integer shows as 9223372036854775807.
QString describe(qint64 v) { return QString::number(v); }
QString describe(quint64 v) { return QString::number(v); }
QString describe(const std::optional<QString>& v) { return v ? *v : QStringLiteral("(null)"); }
// The alpha comes first, so opaque red prints as "#ffff0000".
QString describe(const std::optional<QColor>& v) { return v ? v->name(QColor::HexArgb) : QStringLiteral("(null)"); }
QString describe(const std::optional<TextShadow>& v)
{
    // Offset (0, 2), blur 4 and opaque black print as "<shadow 0,2 blur 4 #ff000000>".
    return v ? QStringLiteral("<shadow %1,%2 blur %3 %4>").arg(v->offset.x()).arg(v->offset.y()).arg(v->blurRadius).arg(v->color.name(QColor::HexArgb))
             : QStringLiteral("(null)");
}
QString describe(const std::optional<TextContext>& v)
{
    if (!v)
        return QStringLiteral("(null)");
    // The object is tested first, so a context that holds one prints the placeholder whatever its
    // name is.
    return v->object() ? QStringLiteral("<object>") : v->name();
}

} // namespace

TextStyle TextStyle::textStyleWithAttributes(const TextStyleAttributes& attributes)
{
    // Starts from the member initialisers, so fields the dictionary does not mention stay unset
    // and sizeFactor stays 1.
    TextStyle style;
    style.updateTextStyleWithAttributes(attributes);
    return style;
}

void TextStyle::updateTextStyleWithAttributes(const TextStyleAttributes& attributes)
{
    // Entries are independent: each key writes one member, so their order does not matter and a
    // bad entry does not stop the ones after it.
    for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
        const QString& key = it.key();
        // Two flags keep the two mistakes apart: a misspelt key leaves known false, while a string
        // given for "weight" sets known but not fits.
        bool known = false;
        bool fits = false;
// The one word `member` names both the key constant and the class member, so a new field needs
// both under the same name or this does not compile. Once a key has matched, `!known` spares the
// remaining string comparisons.
#define SM_SET_FIELD(member, kind)                                                                                     \
    if (!known && key == TextStyleKey::member) {                                                                       \
        known = true;                                                                                                  \
        fits = setField(member, it.value());                                                                           \
    }
        SM_TEXT_STYLE_FIELDS(SM_SET_FIELD)
#undef SM_SET_FIELD
        if (!known)
            logError(QStringLiteral("TextStyle: no field named \"%1\"").arg(key));
        else if (!fits)
            logError(QStringLiteral("TextStyle: a %1 value cannot set \"%2\"").arg(QString::fromLatin1(it.value().typeName()), key));
    }
}

TextStyle TextStyle::textStyleWithUpdatedAttributes(const TextStyleAttributes& attributes) const
{
    // Copies into a plain TextStyle even when called on a derived style, so the result never
    // equals a derived original.
    TextStyle copy = *this;
    copy.updateTextStyleWithAttributes(attributes);
    return copy;
}

TextStyle TextStyle::textStyleWithUpdates(const TextStyle& updates) const
{
    // Holds only what `updates` decides. With a base of size 30 and weight 5, an update that sets
    // weight 9 alone yields size 30 and weight 9. An object field cleared in `updates` looks the
    // same as one never set, so the base keeps its own.
    TextStyleAttributes set;
    if (updates.family)
        set.insert(TextStyleKey::family, *updates.family);
    if (!isUnset(updates.size))
        set.insert(TextStyleKey::size, updates.size);
    if (updates.color)
        set.insert(TextStyleKey::color, *updates.color);
    // The mask replaces the base's and is not merged with it: base 1 (italic) with update 2 (bold)
    // gives 2, not 3.
    if (updates.fontTrait != 0)
        set.insert(TextStyleKey::fontTrait, updates.fontTrait);
    // Does not touch the base's fontTrait. If both masks then name the same trait,
    // updateAttributes lets the removal win.
    if (updates.removeFontTrait != 0)
        set.insert(TextStyleKey::removeFontTrait, updates.removeFontTrait);
    if (updates.shadow)
        set.insert(TextStyleKey::shadow, QVariant::fromValue(*updates.shadow));
    if (!isUnset(updates.lineHeightMultiple))
        set.insert(TextStyleKey::lineHeightMultiple, updates.lineHeightMultiple);
    if (!isUnset(updates.paragraphSpacing))
        set.insert(TextStyleKey::paragraphSpacing, updates.paragraphSpacing);
    if (!isUnset(updates.paragraphSpacingBefore))
        set.insert(TextStyleKey::paragraphSpacingBefore, updates.paragraphSpacingBefore);
    // Natural doubles as unset, so a layer cannot return centred text to natural: base 2 with
    // update 4 stays 2.
    if (updates.alignment != NaturalAlignment)
        set.insert(TextStyleKey::alignment, updates.alignment);
    if (!isUnset(updates.underlineStyle))
        set.insert(TextStyleKey::underlineStyle, updates.underlineStyle);
    if (!isUnset(updates.weight))
        set.insert(TextStyleKey::weight, updates.weight);
    if (!isUnset(updates.headIndent))
        set.insert(TextStyleKey::headIndent, updates.headIndent);
    if (!isUnset(updates.firstLineHeadIndent))
        set.insert(TextStyleKey::firstLineHeadIndent, updates.firstLineHeadIndent);
    // Likewise 0 means unset here, so a layer cannot turn a base's upper case off.
    if (updates.letterCase != 0)
        set.insert(TextStyleKey::letterCase, updates.letterCase);
    // Replaces the base's fraction. Offsets add up only when styles are applied to nested text,
    // not when they are layered. An offset of 0 counts as set.
    if (!isUnset(updates.baselineOffset))
        set.insert(TextStyleKey::baselineOffset, updates.baselineOffset);
    // Keys and value types come from the members themselves, so the setter accepts each entry and
    // logs nothing.
    return textStyleWithUpdatedAttributes(set);
}

bool TextStyle::operator==(const TextStyle& other) const
{
    if (this == &other)
        return true;
    // typeid looks at the dynamic class, which keeps the comparison symmetric between a base and a
    // derived style.
    if (typeid(*this) != typeid(other))
        return false;
#define SM_FIELD_EQUAL(member, kind) &&member == other.member
    // The leading `true` gives the first `&&` its left operand. Doubles are compared exactly, and
    // two unset fields match because they hold the same sentinel.
    return true SM_TEXT_STYLE_FIELDS(SM_FIELD_EQUAL);
#undef SM_FIELD_EQUAL
}

Hash TextStyle::hash() const
{
    // Starts from the family's hash; every further field is folded in.
    Hash h = fieldHash(family);
    // Skips the first list entry because its hash already started h. This relies on family staying
    // first in the field list; with another field in front, that one would be left out and family
    // folded in twice.
    bool first = true;
#define SM_FIELD_HASH(member, kind)                                                                                    \
    if (first)                                                                                                         \
        first = false;                                                                                                 \
    else                                                                                                               \
        h = combineHash(h, fieldHash(member));
    SM_TEXT_STYLE_FIELDS(SM_FIELD_HASH)
#undef SM_FIELD_HASH
    return h;
}

QString TextStyle::description() const
{
    QStringList parts;
// `#member` turns the field name into text at compile time, so size 12 prints as
// "self.size=12.000000". Unset fields are listed too, and an unset double prints as a number of
// over 300 digits.
#define SM_FIELD_DESCRIPTION(member, kind) parts << QStringLiteral("self." #member "=") + describe(member);
    SM_TEXT_STYLE_FIELDS(SM_FIELD_DESCRIPTION)
#undef SM_FIELD_DESCRIPTION
    return QStringLiteral("<TextStyle: ") + parts.join(QStringLiteral(", ")) + QLatin1Char('>');
}

} // namespace sm

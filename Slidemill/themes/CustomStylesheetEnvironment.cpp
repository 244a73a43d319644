/*
 * Builds the environment in which a custom theme's definitions are evaluated, and turns the
 * dictionaries they write into text styles. customStylesheetEnvironment defines the slide, the
 * colour scheme, the functions "update" and "if", some named numbers and the theme's own
 * definitions, then installs textStyleFromDictionary as the dictionary evaluator. That function
 * finds each key in a shared table, evaluates the entry in the same environment and has fieldValue
 * convert the result to the type the attribute takes. An entry of the wrong kind is reported and
 * left out, so the rest of the style survives.
 */
#include "themes/CustomStylesheetEnvironment.h"

#include "themes/CustomThemeValues.h"

#include "Orvex/Bridge.h"
#include "Orvex/Evaluation.h"
#include "Orvex/Literals.h"

#include <QHash>

#include <cmath>

namespace sm {

using namespace CustomThemeValues;

// Without a slide every key gives an empty value, the same answer as for an unknown key, and not
// 0.
orvex::Value SlideStylesheetBridge::valueForStylesheetKey(const QString& key) const
{
    if (!m_slide)
        return {};
    // Facts are the numbers 1 and 0, the same ones the environment binds to "true" and "false".
    const auto fact = [](bool value) { return orvex::Value(value ? 1.0 : 0.0); };
    if (key == QLatin1String("onlyQuote"))
        return fact(m_slide->foregroundHasOnlyQuote());
    if (key == QLatin1String("leftImage"))
        return fact(m_slide->hasLeftImage());
    if (key == QLatin1String("rightImage"))
        return fact(m_slide->hasRightImage());
    if (key == QLatin1String("onlyHeader"))
        return fact(m_slide->foregroundHasOnlyHeaders());
    if (key == QLatin1String("onlyImages"))
        return fact(m_slide->hasOnlyBackgroundElements());
    return {};
}

namespace {

// "update": the first style with the second laid over it. A second argument
// that is no style leaves the first as it is; a first that is none gives nothing.
orvex::Value updateStyle(const orvex::ValueList& arguments)
{
    const orvex::Value base = orvex::valueAt(arguments, 0);
    const orvex::Value updates = orvex::valueAt(arguments, 1);
    const TextStylePtr baseStyle = textStyle(base);
    if (!baseStyle) {
        // Only a value that is present but no style is reported; an absent one is a normal case
        // and stays quiet.
        if (!isAbsent(base))
            reportUnsettableValue(wrongKindReason(QStringLiteral("update"), QStringLiteral("a text style"), base));
        return {};
    }
    const TextStylePtr updateStyle = textStyle(updates);
    if (!updateStyle) {
        if (!isAbsent(updates))
            reportUnsettableValue(wrongKindReason(QStringLiteral("update"), QStringLiteral("a text style"), updates));
        return base;
    }
    // The result is a new style, so a definition used as the first argument can be updated in
    // several places without changing.
    return TextStyleHost::value(baseStyle->textStyleWithUpdates(*updateStyle));
}

// The "if" function: argument 1 when argument 0 reads as true, else argument 2. For a slide that
// is not only a quote, a condition of "onlyQuote" is 0, so the third argument is the result. Both
// choices arrive as values; nothing is evaluated here.
orvex::Value chooseValue(const orvex::ValueList& arguments)
{
    const orvex::Value chosen = orvex::valueAt(arguments, truthValue(orvex::valueAt(arguments, 0)) ? 1 : 2);
    return isAbsent(chosen) ? orvex::Value() : chosen;
}

// What a dictionary key sets, and the kind of value the field takes.
enum class FieldKind { Text, Double, Signed, Unsigned, Alignment, Color, Shadow, Context };
// The table's key is the word a theme writes; `field` is the attribute it sets, which may have
// another name.
struct DictionaryField {
    QString field;
    FieldKind kind;
};

const QHash<QString, DictionaryField>& dictionaryFields()
{
    // Made once, on first use, and kept for the run.
    static const QHash<QString, DictionaryField> fields = [] {
        QHash<QString, DictionaryField> table;
        // For these entries the word in the dictionary and the attribute's name are the same.
        const auto add = [&table](const QString& field, FieldKind kind) { table.insert(field, {field, kind}); };
        add(TextStyleKey::family, FieldKind::Text);
        add(TextStyleKey::size, FieldKind::Double);
        add(TextStyleKey::color, FieldKind::Color);
        add(TextStyleKey::lineHeightMultiple, FieldKind::Double);
        add(TextStyleKey::paragraphSpacing, FieldKind::Double);
        add(TextStyleKey::paragraphSpacingBefore, FieldKind::Double);
        add(TextStyleKey::alignment, FieldKind::Alignment);
        add(TextStyleKey::underlineStyle, FieldKind::Signed);
        add(TextStyleKey::weight, FieldKind::Signed);
        add(TextStyleKey::shadow, FieldKind::Shadow);
        add(TextStyleKey::headIndent, FieldKind::Double);
        add(TextStyleKey::firstLineHeadIndent, FieldKind::Double);
        add(TextStyleKey::letterCase, FieldKind::Signed);
        add(TextStyleKey::context, FieldKind::Context);
        add(TextStyleKey::baselineOffset, FieldKind::Double);
        // Here the two names differ: "style" sets the font trait and "removeStyle" the trait to
        // take away. A theme can write the bound names "bold" (2) and "italic" (1) as their
        // values.
        table.insert(QStringLiteral("style"), {TextStyleKey::fontTrait, FieldKind::Unsigned});
        table.insert(QStringLiteral("removeStyle"), {TextStyleKey::removeFontTrait, FieldKind::Unsigned});
        return table;
    }();
    return fields;
}

QString kindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
        return QStringLiteral("a text");
    case FieldKind::Double:
        return QStringLiteral("a number");
    case FieldKind::Signed:
        return QStringLiteral("a whole number");
    case FieldKind::Unsigned:
        return QStringLiteral("a whole number of at least 0");
    case FieldKind::Alignment:
        return QStringLiteral("an alignment from 0 to 4");
    case FieldKind::Color:
        return QStringLiteral("a colour");
    case FieldKind::Shadow:
        return QStringLiteral("a shadow");
    case FieldKind::Context:
        return QStringLiteral("a text or a host object");
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new kind is not handled above.
    return {};
}

// The dictionary value for the field, or an invalid QVariant when the value
// is not of the field's kind. Whole-number fields take the integer part of
// a number in the field's range; anything out of range does not fit (a cast
// would be undefined).
QVariant fieldValue(FieldKind kind, const orvex::Value& value)
{
    // Read once for the four numeric kinds; it is empty when the value is no finite number, so
    // each case tests it before using it.
    const std::optional<double> number = finiteNumber(value);
    switch (kind) {
    case FieldKind::Text:
        if (const auto t = text(value))
            return *t;
        break;
    case FieldKind::Double:
        if (number)
            return *number;
        break;
    // The fraction is cut towards zero: 2.7 becomes 2 and -2.7 becomes -2.
    case FieldKind::Signed:
        // 2^63 is the first double past the range.
        if (number && *number >= -9223372036854775808.0 && *number < 9223372036854775808.0)
            return qint64(std::trunc(*number));
        break;
    case FieldKind::Unsigned:
        if (number && *number >= 0.0 && *number < 18446744073709551616.0)
            return quint64(std::trunc(*number));
        break;
    // The upper bound is tested before the fraction is cut, so 4.9 passes and becomes 4, while 5
    // does not fit.
    case FieldKind::Alignment:
        if (number && *number >= 0.0 && *number < double(TextStyle::NaturalAlignment + 1))
            return quint64(std::trunc(*number));
        break;
    case FieldKind::Color:
        if (const auto c = color(value))
            return *c;
        break;
    case FieldKind::Shadow:
        break; // scripts have no way to make a shadow
    // A text is tried first. A host object is stored as a shared pointer, so the style keeps it
    // alive.
    case FieldKind::Context:
        if (const auto t = text(value))
            return *t;
        if (const auto host = value.host())
            return QVariant::fromValue(TextContext(std::shared_ptr<const void>(host)));
        break;
    }
    // Every case that finds no fit ends here, and the caller tells it by isValid().
    return {};
}

} // namespace

orvex::Value textStyleFromDictionary(const orvex::DictionaryExpression& dictionary, const orvex::Environment& environment,
                                     orvex::Evaluation& evaluation)
{
    const QHash<QString, DictionaryField>& fields = dictionaryFields();
    TextStyleAttributes attributes;
    for (auto it = dictionary.dictionary().constBegin(); it != dictionary.dictionary().constEnd(); ++it) {
        const auto field = fields.constFind(it.key());
        // An unknown key, or one without an expression, is skipped without a report and without
        // being evaluated.
        if (field == fields.constEnd() || !it.value())
            continue;
        // Both the absence test and the conversion below look at the unwrapped value.
        const orvex::Value value = unwrapBridge(evaluation.evaluate(*it.value(), environment));
        // Leaves the attribute unset, so an entry whose "if" yields nothing acts as if it had not
        // been written.
        if (isAbsent(value))
            continue;
        const QVariant converted = fieldValue(field->kind, value);
        if (!converted.isValid()) {
            reportUnsettableValue(wrongKindReason(it.key(), kindName(field->kind), value));
            continue;
        }
        // Stored under the attribute's name, not the dictionary's word: "style" ends up as the
        // font trait.
        attributes.insert(field->field, converted);
    }
    return TextStyleHost::value(TextStyle::textStyleWithAttributes(attributes));
}

orvex::Environment customStylesheetEnvironment(const SlidePtr& slide, const std::shared_ptr<const CustomVariant>& colorScheme,
                                               const orvex::StylesheetObject& stylesheet)
{
    orvex::Environment environment;
    // The slide may be null; the bridge checks for that at each lookup.
    environment.define(QStringLiteral("slide"),
        orvex::BridgeObject::objectWithHostObject(std::make_shared<const SlideStylesheetBridge>(slide)));
    environment.define(QStringLiteral("colorScheme"),
        orvex::BridgeObject::objectWithHostObject(std::shared_ptr<const orvex::HostObject>(colorScheme)));
    // The counts match the arguments the functions read: positions 0 and 1 for "update", 0 to 2
    // for "if".
    environment.define(QStringLiteral("update"), orvex::BridgeFunction::functionWithParameterCount(2, updateStyle));
    environment.define(QStringLiteral("if"), orvex::BridgeFunction::functionWithParameterCount(3, chooseValue));
    // Plain numbers, whose meaning comes from the key they are given to: "bold" and "center" are
    // both 2, one as a style and one as an alignment.
    environment.bind(QStringLiteral("bold"), 2.0);
    environment.bind(QStringLiteral("italic"), 1.0);
    environment.bind(QStringLiteral("center"), 2.0);
    environment.bind(QStringLiteral("left"), 0.0);
    environment.bind(QStringLiteral("true"), 1.0);
    environment.bind(QStringLiteral("false"), 0.0);
    // Defining each function under its own name lets one definition refer to another. Null entries
    // are skipped because the name is read through the pointer.
    for (const orvex::StylesheetFunctionPtr& function : stylesheet.functions())
        if (function)
            environment.define(function->name(), function);
    // This makes a dictionary in a definition evaluate to a text style, which setValueForKey and
    // "update" can then take.
    environment.setDictionaryEvaluator(textStyleFromDictionary);
    return environment;
}

} // namespace sm

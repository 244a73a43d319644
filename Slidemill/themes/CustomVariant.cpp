/*
 * Fills a colour scheme from a stylesheet object and answers scripts that ask for its colours.
 * configureWithObject reads each definition through readField, which checks the kind and logs a
 * misfit. valueForStylesheetKey goes the other way and turns the stored optionals back into script
 * values.
 */
#include "themes/CustomVariant.h"

#include "themes/CustomThemeValues.h"

#include "Orvex/Environment.h"

namespace sm {

using namespace CustomThemeValues;

std::shared_ptr<CustomVariant> CustomVariant::variantWithConfiguration(const orvex::StylesheetObject& object)
{
    auto variant = std::make_shared<CustomVariant>();
    variant->configureWithObject(object);
    return variant;
}

namespace {

// The object's definition of that name, read by `read`; a definition of the
// wrong kind is reported and gives nothing, a missing one gives nothing.
template <class Read>
auto readField(const orvex::StylesheetObject& object, const orvex::Environment& environment, const QString& key,
               const QString& expectedKind, Read read) -> decltype(read(orvex::Value()))
{
    // The function returns whatever type read returns, which must be constructible from nullopt
    // and testable for emptiness.
    const orvex::Value value = object.evaluate(key, environment);
    // Tested on the raw value before reading, so that a missing definition stays silent and only a
    // wrong kind reaches the report.
    if (isAbsent(value))
        return std::nullopt;
    auto result = read(value);
    if (!result)
        reportUnsettableValue(wrongKindReason(key, expectedKind, value));
    return result;
}

} // namespace

void CustomVariant::configureWithObject(const orvex::StylesheetObject& object)
{
    const orvex::Environment empty;
    const QString aColor = QStringLiteral("a colour");
    // Fields are assigned even when the reading is empty, so configuring again clears what an
    // earlier object set.
    name = readField(object, empty, QStringLiteral("name"), QStringLiteral("a text"), text);
    backgroundColor = readField(object, empty, QStringLiteral("backgroundColor"), aColor, color);
    // Must follow the line above: the swatch copies the background, and is empty when that is.
    swatchColor = backgroundColor;
    textColor = readField(object, empty, QStringLiteral("textColor"), aColor, color);
    highlightColor = readField(object, empty, QStringLiteral("highlightColor"), aColor, color);
    codeColors = readField(object, empty, QStringLiteral("codeColors"), QStringLiteral("a list of colours"), colorList);
}

orvex::Value CustomVariant::valueForStylesheetKey(const QString& key) const
{
    const auto colorValue = [](const std::optional<QColor>& c) { return c ? orvex::Value(*c) : orvex::Value(); };
    if (key == QLatin1String("backgroundColor"))
        return colorValue(backgroundColor);
    if (key == QLatin1String("textColor"))
        return colorValue(textColor);
    if (key == QLatin1String("highlightColor"))
        return colorValue(highlightColor);
    // Unset code colours fall through to the nothing value at the end, while a set but empty list
    // gives an empty list.
    if (key == QLatin1String("codeColors") && codeColors) {
        orvex::ValueList list;
        for (const QColor& c : *codeColors)
            list.emplace_back(c);
        return orvex::Value(std::move(list));
    }
    return {};
}

const PropertyClass& CustomVariant::propertyClassInfo()
{
    // Chains to the base class's properties and adds the three colours declared here; built once,
    // on first use.
    static const PropertyClass info(QStringLiteral("CustomVariant"), &ThemeVariant::propertyClassInfo(),
        {property("backgroundColor", &CustomVariant::backgroundColor), property("textColor", &CustomVariant::textColor),
            property("highlightColor", &CustomVariant::highlightColor)});
    return info;
}

} // namespace sm

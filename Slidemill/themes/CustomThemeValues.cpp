/*
 * Turns script values into typed results and wraps text styles so that scripts can pass them on. A
 * reader answers empty, or a null pointer for a text style, when the kind is wrong; the caller can
 * then word the problem with wrongKindReason and log it with reportUnsettableValue.
 */
#include "themes/CustomThemeValues.h"

#include "model/SlideOptionsFactory.h"
#include "platform/Log.h"

#include "Orvex/Bridge.h"

#include <cmath>

namespace sm {

orvex::Value TextStyleHost::value(TextStyle style)
{
    return orvex::Value(std::shared_ptr<const orvex::HostObject>(
        std::make_shared<TextStyleHost>(std::make_shared<const TextStyle>(std::move(style)))));
}

namespace CustomThemeValues {

bool isAbsent(const orvex::Value& value) { return value.isNothing() || value.isNull(); }

orvex::Value unwrapBridge(const orvex::Value& value)
{
    // A bridge without an object becomes nothing, not a host value around a null pointer.
    if (const auto bridge = value.bridgeObject())
        return bridge->object() ? orvex::Value(bridge->object()) : orvex::Value();
    return value;
}

std::optional<QColor> color(const orvex::Value& value)
{
    const std::optional<QColor> c = value.color();
    // An invalid QColor counts as no colour, so callers need not test isValid() again.
    return c && c->isValid() ? c : std::nullopt;
}

std::optional<QString> text(const orvex::Value& value) { return value.text(); }

TextStylePtr textStyle(const orvex::Value& value)
{
    // Unwrapping first lets a style inside a bridge be found as well as a bare one.
    const auto host = unwrapBridge(value).hostAs<TextStyleHost>();
    return host ? host->style() : nullptr;
}

std::optional<double> finiteNumber(const orvex::Value& value)
{
    const std::optional<double> n = value.number();
    return n && std::isfinite(*n) ? n : std::nullopt;
}

std::optional<ColorList> colorList(const orvex::Value& value)
{
    const orvex::ValueList* list = value.list();
    if (!list)
        return std::nullopt;
    ColorList colors;
    colors.reserve(list->size());
    for (const orvex::Value& element : *list) {
        // One unfit element refuses the whole list. An empty list passes and gives an empty
        // ColorList, which differs from nullopt.
        const std::optional<QColor> c = color(element);
        if (!c)
            return std::nullopt;
        colors.push_back(*c);
    }
    return colors;
}

bool truthValue(const orvex::Value& value)
{
    // Numbers are compared with 0 and not rounded, so 0.5 and -1 are true.
    if (const std::optional<double> n = value.number())
        return *n != 0.0; // NaN is not 0, so it is true
    if (const std::optional<QString> t = value.text())
        return SlideOptionsFactory::stringBoolValue(*t);
    return false;
}

void reportUnsettableValue(const QString& reason)
{
    logError(QStringLiteral("Couldn't set value: %1").arg(reason));
}

QString wrongKindReason(const QString& key, const QString& expectedKind, const orvex::Value& value)
{
    // A script's text or list can be as long as its source: keep log lines short.
    constexpr qsizetype kMaxDescription = 200;
    QString description = value.description();
    // A description of 500 characters is cut to 200 plus the ellipsis, 201 in all.
    if (description.size() > kMaxDescription)
        description = description.left(kMaxDescription) + QStringLiteral("…");
    return QStringLiteral("\"%1\" takes %2, not %3").arg(key, expectedKind, description);
}

} // namespace CustomThemeValues

} // namespace sm

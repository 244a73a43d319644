#pragma once
// Reading the values a custom theme's scripts hand the program. Scripts can
// produce a value of any kind anywhere («header1 = 12», «size = #FF0000»),
// so every value is checked for the kind its destination takes before it is
// used; one that does not fit is reported with reportUnsettableValue and
// left out, never converted by force.

#include "themes/TextStyle.h"
#include "themes/ThemeVariant.h"

#include "Orvex/Value.h"

#include <QColor>
#include <QString>

#include <optional>

namespace sm {

// A text style made by a script (from a dictionary literal or "update").
// Scripts only pass it on; it answers no members.
class TextStyleHost final : public orvex::HostObject {
public:
    explicit TextStyleHost(TextStylePtr style) : m_style(std::move(style)) {}
    const TextStylePtr& style() const { return m_style; }
    static orvex::Value value(TextStyle style);

private:
    TextStylePtr m_style;
};

namespace CustomThemeValues {

// The value is nothing or the null marker (an argument or element that
// yielded nothing).
bool isAbsent(const orvex::Value& value);
// The host object inside a bridge object, else the value itself.
orvex::Value unwrapBridge(const orvex::Value& value);

// Each answers nothing for a value of another kind.
std::optional<QColor> color(const orvex::Value& value);
std::optional<QString> text(const orvex::Value& value);
TextStylePtr textStyle(const orvex::Value& value);
// A finite number (products can overflow to infinity).
std::optional<double> finiteNumber(const orvex::Value& value);
// A list whose every element is a colour.
std::optional<ColorList> colorList(const orvex::Value& value);

// A number is true when not 0; a text by the lenient reading of command
// values ("yes", "1", "true"); nothing, and every other kind, is false.
bool truthValue(const orvex::Value& value);

// "Couldn't set value: <reason>" to the log.
void reportUnsettableValue(const QString& reason);
// The reason for a value of the wrong kind: "\"key\" takes a <kind>, not <value>".
QString wrongKindReason(const QString& key, const QString& expectedKind, const orvex::Value& value);

} // namespace CustomThemeValues

} // namespace sm

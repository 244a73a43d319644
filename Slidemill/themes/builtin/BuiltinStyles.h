#pragma once
// Making a theme's text styles from dictionaries of TextStyle keys, as the
// built-in stylesheets' setups do: new styles, styles derived from another,
// and dictionary values for a scheme's optional fonts and colours.

#include "themes/TextStyle.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>

namespace sm::BuiltinStyles {

// A new style with the dictionary's fields, shared as stylesheets hand it out.
inline TextStylePtr newStyle(const TextStyleAttributes& attributes)
{
    return std::make_shared<const TextStyle>(TextStyle::textStyleWithAttributes(attributes));
}

// A copy of the base style with the dictionary's fields.
inline TextStylePtr derivedStyle(const TextStylePtr& base, const TextStyleAttributes& attributes)
{
    return std::make_shared<const TextStyle>(base->textStyleWithUpdatedAttributes(attributes));
}

// The value for a scheme's font or colour: a scheme without one clears the field.
inline QVariant optionalValue(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : TextStyle::null();
}

inline QVariant optionalValue(const std::optional<QColor>& value)
{
    return value ? QVariant(*value) : TextStyle::null();
}

} // namespace sm::BuiltinStyles

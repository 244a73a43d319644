#pragma once
// Small helpers for a built-in stylesheet's setup: styles made anew from a
// dictionary or derived from another style, and scheme values that may be
// missing (a scheme without that font or code colour clears the field).

#include "themes/TextStyle.h"

#include <optional>

namespace sm::StyleMaking {

inline TextStylePtr newStyle(const TextStyleAttributes& attributes)
{
    return std::make_shared<const TextStyle>(TextStyle::textStyleWithAttributes(attributes));
}

inline TextStylePtr derivedStyle(const TextStylePtr& base, const TextStyleAttributes& attributes)
{
    return std::make_shared<const TextStyle>(base->textStyleWithUpdatedAttributes(attributes));
}

template <class T>
QVariant optionalValue(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : TextStyle::null();
}

} // namespace sm::StyleMaking

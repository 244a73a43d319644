#pragma once
// Short forms for the way a stylesheet's setup makes its text styles: a new
// style from a dictionary, or another style with some fields updated. Each
// result is a new shared style, so a stylesheet can hand out the same object
// under two names where that is meant ("list" is the very "paragraph").

#include "themes/AbstractStylesheet.h"
#include "themes/TextStyle.h"

#include <QColor>
#include <QString>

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

// The value for a dictionary entry; none clears the field (a scheme without
// that font or colour).
template <class T>
QVariant optionalValue(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : TextStyle::null();
}

// A scheme slot that may lie past the end of the colour list (invalid).
inline QVariant optionalValue(const QColor& color)
{
    return color.isValid() ? QVariant(color) : TextStyle::null();
}

// The four header styles; levels 5 and 6 share the very level-4 style.
inline void setHeaderStyles(AbstractStylesheet& stylesheet, const TextStylePtr& header1, const TextStylePtr& header2,
                            const TextStylePtr& header3, const TextStylePtr& header4)
{
    stylesheet.setHeader1(header1);
    stylesheet.setHeader2(header2);
    stylesheet.setHeader3(header3);
    stylesheet.setHeader4(header4);
    stylesheet.setHeader5(header4);
    stylesheet.setHeader6(header4);
}

} // namespace sm::StyleMaking

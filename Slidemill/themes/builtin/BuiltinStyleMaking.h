#pragma once
// Small helpers for a built-in stylesheet's setup: styles made anew or
// derived from another, scheme values that may be missing, and the codes of
// the slide layout's rules.

#include "themes/AbstractStylesheet.h"
#include "themes/SlideLayoutDescriptor.h"
#include "themes/Stylesheet.h"
#include "themes/TextStyle.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>

namespace sm::BuiltinStyleMaking {

inline TextStylePtr newStyle(const TextStyleAttributes& attributes)
{
    return std::make_shared<const TextStyle>(TextStyle::textStyleWithAttributes(attributes));
}

inline TextStylePtr derivedStyle(const TextStylePtr& base, const TextStyleAttributes& attributes)
{
    return std::make_shared<const TextStyle>(base->textStyleWithUpdatedAttributes(attributes));
}

// The value for a style dictionary; a scheme without it leaves the field clear.
inline QVariant optionalValue(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : TextStyle::null();
}

inline QVariant optionalValue(const std::optional<QColor>& value)
{
    return value ? QVariant(*value) : TextStyle::null();
}

// A scheme slot that may be past the end of the colour list (invalid).
inline QVariant optionalValue(const QColor& color)
{
    return color.isValid() ? QVariant(color) : TextStyle::null();
}

// The header styles; levels 5 and 6 share the very level-4 style.
inline void setHeaderStyles(AbstractStylesheet& stylesheet, TextStylePtr header1, TextStylePtr header2, TextStylePtr header3,
                            const TextStylePtr& header4)
{
    stylesheet.setHeader1(std::move(header1));
    stylesheet.setHeader2(std::move(header2));
    stylesheet.setHeader3(std::move(header3));
    stylesheet.setHeader4(header4);
    stylesheet.setHeader5(header4);
    stylesheet.setHeader6(header4);
}

// Element type masks of the layout rules.
namespace ElementMask {
constexpr quint64 none = 0; // only the foreground container, before the first view
constexpr quint64 headers = 0xFF;
constexpr quint64 blocks = 0xFF00;
constexpr quint64 headersAndBlocks = 0xFFFF;
constexpr quint64 footerLine = 0xC000000000; // footer and slide number
constexpr quint64 footnote = 0x10000000000;
} // namespace ElementMask

// The line of a view a layout rule measures from.
enum LayoutLine : qint64 { top = 0, bottom = 1, lastBaseline = 4, capHeight = 5, descender = 6 };
// How a layout rule places the second element: at the distance, at least at
// the distance, or measured from the foreground container.
enum LayoutRelation : qint64 { place = 0, atLeast = 1, fromContainer = 2 };

inline SlideLayoutDescriptor::Ptr rule(quint64 type1, qint64 line1, qint64 relation, quint64 type2, qint64 line2, double constant)
{
    return SlideLayoutDescriptor::descriptorWithConstant(type1, line1, relation, type2, line2, constant);
}

// The rules at a slide's foot: footnotes stack upwards from the bottom
// content inset, `footnoteGap` apart, above the footer line, which stands
// `footerBottom` above the bottom edge.
inline void appendFootnoteAndFooterRules(LayoutDescriptorList& list, double footnoteGap, double contentBottom, double footerBottom)
{
    using namespace ElementMask;
    list.push_back(rule(footnote, capHeight, place, footnote, lastBaseline, footnoteGap));
    list.push_back(rule(footerLine, capHeight, place, footnote, lastBaseline, contentBottom));
    list.push_back(rule(none, bottom, place, footnote, lastBaseline, contentBottom));
    list.push_back(rule(none, bottom, place, footerLine, lastBaseline, footerBottom));
}

} // namespace sm::BuiltinStyleMaking

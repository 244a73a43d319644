// Franziska's typographic hooks: strong and emphasis by the surrounding
// text, the quotation and list ornaments, the thin strikethrough.
#include "themes/builtin/FranziskaTheme.h"

#include "themes/OverlayFilter.h"

namespace sm {

namespace {

const QString strongContext = QStringLiteral("strong");

TextStylePtr styleOf(const TextStyleAttributes& attributes)
{
    return std::make_shared<const TextStyle>(TextStyle::textStyleWithAttributes(attributes));
}

// The weight the font manager reports for the text's font; text without a
// font counts as weight 0.
int weightOfText(const StylesheetAttributes& attributes)
{
    return attributes && attributes->font ? BuiltinStylesheetBase::weightOfFont(*attributes->font) : 0;
}

} // namespace

std::shared_ptr<const ImageFilter> FranziskaStylesheet::imageFilter() const
{
    return OverlayFilter::overlay(backgroundColor().value_or(QColor()), 0.7, 0.9);
}

StylesheetAttributes FranziskaStylesheet::strongAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    namespace Key = TextStyleKey;
    // Nested strong text is not made stronger twice.
    if (attributes && attributes->context && attributes->context->name() == strongContext)
        return attributes;
    if (weightOfText(attributes) >= 11) {
        static const TextStylePtr light = styleOf(
            {{Key::context, strongContext}, {Key::removeFontTrait, 2}, {Key::weight, 2}, {Key::underlineStyle, 0}});
        return updateAttributesWithTextStyle(attributes, light, true);
    }
    if (attributes && attributes->underlineStyle == 1) {
        static const TextStylePtr heavyItalic = styleOf(
            {{Key::context, strongContext}, {Key::fontTrait, 3}, {Key::weight, 11}, {Key::underlineStyle, 0}});
        return updateAttributesWithTextStyle(attributes, heavyItalic, true);
    }
    return BuiltinStylesheet::strongAttributesForAttributes(attributes);
}

StylesheetAttributes FranziskaStylesheet::emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    const int weight = weightOfText(attributes);
    if (weight >= 3 && weight <= 10)
        return BuiltinStylesheet::emphasisAttributesForAttributes(attributes);
    // An underline would be lost in hairline or heavy text.
    static const TextStylePtr italic = styleOf({{TextStyleKey::fontTrait, 1}});
    return updateAttributesWithTextStyle(attributes, italic, true);
}

std::optional<AttributedString> FranziskaStylesheet::prefixForElement(const SlideElement& element) const
{
    if (element.type() == SlideElementTypeQuote)
        return AttributedString(QStringLiteral("❝"));
    return BuiltinStylesheet::prefixForElement(element);
}

std::optional<AttributedString> FranziskaStylesheet::prefixForOrderedListItemAtIndex(std::uint64_t index, std::uint64_t itemCount) const
{
    // U+2780 to U+2789: the circled sans-serif digits one to ten. Numbers
    // outside them (a count that does not match the items) keep the plain form.
    constexpr char16_t beforeCircledOne = 0x277F;
    if (itemCount >= 11 || index < 1 || index > 10)
        return BuiltinStylesheet::prefixForOrderedListItemAtIndex(index, itemCount);
    return AttributedString(QString(QChar(char16_t(beforeCircledOne + index))));
}

StylesheetAttributes FranziskaStylesheet::strikethroughAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    StylesheetAttributes result = AbstractStylesheet::strikethroughAttributesForAttributes(attributes);
    if (result)
        result->strikethroughWidth = 1.0;
    return result;
}

} // namespace sm

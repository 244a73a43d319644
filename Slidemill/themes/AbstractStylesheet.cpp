// Element attributes of the stylesheet base: each element's style laid over
// the enclosing attributes.
#include "themes/AbstractStylesheet.h"

namespace sm {

namespace {
// Builds a style that sets two keys and nothing else, which leaves font and colour to whatever
// else is laid over the text.
TextStylePtr presetStyle(double baselineOffset, double sizeFactor)
{
    return std::make_shared<const TextStyle>(TextStyle::textStyleWithAttributes(
        {{TextStyleKey::baselineOffset, baselineOffset}, {TextStyleKey::sizeFactor, sizeFactor}}));
}
} // namespace

AbstractStylesheet::AbstractStylesheet(VariantPtr variant, SlidePtr slide, AspectRatio aspectRatio)
    : m_variant(std::move(variant)), m_slide(std::move(slide)), m_aspectRatio(aspectRatio)
{
    // The presets are stored during construction, before make() calls setup(), so a theme's own
    // setup can replace them. The setters are not virtual and are fine to call from a constructor.
    setSuperscript(presetStyle(0.4, 0.6));
    setSubscript(presetStyle(-0.1, 0.6));
    // One object: a theme that sets either style anew separates them.
    setFootnoteReference(superscript());
}

// The pairs come from the same macro list that numbers the slots of m_styles, so their order
// matches the slot order. A style that was not set appears with a null pointer.
std::vector<std::pair<QString, TextStylePtr>> AbstractStylesheet::namedTextStyles() const
{
    return {
#define SM_STYLESHEET_NAMED_STYLE(field, Setter) {QStringLiteral(#field), field()},
        SM_STYLESHEET_TEXT_STYLES(SM_STYLESHEET_NAMED_STYLE)
#undef SM_STYLESHEET_NAMED_STYLE
    };
}

// The element operations pass through here with their style, so a subclass that overrides this one
// changes them together. The override flag is handed on to the style unchanged: the paragraph
// style comes with false, the other elements with true.
StylesheetAttributes AbstractStylesheet::updateAttributesWithTextStyle(const StylesheetAttributes& attributes, const TextStylePtr& style,
                                                                       bool override) const
{
    // An unset style is no error: the element simply looks like the text around it.
    if (!style)
        return attributes;
    return style->updateAttributes(attributes, override);
}

StylesheetAttributes AbstractStylesheet::emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, emphasis(), true);
}

StylesheetAttributes AbstractStylesheet::strongAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, strong(), true);
}

// Picks the style by offset from the first header slot: level 3 reads StyleHeader1 + 2, which is
// StyleHeader3. This relies on the six headers staying next to each other and in order in the
// macro list. The slide element takes no part here.
StylesheetAttributes AbstractStylesheet::headerAttributesForAttributes(const StylesheetAttributes& attributes, const SlideElement*,
                                                                       std::uint64_t level) const
{
    // The renderer passes levels 1 to 6 only; any other level has no style
    // and keeps the enclosing attributes.
    if (level < 1 || level > 6)
        return attributes;
    return updateAttributesWithTextStyle(attributes, m_styles[StyleHeader1 + (level - 1)], true);
}

// Code blocks and inline code have separate slots; setting one style leaves the other as it was.
StylesheetAttributes AbstractStylesheet::codeBlockAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, code(), true);
}

StylesheetAttributes AbstractStylesheet::blockQuoteAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, blockQuote(), true);
}

StylesheetAttributes AbstractStylesheet::quoteAuthorAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, quoteAuthor(), true);
}

StylesheetAttributes AbstractStylesheet::inlineCodeBlockAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, inlineCodeBlock(), true);
}

StylesheetAttributes AbstractStylesheet::linkAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, link(), true);
}

StylesheetAttributes AbstractStylesheet::subscriptAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, subscript(), true);
}

StylesheetAttributes AbstractStylesheet::mathAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, math(), true);
}

StylesheetAttributes AbstractStylesheet::footerAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, footer(), true);
}

StylesheetAttributes AbstractStylesheet::slideNumberAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, slideNumber(), true);
}

StylesheetAttributes AbstractStylesheet::paragraphAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    // The base of all text of a slide: it decides only where nothing encloses it.
    return updateAttributesWithTextStyle(attributes, paragraph(), false);
}

// Level and kind of list are ignored at this point. Indents that depend on them are set per item,
// in listItemAttributesForAttributes.
StylesheetAttributes AbstractStylesheet::listAttributesForAttributes(const StylesheetAttributes& attributes, std::uint64_t,
                                                                     bool) const
{
    return updateAttributesWithTextStyle(attributes, list(), true);
}

// The one element here without a style slot: it sets the strikethrough on a copy of the enclosing
// attributes. It does not go through updateAttributesWithTextStyle, so an override of that
// operation has no effect on it.
StylesheetAttributes AbstractStylesheet::strikethroughAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    // With nothing enclosing there is nothing to copy, and no attributes are made up just to carry
    // the line.
    if (!attributes)
        return std::nullopt;
    TextAttributes result = *attributes;
    result.strikethroughStyle = UnderlineStyle::Single;
    return result;
}

StylesheetAttributes AbstractStylesheet::superscriptAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, superscript(), true);
}

StylesheetAttributes AbstractStylesheet::footnoteAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, footnote(), true);
}

// Starts out as the very superscript object. A later setSuperscript() replaces only the
// superscript slot, so a theme that wants both to change must set the footnote reference as well.
StylesheetAttributes AbstractStylesheet::footnoteReferenceAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, footnoteReference(), true);
}

// Styles the marker, not the item's text. The style read here is the one that isEqual() leaves
// out, so two stylesheets that differ only in it compare as equal.
StylesheetAttributes AbstractStylesheet::orderedListNumberAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, orderedListNumberStyle(), true);
}

StylesheetAttributes AbstractStylesheet::unorderedListNumberAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return updateAttributesWithTextStyle(attributes, unorderedListBulletStyle(), true);
}

StylesheetAttributes AbstractStylesheet::tableHeaderAttributesForAttributes(const StylesheetAttributes& attributes,
                                                                            std::int64_t alignment) const
{
    return tableElementAttributesForAttributes(attributes, tableHeader(), alignment);
}

StylesheetAttributes AbstractStylesheet::tableCellAttributesForAttributes(const StylesheetAttributes& attributes,
                                                                          std::int64_t contentAlignment) const
{
    return tableElementAttributesForAttributes(attributes, tableCell(), contentAlignment);
}

// Builds a fresh style on each call, because the alignment comes from the caller and the stored
// style is shared and const. An alignment of 2 is kept, while 3 or -1 becomes 0.
StylesheetAttributes AbstractStylesheet::tableElementAttributesForAttributes(const StylesheetAttributes& attributes,
                                                                             const TextStylePtr& textStyle, std::int64_t alignment) const
{
    // Cells know left, right and centre; anything else is left.
    const std::int64_t reduced = alignment >= 0 && alignment <= 2 ? alignment : 0;
    // Stays null when the theme set no table style. The attributes then come back unchanged, and
    // the requested alignment is not applied either.
    TextStylePtr cellStyle;
    if (textStyle) {
        // A line height multiple of 0 leaves the cell's natural line height.
        cellStyle = std::make_shared<const TextStyle>(textStyle->textStyleWithUpdatedAttributes(
            {{TextStyleKey::alignment, qint64(reduced)}, {TextStyleKey::lineHeightMultiple, 0.0}}));
    }
    return updateAttributesWithTextStyle(attributes, cellStyle, true);
}

// Lays the list item style over the attributes, then replaces the indents and tab stops with ones
// computed from the nesting level. Levels count from 1: with an indent of 30, an item at level 2
// starts its marker at 30 and its text at 60, and an item at level 1 starts them at 0 and 30.
StylesheetAttributes AbstractStylesheet::listItemAttributesForAttributes(const StylesheetAttributes& attributes, std::uint64_t idx,
                                                                         std::uint64_t itemCount, std::uint64_t level,
                                                                         bool ordered) const
{
    // Without a paragraph style there is nothing to put the indents on, so the result goes back as
    // the style left it.
    StylesheetAttributes result = updateAttributesWithTextStyle(attributes, listItem(), true);
    if (!result || !result->paragraphStyle)
        return result;
    // For ordered lists the indent may depend on the item's index and on the item count; unordered
    // lists use one value for all items. Both calls are virtual, so a theme can change the indent
    // without repeating the arithmetic below.
    const double indent = ordered ? orderedListIndentForItemAtIndex(idx, itemCount) : leadingIndentForUnorderedList();
    // The marker starts one level in, the tab takes the text to the item's
    // level, and wrapped lines align with the text.
    const double textStart = double(level) * indent;
    // Works on a copy, so settings such as alignment and spacing carry over; only the three fields
    // below change.
    ParagraphStyle paragraphStyle = *result->paragraphStyle;
    // Replaces the whole list of tab stops. A stop left over from an outer level would come first
    // and catch the tab after the marker too early.
    paragraphStyle.tabStops = {TextTab{TextAlignment::Left, textStart}};
    paragraphStyle.headIndent = textStart;
    // The level is converted before 1 is taken off: it is unsigned, and a level of 0 would
    // otherwise wrap round to a huge number.
    paragraphStyle.firstLineHeadIndent = (double(level) - 1.0) * indent;
    result->paragraphStyle = paragraphStyle;
    return result;
}

} // namespace sm

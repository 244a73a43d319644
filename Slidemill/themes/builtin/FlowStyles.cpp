/*
 * Turns a theme's table of sizes and distances into header styles and layout rules for one slide.
 * The three parts work independently: sizesFor() picks the sizes that setHeaders() takes,
 * flowLayoutDescriptors() builds the rule list, and twoStepLineHooks() supplies the line measures.
 */
#include "themes/builtin/FlowStyles.h"

#include "themes/LayoutRules.h"
#include "themes/builtin/SharedHooks.h"
#include "themes/builtin/SlideLayoutValues.h"

namespace sm::FlowStyles {

HeaderSizes HeaderSizeTable::sizesFor(bool onlyHeaders_, bool splitImage_) const
{
    if (onlyHeaders_)
        return splitImage_ ? onlyHeadersSplitImage : onlyHeaders;
    return splitImage_ ? splitImage : other;
}

void setHeaders(AbstractStylesheet& stylesheet, const TextStylePtr& base, TextStyleAttributes header1Attributes, const HeaderSizes& sizes)
{
    header1Attributes.insert(TextStyleKey::size, sizes.h1);
    const TextStylePtr header1 = derivedStyle(base, header1Attributes);
    // Each header changes only the size of the one before, so the extra attributes given for
    // header1 carry through to header4.
    const TextStylePtr header2 = derivedStyle(header1, {{TextStyleKey::size, sizes.h2}});
    const TextStylePtr header3 = derivedStyle(header2, {{TextStyleKey::size, sizes.h3}});
    const TextStylePtr header4 = derivedStyle(header3, {{TextStyleKey::size, sizes.h4}});
    StyleMaking::setHeaderStyles(stylesheet, header1, header2, header3, header4);
}

LayoutDescriptorList flowLayoutDescriptors(const Slide& slide, const FlowSpacing& spacing, const EdgeInsets& contentInsets,
                                           const EdgeInsets& footerInsets)
{
    using namespace LayoutRules;
    LayoutDescriptorList list = SlideLayout::spacingRules(
        slide, {spacing.fitHeaders, spacing.onlyHeaders, spacing.headerToHeader, spacing.blockToHeader, spacing.blockToBlock,
                spacing.headerTopToBlock, spacing.headerToBlockAtLeast});
    // Distances below are negative, hence the sign: a top inset of 70 becomes -70.
    list.push_back(rule(container, top, place, headersAndBlocks, capHeight, -contentInsets.top));
    appendFootnoteAndFooterRules(list, spacing.footnoteToFootnote, contentInsets.bottom, footerInsets.bottom);
    return list;
}

SharedHookForms twoStepLineHooks()
{
    SharedHookForms f;
    f.alternateHeaderColors = true;
    f.strikethroughWithWidth = true;
    // All three measures step at 50 points, so a thicker underline also sits lower: 48 points
    // gives width 2 and offset 4, 50 points gives 4 and 7.
    f.strikethroughWidth = FontMeasures::bySize(FontMeasures::oneStep(50.0, 2.0, 4.0));
    f.underlineWidth = FontMeasures::bySize(FontMeasures::oneStep(50.0, 2.0, 4.0));
    f.underlineOffset = FontMeasures::bySize(FontMeasures::oneStep(50.0, 4.0, 7.0));
    return f;
}

} // namespace sm::FlowStyles

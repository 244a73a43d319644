/*
 * Turns a theme's layout numbers into stylesheet settings and layout rules. spacingRules chooses
 * rules by what the slide holds, and its list fits the spacingRules field of SlideLayoutValues.
 * applyValues then passes the plain values to the stylesheet, extends a copy of that list with the
 * closing rules and hands it over whole.
 */
#include "themes/builtin/SlideLayoutValues.h"

#include "themes/AbstractStylesheet.h"
#include "themes/LayoutRules.h"

namespace sm::SlideLayout {

LayoutDescriptorList spacingRules(const Slide& slide, const HeaderBodySpacing& spacing)
{
    using namespace LayoutRules;
    // This narrower case has to come first, because such a slide also passes the next test and
    // would get the plain header distance.
    if (slide.foregroundHasOnlyHeaders() && slide.hasScalableElement())
        return {rule(headers, descender, place, headers, capHeight, spacing.fitHeaders)};
    if (slide.foregroundHasOnlyHeaders())
        return {rule(headers, lastBaseline, place, headers, capHeight, spacing.headers)};
    LayoutDescriptorList list;
    appendBodyRules(list, {spacing.headerToHeader, spacing.bodyToHeader, spacing.bodyToBody, spacing.headerTopToBody,
                           spacing.headerToBodyAtLeast});
    return list;
}

void applyValues(AbstractStylesheet& stylesheet, const SlideLayoutValues& values)
{
    stylesheet.setLeadingIndentForUnorderedList(values.unorderedListIndent);
    stylesheet.setLeadingIndentForOrderedList(values.orderedListIndent);
    stylesheet.setExtendedleadingIndentForOrderedList(values.extendedOrderedListIndent);
    stylesheet.setFooterInsets(values.footerInsets);
    stylesheet.setContentInsets(values.contentInsets);
    stylesheet.setUnorderedListBullet(values.unorderedListBullet);
    stylesheet.setQuoteAuthorPrefix(values.quoteAuthorPrefix);
    stylesheet.setInlineImageAlignment(0);
    stylesheet.setTableStyleDescriptor(std::make_shared<const TableStyleDescriptor>(values.tableMargin, values.tableSeparatorHeight));
    using namespace LayoutRules;
    LayoutDescriptorList rules = values.spacingRules;
    // The inset is negated because a negative constant places the second element below the line: a
    // top inset of 60 gives -60.
    rules.push_back(rule(container, top, place, headersAndBlocks, capHeight, -values.contentInsets.top));
    appendFootnoteAndFooterRules(rules, values.footnoteSpacing, values.contentInsets.bottom, values.footerInsets.bottom);
    stylesheet.setLayoutDescriptors(std::move(rules));
}

} // namespace sm::SlideLayout

#include "themes/builtin/SlideLayoutValues.h"

#include "model/SlideElementType.h"
#include "themes/AbstractStylesheet.h"

namespace sm::SlideLayout {

namespace {

void appendFootnoteAndFooterRules(LayoutDescriptorList& list, double footnoteSpacing, const EdgeInsets& contentInsets,
                                  const EdgeInsets& footerInsets)
{
    constexpr quint64 container = 0;
    constexpr quint64 headersAndBlocks = 0xFFFF;
    constexpr quint64 footerLine = SlideElementTypeFooter | SlideElementTypeSlideNumber;
    constexpr quint64 footnote = SlideElementTypeFootnote;
    enum : qint64 { top = 0, bottom = 1, lastBaseline = 4, capHeight = 5 };
    constexpr qint64 place = 0;

    const auto rule = SlideLayoutDescriptor::descriptorWithConstant;
    list.push_back(rule(container, top, place, headersAndBlocks, capHeight, -contentInsets.top));
    list.push_back(rule(footnote, capHeight, place, footnote, lastBaseline, footnoteSpacing));
    list.push_back(rule(footerLine, capHeight, place, footnote, lastBaseline, contentInsets.bottom));
    list.push_back(rule(container, bottom, place, footnote, lastBaseline, contentInsets.bottom));
    list.push_back(rule(container, bottom, place, footerLine, lastBaseline, footerInsets.bottom));
}

} // namespace

LayoutDescriptorList spacingRules(const Slide& slide, const HeaderBodySpacing& spacing)
{
    constexpr quint64 headers = 0xFF;
    constexpr quint64 blocks = 0xFF00;
    enum : qint64 { top = 0, lastBaseline = 4, capHeight = 5, descender = 6 };
    enum : qint64 { place = 0, atLeast = 1, fromContainer = 2 };

    const auto rule = SlideLayoutDescriptor::descriptorWithConstant;
    if (slide.foregroundHasOnlyHeaders() && slide.hasScalableElement())
        return {rule(headers, descender, place, headers, capHeight, spacing.fitHeaders)};
    if (slide.foregroundHasOnlyHeaders())
        return {rule(headers, lastBaseline, place, headers, capHeight, spacing.headers)};
    return {rule(headers, lastBaseline, place, headers, capHeight, spacing.headerToHeader),
            rule(blocks, lastBaseline, place, headers, capHeight, spacing.bodyToHeader),
            rule(blocks, lastBaseline, place, blocks, capHeight, spacing.bodyToBody),
            rule(headers, top, fromContainer, blocks, capHeight, spacing.headerTopToBody),
            rule(headers, lastBaseline, atLeast, blocks, capHeight, spacing.headerToBodyAtLeast)};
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
    LayoutDescriptorList rules = values.spacingRules;
    appendFootnoteAndFooterRules(rules, values.footnoteSpacing, values.contentInsets, values.footerInsets);
    stylesheet.setLayoutDescriptors(std::move(rules));
}

} // namespace sm::SlideLayout

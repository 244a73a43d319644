/*
 * Adds the closing rules to a list that already holds a theme's own, tying the first element to
 * the top inset and the footnotes and footer line to the bottom ones.
 */
#include "themes/builtin/CommonLayoutRules.h"

#include "model/SlideElementType.h"

namespace sm::CommonLayoutRules {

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
    // A positive constant puts the second element above the first one's line, a negative one below
    // it. Hence the top inset is negated, while the distances counted up from the bottom are not.
    list.push_back(rule(container, top, place, headersAndBlocks, capHeight, -contentInsets.top));
    list.push_back(rule(footnote, capHeight, place, footnote, lastBaseline, footnoteSpacing));
    list.push_back(rule(footerLine, capHeight, place, footnote, lastBaseline, contentInsets.bottom));
    list.push_back(rule(container, bottom, place, footnote, lastBaseline, contentInsets.bottom));
    list.push_back(rule(container, bottom, place, footerLine, lastBaseline, footerInsets.bottom));
}

} // namespace sm::CommonLayoutRules

/*
 * Appends the closing rules that each theme's layout list shares, all written as distances from a
 * last baseline.
 */
#include "themes/builtin/LayoutRules.h"

namespace sm::LayoutRules {

void appendFootnoteAndFooterRules(LayoutDescriptorList& list, double footnoteSpacing, double contentBottom, double footerBottom)
{
    list.push_back(rule(footnote, capHeight, place, footnote, lastBaseline, footnoteSpacing));
    // This rule and the next share one distance, so footnotes keep it whichever edge bounds them.
    list.push_back(rule(footerLine, capHeight, place, footnote, lastBaseline, contentBottom));
    list.push_back(rule(container, bottom, place, footnote, lastBaseline, contentBottom));
    list.push_back(rule(container, bottom, place, footerLine, lastBaseline, footerBottom));
}

} // namespace sm::LayoutRules

#pragma once
// The layout rules that close every built-in theme's list: the first
// element's cap height below the top inset, footnotes stacked upwards from
// the bottom inset above the footer line, and the footer line on the bottom
// footer inset.

#include "themes/Stylesheet.h"

namespace sm::CommonLayoutRules {

// Appends the five rules; `footnoteSpacing` is the distance between two
// footnotes (as a rule their text size).
void appendFootnoteAndFooterRules(LayoutDescriptorList& list, double footnoteSpacing, const EdgeInsets& contentInsets,
                                  const EdgeInsets& footerInsets);

} // namespace sm::CommonLayoutRules

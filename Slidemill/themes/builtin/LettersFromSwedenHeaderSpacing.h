#pragma once
// The distance Letters from Sweden keeps between two "[fit]" headers on a
// slide of headers only: it grows with the larger of the two headers as the
// layout actually draws them, so very large headers do not touch.

#include "themes/LayoutRuleView.h"

namespace sm::LettersFromSwedenHeaderSpacing {

// The point size of the font at the first character of the view's text
// (0 when the text is empty or has no font) times the view's content scale;
// none for a view without text.
std::optional<double> effectiveTextSize(const LayoutRuleView* view);

// From the last baseline of the header above to the cap height of the one
// below, in points at the reference size: -38 when the larger effective
// size is above 300 points, -19 above 100, else -12.
double spacingBetween(const LayoutRuleView* above, const LayoutRuleView* below);

} // namespace sm::LettersFromSwedenHeaderSpacing

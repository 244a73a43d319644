#pragma once
// Shrinks a stack of views until the caller's layout fits: a bisection over
// the views' total height for the largest total at which the layout is at
// most one unit too tall, each view's content scale following its share of
// that height. The foreground of a slide, the presenter display and the
// export of notes pages all fit this way.

#include "foundation/ContentFittingView.h"

#include <functional>
#include <vector>

namespace sm::ViewFitting {

// A layout within this much of fitting is taken, and the search stops once
// its interval is this narrow.
inline constexpr double Tolerance = 1.0;
// What the non-uniform distribution moves at a time.
inline constexpr double Step = 1.0;

// Lays out everything at the views' current content scales and answers how
// far it is too tall (zero or less: it fits).
using Layout = std::function<double()>;
// A view's current height, in the units the layout's overflow is measured in.
using Height = std::function<double(const ContentFittingView& view)>;

// On return the views have the scales of the layout that ran last. Uniform:
// every view shrinks by one factor; otherwise the tallest give way first.
// A view that starts 0 high keeps its scale.
void layoutViewsToFit(const std::vector<ContentFittingView*>& views, bool uniform, const Height& heightOf, const Layout& layout);

// New heights summing to about the target, starting from the current ones,
// none above its maximum in the uniform distribution.
std::vector<double> fitHeights(const std::vector<double>& current, double target, const std::vector<double>& maximum,
                               bool uniform);

// Each view's scale becomes its starting scale times its share of its
// starting height; a view that started 0 high keeps its starting scale.
void applyHeights(const std::vector<double>& heights, const std::vector<ContentFittingView*>& views,
                  const std::vector<double>& originalHeights, const std::vector<double>& originalScales);

} // namespace sm::ViewFitting

/*
 * Shrinks views by bisecting their total height: each round picks a total, splits it into heights,
 * turns these into content scales and runs the caller's layout to see whether the result is too
 * tall. The heights of one round are the start of the next, while the original heights and scales
 * stay fixed as the reference for maxima and shares.
 */
#include "rendering/items/ViewFitting.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sm::ViewFitting {

namespace {
double sum(const std::vector<double>& values)
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}
} // namespace

// With heights 100 and 300 and a target of 200, the uniform way gives 50 and 150, the other 100
// and 100.
std::vector<double> fitHeights(const std::vector<double>& current, double target, const std::vector<double>& maximum,
                               bool uniform)
{
    std::vector<double> heights = current;
    if (heights.empty())
        return heights;
    const double total = sum(current);
    if (uniform) {
        const double factor = total > 0.0 ? target / total : 1.0;
        for (std::size_t i = 0; i < heights.size(); ++i)
            heights[i] = std::min(current[i] * factor, maximum[i]);
        return heights;
    }
    if (total > target) {
        // The tallest gives way first (the first of equals).
        while (sum(heights) > target) {
            // Whole steps can leave the sum up to one Step below the target. Once the tallest has
            // nothing left, no view can give more and the loop must stop.
            const auto tallest = std::max_element(heights.begin(), heights.end());
            if (*tallest <= 0.0)
                break;
            *tallest -= Step;
        }
        return heights;
    }
    // The smallest of those with room to grow gets back first.
    while (target > sum(heights)) {
        std::size_t chosen = 0;
        bool found = false;
        for (std::size_t i = 0; i < heights.size(); ++i) {
            // From 100 and 100 with maxima 100 and 300, only the second has room, so a target of
            // 300 gives 100 and 200.
            if (heights[i] < maximum[i] - Step && (!found || heights[i] < heights[chosen])) {
                chosen = i;
                found = true;
            }
        }
        heights[chosen] += Step;
    }
    return heights;
}

void applyHeights(const std::vector<double>& heights, const std::vector<ContentFittingView*>& views,
                  const std::vector<double>& originalHeights, const std::vector<double>& originalScales)
{
    for (std::size_t i = 0; i < views.size(); ++i) {
        // Nothing to take a share of: the view keeps the scale it came with.
        if (originalHeights[i] == 0.0) {
            views[i]->setContentScale(originalScales[i]);
            continue;
        }
        // Working from the starting scale keeps rounds from compounding: 200 high at scale 0.8,
        // cut to 150, gives 0.6.
        views[i]->setContentScale(originalScales[i] * heights[i] / originalHeights[i]);
    }
}

void layoutViewsToFit(const std::vector<ContentFittingView*>& views, bool uniform, const Height& heightOf, const Layout& layout)
{
    // This must run before heights are read, since they belong to a finished layout.
    double overflow = layout();
    if (overflow <= 0.0)
        return;

    std::vector<double> originalHeights;
    std::vector<double> originalScales;
    for (const ContentFittingView* view : views) {
        originalHeights.push_back(heightOf(*view));
        originalScales.push_back(view->contentScale());
    }
    if (std::abs(overflow) <= Tolerance)
        return;

    // Throughout the search, lo is a total that fitted (or 0) and hi one that was too tall.
    double lo = 0.0;
    double hi = sum(originalHeights);
    std::vector<double> current = originalHeights;
    std::vector<double> lastFitting = originalHeights;
    while (hi - lo > Tolerance) {
        const double mid = lo + (hi - lo) * 0.5;
        current = fitHeights(current, mid, originalHeights, uniform);
        applyHeights(current, views, originalHeights, originalScales);
        overflow = layout();
        if (overflow > 0.0) {
            hi = mid;
        } else {
            lastFitting = current;
            lo = mid;
        }
        if (std::abs(overflow) <= Tolerance)
            break;
    }
    if (overflow > Tolerance) {
        // The last try is too tall: back to the last one that fitted (the
        // starting scales when none did).
        applyHeights(lastFitting, views, originalHeights, originalScales);
        layout();
    }
}

} // namespace sm::ViewFitting

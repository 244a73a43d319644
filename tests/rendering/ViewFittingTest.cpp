/*
 * Checks how ViewFitting shrinks and regrows views until a layout fits, using views whose height
 * is simply a natural height times a scale, so every result can be worked out by hand. Stack owns
 * the views and gives the fitter plain pointers, a height function and a layout callback that
 * notes each run's total. The last test calls the height distribution directly, without any views.
 */
#include "rendering/items/ViewFitting.h"

#include <gtest/gtest.h>

#include <numeric>

namespace sm::test {
namespace {

// A view whose height follows its content scale, as a measured view's does.
class StretchyView : public ContentFittingView {
public:
    explicit StretchyView(double naturalHeight) : naturalHeight(naturalHeight) {}
    double contentScale() const override { return scale; }
    void setContentScale(double s) override { scale = s; }
    double height() const { return naturalHeight * scale; }

    double naturalHeight;
    double scale = 1.0;
};

struct Stack {
    explicit Stack(std::vector<double> heights)
    {
        for (double h : heights)
            views.push_back(std::make_unique<StretchyView>(h));
    }
    // The pointers are borrowed, so the stack must outlive the fitting.
    std::vector<ContentFittingView*> fitting() const
    {
        std::vector<ContentFittingView*> result;
        for (const auto& v : views)
            result.push_back(v.get());
        return result;
    }
    double total() const
    {
        return std::accumulate(views.begin(), views.end(), 0.0, [](double sum, const auto& v) { return sum + v->height(); });
    }
    // Fits `limit` high; records each run's total.
    void fit(bool uniform, double limit)
    {
        // The callback returns by how much the layout is too tall: positive when it must shrink,
        // zero or less when it fits.
        ViewFitting::layoutViewsToFit(
            fitting(), uniform, [](const ContentFittingView& v) { return static_cast<const StretchyView&>(v).height(); },
            [&] {
                totals.push_back(total());
                return total() - limit;
            });
    }
    std::vector<std::unique_ptr<StretchyView>> views;
    // The first entry is the total before any scale was changed.
    std::vector<double> totals;
};

TEST(ViewFittingTest, BisectsTheTotalHeightUntilTheLayoutFits)
{
    struct Case {
        const char* name;
        bool uniform;
        std::vector<double> scales;
        std::vector<double> totals;
    };
    // The tried totals halve the range: 200 between 0 and 400, 100 between 0 and 200, 150 between
    // 100 and 200. Uniformly both scales end at 150 / 400 = 0.375; otherwise both views are 75
    // high, which is 75 / 100 = 0.75 and 75 / 300 = 0.25.
    const Case cases[] = {
        // Tries at 200 (too tall), 100 (fits), 150 (fits exactly).
        {"uniform", true, {0.375, 0.375}, {400, 200, 100, 150}},
        // 200: only the tall view gives way, to 100; 100: both alternately
        // to 50; 150: both grow back alternately to 75.
        {"tallest first", false, {0.75, 0.25}, {400, 200, 100, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stack stack({100, 300});
        stack.fit(c.uniform, 150);
        EXPECT_DOUBLE_EQ(stack.views[0]->scale, c.scales[0]);
        EXPECT_DOUBLE_EQ(stack.views[1]->scale, c.scales[1]);
        EXPECT_EQ(stack.totals, c.totals);
    }
}

TEST(ViewFittingTest, ALayoutWithinAPointOfFittingIsLeftAlone)
{
    // The limits are 420, 400, 399.5 and 399 for a total of 400. A single run shows that nothing
    // was tried after the first layout.
    for (double tooTall : {-20.0, 0.0, 0.5, 1.0}) {
        SCOPED_TRACE(tooTall);
        Stack stack({100, 300});
        stack.fit(true, 400 - tooTall);
        EXPECT_EQ(stack.totals.size(), 1u);
        EXPECT_EQ(stack.views[0]->scale, 1.0);
        EXPECT_EQ(stack.views[1]->scale, 1.0);
    }
}

TEST(ViewFittingTest, ALayoutThatNeverFitsEndsAtTheStartingScales)
{
    Stack stack({100, 300});
    // A start other than 1.0 tells restored scales from reset ones: the starting total is 100 +
    // 300 * 0.5 = 250.
    stack.views[1]->scale = 0.5;
    // Too tall by far more than the views can give: a fixed part that never shrinks.
    ViewFitting::layoutViewsToFit(
        stack.fitting(), true, [](const ContentFittingView& v) { return static_cast<const StretchyView&>(v).height(); },
        [&] {
            stack.totals.push_back(stack.total());
            return stack.total() + 1000;
        });
    EXPECT_EQ(stack.views[0]->scale, 1.0);
    EXPECT_EQ(stack.views[1]->scale, 0.5);
    // The last run laid out the starting scales.
    EXPECT_DOUBLE_EQ(stack.totals.back(), 250.0);
    // Several runs prove that smaller totals were tried before the scales were put back.
    EXPECT_GT(stack.totals.size(), 3u);
}

TEST(ViewFittingTest, AViewWithoutHeightKeepsItsScale)
{
    // No scale can be derived from a height of 0, so the other view has to give all of the
    // shrinking, from 300 to 150.
    Stack stack({0, 300});
    stack.views[0]->scale = 0.7;
    stack.fit(true, 150);
    EXPECT_EQ(stack.views[0]->scale, 0.7);
    // One point of height is 1 / 300 of this view's scale, the same tolerance of a point as in the
    // total below.
    EXPECT_NEAR(stack.views[1]->scale, 0.5, 1.0 / 300);
    EXPECT_LE(stack.total(), 151.0);
}

TEST(ViewFittingTest, DistributionsKeepTheTargetSum)
{
    struct Case {
        const char* name;
        std::vector<double> current;
        double target;
        std::vector<double> maximum;
        bool uniform;
        std::vector<double> expected;
    };
    // Shrinking 400 to 200 halves both heights. In the capped row the maxima add up to 400, so the
    // target of 600 is not reached. Tallest first takes all 100 points from the second view, and
    // in the last row the 2 missing points push the first view past its maximum.
    const Case cases[] = {
        {"uniform shrink", {100, 300}, 200, {100, 300}, true, {50, 150}},
        // Growing never passes a view's starting height.
        {"uniform capped", {50, 150}, 600, {100, 300}, true, {100, 300}},
        {"tallest first", {100, 300}, 300, {100, 300}, false, {100, 200}},
        {"smallest grows back first", {50, 50}, 120, {60, 300}, false, {59, 61}},
        // None has room: the first grows.
        {"none has room", {100, 300}, 402, {100, 300}, false, {102, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ViewFitting::fitHeights(c.current, c.target, c.maximum, c.uniform), c.expected);
    }
}

} // namespace
} // namespace sm::test

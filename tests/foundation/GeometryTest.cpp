/*
 * Checks the geometry functions against exact results worked out by hand. They are called with
 * plain values and share no state, so the tests can run in any order. The larger functions are
 * driven by tables whose row name is put into the failure message by SCOPED_TRACE, so a new case
 * needs only a new row.
 */
#include "foundation/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sm;

TEST(Geometry, RectangleHelpers)
{
    const QRectF r(1, 2, 10, 20);
    const QRectF b(100, 200, 50, 60);
    // Centring uses only the size of r: (50 - 10) / 2 = 20 and (60 - 20) / 2 = 20. The InRect
    // forms add the origin of b, which gives 120 and 220.
    EXPECT_EQ(RectCenteredInBoundsOfRect(r, b), QRectF(20, 20, 10, 20));
    EXPECT_EQ(RectCenteredInRect(r, b), QRectF(120, 220, 10, 20));
    EXPECT_EQ(RectWithSizeCenteredInBoundsOfRect(b, QSizeF(10, 20)), QRectF(20, 20, 10, 20));
    EXPECT_EQ(RectWithSizeCenteredInRect(b, QSizeF(10, 20)), QRectF(120, 220, 10, 20));
    // The first two numbers move the origin and the last two are added to the size: 10 + 3 = 13
    // and 20 + 4 = 24.
    EXPECT_EQ(RectByOffsettingAndResizing(r, 1, 2, 3, 4), QRectF(2, 4, 13, 24));
    EXPECT_EQ(RectWithHeight(r, 7), QRectF(1, 2, 10, 7));
    EXPECT_EQ(SizeScaledBy(QSizeF(3, 4), 2.5), QSizeF(7.5, 10));
    EXPECT_EQ(RectScaledBy(r, 2), QRectF(2, 4, 20, 40));
    // Negative sizes are left as they are.
    const QRectF negative = RectByOffsettingAndResizing(r, 0, 0, -30, 0);
    // 10 - 30 = -20. Normalising the rectangle would have given x -19 and width 20 instead.
    EXPECT_EQ(negative.width(), -20);
    EXPECT_EQ(negative.x(), 1);
}

TEST(Geometry, ScaleFactorForFillMode)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        int mode;
        QSizeF frame, content;
        double ownScale, expected;
    };
    // Mode 1 takes the larger of the two frame to content ratios and mode 2 the smaller: 400 / 200
    // = 2 and 400 / 100 = 4. Other modes take the own scale. A result that is zero, subnormal,
    // infinite or NaN becomes 1. When just one ratio is NaN, as in 0 / 0, the other one, 50 / 100
    // = 0.5, is used.
    const Case cases[] = {
        {"fill covers", 1, {400, 400}, {200, 100}, 7, 4},
        {"fit fits", 2, {400, 400}, {200, 100}, 7, 2},
        {"other modes use the own scale", 3, {400, 400}, {200, 100}, 0.5, 0.5},
        {"zero content: fill is infinite, falls back", 1, {400, 400}, {0, 0}, 7, 1},
        {"zero content: fit is infinite, falls back", 2, {400, 400}, {0, 0}, 7, 1},
        {"own scale 0 falls back", 0, {400, 400}, {200, 100}, 0, 1},
        {"own scale NaN falls back", 5, {400, 400}, {200, 100}, nan, 1},
        {"subnormal own scale falls back", 3, {1, 1}, {1, 1}, 1e-310, 1},
        {"NaN ratio: fill takes the other", 1, {0, 50}, {0, 100}, 7, 0.5},
        {"NaN ratio: fit takes the other", 2, {0, 50}, {0, 100}, 7, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(ScaleFactorForFillMode(c.mode, c.frame, c.content, c.ownScale), c.expected);
    }
}

TEST(Geometry, MediaContentRectForFillMode)
{
    struct Case {
        const char* name;
        int mode, alignment;
        QSizeF content;
        double ownScale;
        QRectF bounds, expected;
    };
    // The content is scaled, centred in the bounds' size and then rounded outwards. In the 333
    // wide case the scale is 2, so the content spans 66.5 to 266.5, which becomes 66 to 267, a
    // width of 201. Alignment shifts the content only where there is room left beside it: 4 puts
    // it at x 0, other nonzero values at 400 - 200 = 200.
    const Case cases[] = {
        {"fill", 1, 0, {200, 100}, 1, {0, 0, 400, 400}, {-200, 0, 800, 400}},
        {"fit", 2, 0, {200, 100}, 1, {0, 0, 400, 400}, {0, 100, 400, 200}},
        {"fit left", 2, 4, {100, 100}, 1, {0, 0, 400, 200}, {0, 0, 200, 200}},
        {"fit right", 2, 8, {100, 100}, 1, {0, 0, 400, 200}, {200, 0, 200, 200}},
        {"fit other alignment is right", 2, 2, {100, 100}, 1, {0, 0, 400, 200}, {200, 0, 200, 200}},
        {"fit centred", 2, 0, {100, 100}, 1, {0, 0, 400, 200}, {100, 0, 200, 200}},
        {"wide content is never moved", 1, 4, {200, 100}, 1, {0, 0, 400, 400}, {-200, 0, 800, 400}},
        {"bounds origin ignored", 2, 0, {200, 100}, 1, {50, 60, 400, 400}, {0, 100, 400, 200}},
        {"own scale", 3, 0, {10, 10}, 2, {0, 0, 100, 100}, {40, 40, 20, 20}},
        {"integral: edges rounded outwards", 2, 0, {100, 100}, 1, {0, 0, 333, 200}, {66, 0, 201, 200}},
        {"zero content", 1, 0, {0, 0}, 1, {0, 0, 400, 400}, {200, 200, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MediaContentRectForFillMode(c.mode, c.alignment, c.content, c.ownScale, c.bounds), c.expected);
    }
}

TEST(Geometry, VideoGravityForFillMode)
{
    // Only modes 1 and 2 keep the proportions; the other values tried here stretch.
    EXPECT_EQ(VideoGravityForFillMode(1), Qt::KeepAspectRatioByExpanding);
    EXPECT_EQ(VideoGravityForFillMode(2), Qt::KeepAspectRatio);
    EXPECT_EQ(VideoGravityForFillMode(0), Qt::IgnoreAspectRatio);
    EXPECT_EQ(VideoGravityForFillMode(3), Qt::IgnoreAspectRatio);
}

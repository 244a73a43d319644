// Where the presenter display puts its parts, worked out on a 1920 x 1080
// display (y up): the two columns, both slides with and without notes, in
// both aspect ratios, the notes area, the counter, the clock and the bar.
#include "windows/presenting/PresenterDisplayLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>

using namespace sm;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRectF& r, std::ostream* os)
{
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
QT_END_NAMESPACE

namespace {

constexpr double third = 1.0 / 3.0;

::testing::AssertionResult near(const QRectF& actual, const QRectF& expected)
{
    const double e = 1e-3;
    if (std::abs(actual.x() - expected.x()) < e && std::abs(actual.y() - expected.y()) < e
        && std::abs(actual.width() - expected.width()) < e && std::abs(actual.height() - expected.height()) < e)
        return ::testing::AssertionSuccess();
    std::ostringstream text;
    PrintTo(actual, &text);
    text << " is not ";
    PrintTo(expected, &text);
    return ::testing::AssertionFailure() << text.str();
}

const QSizeF wide(1280, 720);
const QSizeF fourThree(1024, 768);

TEST(PresenterDisplayLayout, ColumnsOfTheMiddleBand)
{
    for (bool notes : {true, false}) {
        const PresenterDisplayLayout layout = presenterDisplayLayout({{1920, 1080}, wide, notes, 0, 10});
        // Bands of 129.6 above and below; W/36 at either side; W/60 between.
        EXPECT_TRUE(near(layout.leftColumn, {53, 129, 891, 822}));
        EXPECT_TRUE(near(layout.rightColumn, {976, 129, 891, 822}));
        EXPECT_DOUBLE_EQ(layout.textScale, 1.5);
    }
}

TEST(PresenterDisplayLayout, SlidesFollowTheNotesAndTheAspectRatio)
{
    struct Case {
        const char* name;
        QSizeF reference;
        bool notes;
        QRectF current, next;
    };
    const Case cases[] = {
        // Width-limited: 32 + 501.19 + 216 is not more than 822.
        {"16:9 with notes", wide, true, {53, 413.40625, 891, 501.1875}, {560, 165.40625, 384, 216}},
        {"16:9 without notes", wide, false, {53 + third, 238.5, 1072, 603}, {1157 + third, 442.5, 709 + third, 399}},
        // Height-limited: 822 - 216 - 32 high, right-aligned in the column.
        {"4:3 with notes", fourThree, true, {178 + 2 * third, 377, 765 + third, 574}, {656, 129, 288, 216}},
        // The next slide's width follows the right area, not the current slide.
        {"4:3 without notes", fourThree, false, {53 + third, 138, 1072, 804}, {1157 + third, 410, 709 + third, 532}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PresenterDisplayLayout layout = presenterDisplayLayout({{1920, 1080}, c.reference, c.notes, 0, 10});
        EXPECT_TRUE(near(layout.currentSlideExact, c.current));
        EXPECT_TRUE(near(layout.nextSlideExact, c.next));
        // Snapped outwards to whole points.
        EXPECT_TRUE(layout.currentSlide.contains(layout.currentSlideExact));
        EXPECT_LT(layout.currentSlide.width() - c.current.width(), 2);
        EXPECT_EQ(layout.currentSlide.x(), std::floor(layout.currentSlideExact.x()));
        EXPECT_EQ(layout.notesArea.has_value(), c.notes);
    }
}

TEST(PresenterDisplayLayout, NotesHangFromTheTopOfTheRightColumnsBlock)
{
    const PresenterDisplayLayout layout = presenterDisplayLayout({{1920, 1080}, wide, true, 0, 10});
    ASSERT_TRUE(layout.notesArea);
    EXPECT_EQ(layout.currentSlide, QRectF(53, 413, 891, 502));
    EXPECT_EQ(layout.nextSlide, QRectF(560, 165, 384, 217));
    // As high as the slides' block, level with it.
    EXPECT_TRUE(near(*layout.notesArea, {976, 165.40625, 891, 749.1875}));
    // Short notes keep their height and hang from the area's top (914.59 up).
    EXPECT_EQ(presenterNotesFrame(*layout.notesArea, 100), QRectF(976, 814, 891, 101));
}

TEST(PresenterDisplayLayout, CounterClockAndBar)
{
    const PresenterDisplayLayout first = presenterDisplayLayout({{1920, 1080}, wide, true, 0, 10});
    // The fraction is worked out in single precision.
    EXPECT_TRUE(near(first.progressBar, {0, 0, 192, 25})) << "1 of 10: a tenth of the width";
    // W/120 above the snapped current slide, left-aligned with it.
    EXPECT_EQ(first.slideNumber, QRectF(53, 931, 891, 130));
    // Right edge 15 in, top 10 down, as wide as the display.
    EXPECT_TRUE(near(first.clock, {-15, 940.4, 1920, 129.6}));
    EXPECT_TRUE(near(topDown(first.clock, 1080), {-15, 10, 1920, 129.6}));
    EXPECT_TRUE(near(topDown(first.progressBar, 1080), {0, 1055, 192, 25}));

    EXPECT_EQ(presenterDisplayLayout({{1920, 1080}, wide, true, 9, 10}).progressBar, QRectF(0, 0, 1920, 25));
    EXPECT_EQ(presenterDisplayLayout({{1920, 1080}, wide, true, 0, 0}).progressBar.width(), 0) << "no slides: no bar";
}

} // namespace

/*
 * Checks the measurements, scaling and link clicks of a text element view against the layout it
 * owns. The layout works in the text's own units, and the view multiplies its results by the text
 * scale and divides incoming frames and points by it, so most expectations are a layout value
 * times the scale. Scale and frame are therefore set before anything is measured. Clicks on links
 * come back as notifications, which the link fixture collects, and the last test covers the debug
 * frames, a setting that reaches every live view.
 */
#include "RenderingTestSupport.h"

#include "foundation/RezovadorIdeConfiguration.h"
#include "platform/NotificationCenter.h"
#include "rendering/text/SlideTextElementView.h"
#include "themes/TextAttachments.h"

#include <QObject>

#include <cmath>

namespace sm::test {
namespace {

std::unique_ptr<SlideTextElementView> viewOf(const AttributedString& text, QObject* slideView = nullptr)
{
    return std::make_unique<SlideTextElementView>(text, nullptr, slideView);
}

// The padding asked for is reduced by the side bearing of "M" and rounded down, so the ink rather
// than the glyph's box meets the edge. With a bearing of about 3, a padding of 20 becomes about 17
// at full scale.
TEST(SlideTextElementViewTest, PaddingKeepsTheFirstGlyphsInkOnTheEdge)
{
    // A size at which the "M" of Work Sans has a side bearing of about 3 points.
    const double perPoint = fontEntry(100).sideBearingOfM / 100.0;
    ASSERT_GT(perPoint, 0.0);
    // Dividing 3 by the bearing per point gives the font size whose bearing is about 3, whatever
    // the font's own proportions are.
    const double size = 3.0 / perPoint;
    const double bearing = fontEntry(size).sideBearingOfM;
    QObject slideView;
    auto view = viewOf(AttributedString(QStringLiteral("Metrics"), textAttributes(size)), &slideView);
    view->setFrame(QRectF(0, 0, 600, 200));

    view->setSlideViewScale(1.0);
    EXPECT_NEAR(view->sideBearing(), bearing, 1e-9);
    view->setPadding(20);
    EXPECT_EQ(view->padding(), std::floor(20 - bearing));
    EXPECT_DOUBLE_EQ(view->textLayout().lineFragmentPadding(), view->padding());

    view->setSlideViewScale(0.5);
    // The padding is set again after the scale changes, because the bearing taken off it shrinks
    // with the scale: at 0.5 it is about 1.5, so 20 becomes about 18.
    view->setPadding(20);
    EXPECT_EQ(view->padding(), std::floor(20 - bearing / 2));
    // The layout is not scaled itself, so it gets the view's lengths divided by 0.5: twice the
    // padding, and 600 / 0.5 = 1200 for the width.
    EXPECT_DOUBLE_EQ(view->textLayout().lineFragmentPadding(), view->padding() * 2);
    EXPECT_DOUBLE_EQ(view->textLayout().containerWidth(), 1200.0);
}

// The text scale is the slide view's scale times the content scale, and a product that is zero,
// subnormal, infinite or not a number counts as 1. A fresh view is such a case, since its slide
// view scale starts at 0.
TEST(SlideTextElementViewTest, ScalesThatAreNotNormalNumbersCountAsOne)
{
    QObject slideView;
    auto view = viewOf(AttributedString(QStringLiteral("Scaled"), textAttributes(24)), &slideView);
    EXPECT_EQ(view->slideViewScale(), 0.0);
    EXPECT_EQ(view->contentScale(), 1.0);
    EXPECT_EQ(view->textViewScale(), 1.0);
    for (double contentScale : {0.0, 1e-310, std::nan(""), double(INFINITY)}) {
        view->setSlideViewScale(2.0);
        view->setContentScale(contentScale);
        EXPECT_EQ(view->textViewScale(), 1.0) << contentScale;
    }
    // 2.0 * 0.5 is 1, the same as the fallback, so the next case, 2.0 * 0.25 = 0.5, is the one
    // that shows the product is used.
    view->setContentScale(0.5);
    EXPECT_EQ(view->textViewScale(), 1.0);
    view->setContentScale(0.25);
    EXPECT_EQ(view->textViewScale(), 0.5);
    // Only the product is replaced or combined; the slide view's scale still reads back as it was
    // set.
    EXPECT_EQ(view->slideViewScale(), 2.0);
}

// Two lines of different sizes show which line each metric reads: 40-point values may appear only
// in the top metrics and 20-point values only in the bottom ones. All of them are halved by the
// scale.
TEST(SlideTextElementViewTest, TopMetricsComeFromTheFirstLineAndBottomMetricsFromTheLast)
{
    AttributedString text(QStringLiteral("Big\n"), textAttributes(40));
    text.append(QStringLiteral("small"), textAttributes(20));
    QObject slideView;
    auto view = viewOf(text, &slideView);
    view->setSlideViewScale(0.5);
    view->setFrame(QRectF(0, 0, 400, 100));
    const auto& lines = view->textLayout().lines();
    ASSERT_EQ(lines.size(), 2u);
    const auto& big = fontEntry(40);
    const auto& small = fontEntry(20);
    EXPECT_NEAR(view->distanceFromTopToBaseline(), lines[0].baseline * 0.5, 1e-9);
    EXPECT_NEAR(view->distanceFromTopToCapHeightOrAttachment(), (lines[0].baseline - big.capHeight) * 0.5, 1e-9);
    // A line's baseline offset is the distance from its baseline down to the bottom of its
    // fragment.
    EXPECT_NEAR(view->distanceFromBottomToBaselineOrAttachment(), lines[1].baselineOffset() * 0.5, 1e-9);
    EXPECT_NEAR(view->distanceFromBottomToDescenderOrAttachment(), (lines[1].baselineOffset() - small.descent) * 0.5, 1e-9);
    // "small" has no descender: its lowest ink sits on the baseline.
    EXPECT_NEAR(view->bottomUnusedSpace(), lines[1].baselineOffset() * 0.5, 0.5);
    EXPECT_EQ(view->firstLineRange(), (TextRange{0, 4}));
    EXPECT_EQ(view->lastLineRange(), (TextRange{4, 5}));
    // The intrinsic size is the used size at the scale.
    const QSizeF size = view->intrinsicContentSizeForContainerSize(QSizeF(800, SlideTextLayout::UnboundedWidth));
    EXPECT_NEAR(size.height(), lines[1].fragment.bottom() * 0.5, 1e-9);
}

// Covers text without ordinary glyphs. White space still has a line and its height but no ink, so
// its metrics are 0; empty text has no size either; and a line holding only a picture is measured
// by the picture.
TEST(SlideTextElementViewTest, WhiteSpaceEmptyTextAndAttachmentOnlyLines)
{
    auto blank = viewOf(AttributedString(QStringLiteral("  \t "), textAttributes(30)));
    blank->setFrame(QRectF(0, 0, 300, 100));
    for (double metric : {blank->distanceFromTopToBaseline(), blank->distanceFromTopToCapHeightOrAttachment(),
                          blank->distanceFromBottomToBaselineOrAttachment(), blank->distanceFromBottomToDescenderOrAttachment(),
                          blank->bottomUnusedSpace()})
        EXPECT_EQ(metric, 0.0);
    EXPECT_NEAR(blank->intrinsicContentSizeForContainerSize(QSizeF(300, 1e9)).height(), fontEntry(30).lineHeight(), 1e-9);

    auto empty = viewOf(AttributedString());
    EXPECT_EQ(empty->intrinsicContentSizeForContainerSize(QSizeF(300, 1e9)), QSizeF(0, 0));
    EXPECT_EQ(empty->sideBearing(), 0.0);
    EXPECT_EQ(empty->firstLineRange(), TextRange{});
    EXPECT_EQ(empty->lastLineRange(), TextRange{});
    EXPECT_EQ(empty->distanceFromTopToCapHeightOrAttachment(), 0.0);

    QImage image(30, 50, QImage::Format_ARGB32);
    image.fill(Qt::red);
    AttributedString picture = TextAttachments::brk_attributedStringWithImage(image);
    // A picture's text carries no font of its own here, so attributes are added over it, which
    // leaves its attachment in place.
    picture.addAttributes(textAttributes(10), picture.range());
    auto only = viewOf(picture);
    only->setFrame(QRectF(0, 0, 300, 100));
    const auto& line = only->textLayout().lines().front();
    // The picture is 50 high and stands on the baseline, so its top is 50 above it. The plain
    // baseline distance stays 0, as the line has no text.
    EXPECT_NEAR(only->distanceFromTopToTextAttachment(), line.baseline - 50, 1e-9);
    EXPECT_NEAR(only->distanceFromTopToCapHeightOrAttachment(), line.baseline - 50, 1e-9);
    EXPECT_EQ(only->distanceFromTopToBaseline(), 0.0);
    EXPECT_NEAR(only->distanceFromBottomToTextAttachment(), line.baselineOffset(), 1e-9);
    // The combined bottom distance is 0 on a line without text, while the attachment's own
    // distance above is the whole baseline offset.
    EXPECT_NEAR(only->distanceFromBottomToBaselineOrAttachment(), 0.0, 1e-9);
}

// A 10-point-high picture follows text on the last line. The descender reaches below the baseline
// the picture stands on, so that metric is smaller by the font's descent and the picture does not
// change it.
TEST(SlideTextElementViewTest, AnAttachmentCloserToTheBottomThanTheBaselinesWins)
{
    AttributedString text(QStringLiteral("first\nlast "), textAttributes(30));
    QImage image(10, 10, QImage::Format_ARGB32);
    AttributedString picture = TextAttachments::brk_attributedStringWithImage(image);
    picture.addAttributes(textAttributes(30), picture.range());
    text.append(picture);
    auto view = viewOf(text);
    view->setFrame(QRectF(0, 0, 500, 200));
    const auto& last = view->textLayout().lines().back();
    // The picture sits on the baseline: its distance equals the baseline's.
    EXPECT_NEAR(view->distanceFromBottomToBaselineOrAttachment(), last.baselineOffset(), 1e-9);
    EXPECT_NEAR(view->distanceFromBottomToDescenderOrAttachment(), last.baselineOffset() - fontEntry(30).descent, 1e-9);
}

// Sets up "Read this and", a line break and "later". Characters 5 to 8 are a visible link and 14
// to 18 a hidden one; the tests refer to them by these positions.
class LinkClickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextAttributes link = textAttributes(30, Qt::blue);
        link.link = QUrl(QStringLiteral("https://example.org/talk"));
        AttributedString text(QStringLiteral("Read "), textAttributes(30));
        text.append(QStringLiteral("this"), link);
        text.append(QStringLiteral(" and\n"), textAttributes(30));
        TextAttributes hiddenLink = link;
        hiddenLink.hidden = true;
        text.append(QStringLiteral("later"), hiddenLink);
        view = viewOf(text, &slideView);
        view->setFrame(QRectF(0, 0, 600, 200));
        observation = NotificationCenter::defaultCenter().addObserver(OpenLinkNotification, nullptr, [this](const Notification& n) {
            posted.push_back(n);
        });
    }
    // A point halfway between two character positions and 5 units above the baseline, where the
    // letters are. It is in layout units, which match the view's only at scale 1, and both
    // positions must lie on the same existing line.
    QPointF middleOf(qsizetype from, qsizetype to) const
    {
        const auto& layout = view->textLayout();
        const auto* line = layout.lineForCharacter(from);
        return {(layout.xForCharacter(*line, from) + layout.xForCharacter(*line, to)) / 2, line->baseline - 5};
    }

    // Declared before the view that holds its address, so it is destroyed after it.
    QObject slideView;
    std::unique_ptr<SlideTextElementView> view;
    Observation observation;
    std::vector<Notification> posted;
};

// A handled click returns true and posts one notification, with the slide view as its object and
// the address under "url".
TEST_F(LinkClickTest, ASingleClickOnAVisibleLinkPostsOnce)
{
    EXPECT_TRUE(view->mouseReleased(middleOf(5, 9), 1));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].object, &slideView);
    EXPECT_EQ(posted[0].userInfo.value(QStringLiteral("url")).toUrl(), QUrl(QStringLiteral("https://example.org/talk")));
}

TEST_F(LinkClickTest, DoubleClicksClicksBesideAndHiddenLinksPostNothing)
{
    EXPECT_FALSE(view->mouseReleased(middleOf(5, 9), 2));
    EXPECT_FALSE(view->mouseReleased(middleOf(0, 4), 1));
    // Right of the line's end, at the height of the link.
    const auto* line = view->textLayout().lineForCharacter(5);
    EXPECT_FALSE(view->mouseReleased(QPointF(590, line->baseline - 5), 1));
    // The hidden link must behave like empty space, for clicks and for hit testing alike.
    EXPECT_FALSE(view->mouseReleased(middleOf(14, 19), 1));
    EXPECT_FALSE(view->hitTest(middleOf(14, 19)));
    EXPECT_TRUE(view->hitTest(middleOf(5, 9)));
    EXPECT_TRUE(posted.empty());
}

TEST_F(LinkClickTest, ClicksAreReadAtTheItemsScale)
{
    // From here a layout point p appears at p * 0.5 in the view, so a click at half the layout
    // position hits the link and one at double misses it.
    view->setSlideViewScale(0.5);
    const QPointF atReference = middleOf(5, 9);
    EXPECT_FALSE(view->hitTest(atReference * 2.0));
    EXPECT_TRUE(view->mouseReleased(atReference * 0.5, 1));
    EXPECT_EQ(posted.size(), 1u);
}

} // namespace
} // namespace sm::test

namespace sm::test {
namespace {

TEST(SlideTextElementViewDebugTest, SwitchingTheDebugFramesOnAsksEveryTextItemToRedraw)
{
    auto first = viewOf(AttributedString(QStringLiteral("one"), textAttributes(20)));
    auto second = viewOf(AttributedString(QStringLiteral("two"), textAttributes(20)));
    int redraws = 0;
    QObject::connect(first.get(), &SlideElementView::needsDisplay, [&] { ++redraws; });
    QObject::connect(second.get(), &SlideElementView::needsDisplay, [&] { ++redraws; });
    RezovadorIdeConfiguration configuration;
    configuration.setDebugTextFrames(true);
    // Counted before the frame of the first view is set, so the two redraws come from the setting
    // alone, one for each view.
    EXPECT_EQ(redraws, 2);
    // Drawn with frames: the green bounds show on a blank text.
    first->setFrame(QRectF(0, 0, 100, 40));
    const QImage image = picture(QSize(100, 40), [&](QPainter& p) { first->paint(p); });
    EXPECT_EQ(image.pixelColor(0, 35), QColor(Qt::green));
    // The setting reaches views that were made without this configuration object, so it is
    // switched off again before other tests draw.
    configuration.setDebugTextFrames(false);
}

} // namespace
} // namespace sm::test

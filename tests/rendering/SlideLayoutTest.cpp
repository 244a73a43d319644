/*
 * Lays out fake items of known size on a 1280 x 720 slide and compares frames, scales and paint
 * counts with numbers worked out by hand. A fixture owns the slide view and shares its stylesheet;
 * a test sets the rules, adds items, runs the view's layout and then reads the items' frames. Some
 * tests overwrite those frames and run a single SlideLayout step on them. Frames have y growing
 * upwards, so a frame's y is its lower edge. The last tests turn to the slide view itself: its
 * containers, its painting order and how often it lays out.
 */
#include "rendering/items/SlideLayout.h"
#include "model/SlideElementType.h"
#include "rendering/items/SlideView.h"
#include "themes/AbstractStylesheet.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace sm::test {
namespace {

// Reports whatever layout and scaling it was built with, so a test can pair any element type with
// any placement.
class FakeElement : public SlideElement {
public:
    FakeElement(SlideElementType type, SlideElementLayout layout, SlideElementScaling scaling)
        : SlideElement(type, std::nullopt, QString::number(serial++), std::nullopt)
        , m_layout(layout)
        , m_scaling(scaling)
    {
    }
    SlideElementLayout layout() const override { return m_layout; }
    SlideElementScaling scaling() const override { return m_scaling; }

private:
    // Every fake element differs from every other.
    static inline int serial = 0;
    SlideElementLayout m_layout;
    SlideElementScaling m_scaling;
};

SlideElementPtr element(SlideElementType type, SlideElementLayout layout = SlideElementLayoutForeground,
                        SlideElementScaling scaling = SlideElementScalingDefault)
{
    return std::make_shared<FakeElement>(type, layout, scaling);
}

// A view of fixed metrics whose content grows with its magnification.
class FakeView : public SlideElementView {
public:
    FakeView(SlideElementPtr element, QObject* slideView, QSizeF natural)
        : SlideElementView(std::move(element), slideView)
        , natural(natural)
    {
        // Starts from a known scale, so a test that expects 1.0 afterwards shows that the layout
        // left the item alone or set it back to its natural size.
        setContentScale(1.0);
    }
    // The offered container size is ignored, so the width never changes the height as it would for
    // wrapped text. A scale of zero, infinity or NaN is not normal and counts as 1. A natural 100
    // x 50 at an effective scale of 0.5 measures 50 x 25.
    QSizeF intrinsicContentSizeForContainerSize(QSizeF) const override
    {
        ++measurements;
        const double e = std::isnormal(effectiveScale()) ? effectiveScale() : 1.0;
        return natural * e;
    }
    // Records every scale the slide view pushes down.
    void setSlideViewScale(double scale) override
    {
        // The override only listens in. The base class must still receive the scale, since
        // slideViewScale() is read back later.
        SlideElementView::setSlideViewScale(scale);
        if (scaleLog)
            scaleLog->append(scale);
    }
    // Unlike the measured size, these three distances do not grow with the scale. Tests give them
    // in view points, whatever the height of the slide view.
    double distanceFromTopToCapHeightOrAttachment() const override { return capHeight; }
    double distanceFromBottomToBaselineOrAttachment() const override { return baseline; }
    double bottomUnusedSpace() const override { return unused; }

    void paint(QPainter& painter) const override
    {
        ++paints;
        // A default QColor is invalid, so an item without a fill is counted as painted but draws
        // nothing.
        if (fill.isValid())
            painter.fillRect(bounds(), fill);
    }

    QSizeF natural;
    QColor fill;
    double capHeight = 0.0;
    double baseline = 0.0;
    double unused = 0.0;
    // Not owned. It stays null unless a test attaches a list, and then only later scales are
    // recorded.
    QList<double>* scaleLog = nullptr;
    // Both counters are mutable because measuring and painting are const.
    mutable int measurements = 0;
    mutable int paints = 0;
};

class RuleStylesheet : public AbstractStylesheet {
public:
    RuleStylesheet()
        : AbstractStylesheet(nullptr, nullptr, AspectRatio::Ratio16x9)
    {
    }
    bool centerForegroundViews() const override { return centred; }
    // Read during layout, so it has to be set before the pass that should see it.
    bool centred = false;
};

// Both type masks default to paragraphs, so a rule for other items must name their types. The
// constant is in points of the reference size: 40 becomes 20 on a view 360 high.
SlideLayoutDescriptor::Ptr rule(qint64 attribute1, qint64 relation, qint64 attribute2, double constant,
                                quint64 type1 = SlideElementTypeParagraph, quint64 type2 = SlideElementTypeParagraph)
{
    return SlideLayoutDescriptor::descriptorWithConstant(ElementMask(type1), attribute1, relation, ElementMask(type2), attribute2, constant);
}

// A slide view of the reference size 1280 x 720 shown at the given height.
struct Fixture {
    // The width follows from the height at 16:9, so 360 gives a view of 640 x 360 and a scale of
    // 0.5 against the reference size.
    explicit Fixture(double height = 720.0, EdgeInsets insets = {})
    {
        auto sheet = std::make_shared<RuleStylesheet>();
        sheet->setContentInsets(insets);
        // The fixture keeps its own pointer to the sheet the view uses, so a test can still change
        // the rules after construction, as long as it does so before the layout.
        stylesheet = sheet;
        view.setStylesheet(sheet);
        view.setPresentationReferenceSize(QSizeF(1280, 720));
        view.setFrame(QRectF(0, 0, height * 16 / 9, height));
    }
    // The slide view takes ownership, and the returned pointer serves only to inspect the item
    // while the view lives. Each call adds a list of one, so the order of the calls is the order
    // of the items on the slide.
    FakeView* add(SlideElementPtr e, QSizeF natural = QSizeF(100, 50))
    {
        auto owned = std::make_unique<FakeView>(std::move(e), &view, natural);
        FakeView* v = owned.get();
        SlideElementViewList list;
        list.push_back(std::move(owned));
        view.addSlideElementViews(std::move(list));
        return v;
    }
    // Builds a new layout over the view's present tree, so a step called on it works from the
    // frames as they stand, including those a test has set by hand.
    SlideLayout layout() { return SlideLayout(view.layoutTree(), stylesheet, properties); }

    SlideView view;
    std::shared_ptr<RuleStylesheet> stylesheet;
    SlideContentProperties properties;
};

TEST(SlideLayoutTest, BackgroundImagesShareTheWidthInWholePoints)
{
    Fixture f;
    std::vector<FakeView*> images;
    for (int i = 0; i < 3; ++i)
        images.push_back(f.add(element(SlideElementTypeMediaGroup, SlideElementLayoutBackground, SlideElementScalingNone)));
    f.view.layout();
    // A third of 1280 is 426.67, so the edges fall at 426.67 and 853.33. Left edges are rounded
    // down and right edges up: the middle image runs from 426 to 854. Neighbours overlap by a
    // point rather than leave a gap.
    EXPECT_EQ(images[0]->frame(), QRectF(0, 0, 427, 720));
    EXPECT_EQ(images[1]->frame(), QRectF(426, 0, 428, 720));
    EXPECT_EQ(images[2]->frame(), QRectF(853, 0, 427, 720));
}

TEST(SlideLayoutTest, SplitImagesNarrowTheForeground)
{
    struct Case {
        const char* name;
        std::vector<SlideElementLayout> images;
        QRectF foreground;
    };
    // One image takes half of the width and leaves the other half to the foreground. Images on
    // both sides would leave nothing, so the foreground then gets the full width and lies over
    // them.
    const Case cases[] = {
        {"left", {SlideElementLayoutLeft}, QRectF(640, 0, 640, 720)},
        {"right", {SlideElementLayoutRight}, QRectF(0, 0, 640, 720)},
        {"both", {SlideElementLayoutLeft, SlideElementLayoutRight}, QRectF(0, 0, 1280, 720)},
        {"none", {}, QRectF(0, 0, 1280, 720)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        std::vector<FakeView*> images;
        for (SlideElementLayout layout : c.images)
            images.push_back(f.add(element(SlideElementTypeMediaGroup, layout, SlideElementScalingNone)));
        f.view.layout();
        EXPECT_EQ(f.view.foregroundContainerView()->frame(), c.foreground);
        for (FakeView* image : images)
            EXPECT_EQ(image->frame(),
                      image->element()->layout() == SlideElementLayoutLeft ? QRectF(0, 0, 640, 720) : QRectF(640, 0, 640, 720));
    }
}

TEST(SlideLayoutTest, InsetsCommonToBothSidesBecomePadding)
{
    Fixture f(360.0, EdgeInsets{0, 100, 0, 60});
    FakeView* paragraph = f.add(element(SlideElementTypeParagraph));
    f.view.layout();
    // At half size the insets are 50 on the left and 30 on the right. The 30 they share becomes
    // padding; the 20 left over moves the frame to the right and narrows it.
    EXPECT_EQ(paragraph->frame().x(), 20.0);
    EXPECT_EQ(paragraph->frame().width(), 640.0 - 20.0);
    EXPECT_EQ(paragraph->padding(), 30.0);
}

TEST(SlideLayoutTest, FitToWidthScalesMarkedHeadersBothWaysAndBlocksOnlyDown)
{
    struct Case {
        const char* name;
        SlideElementType type;
        SlideElementScaling scaling;
        double naturalWidth;
        double scale;
    };
    // The scale is the slide's width over the natural width: 1280 / 640 = 2 and 1280 / 2560 = 0.5.
    // The narrow code block would get 2 as well but is held at 1. A header without the fit mark
    // keeps its scale even when it is too wide.
    const Case cases[] = {
        {"fit header half as wide", SlideElementTypeHeader1, SlideElementScalingFitWidth, 640, 2.0},
        {"fit header twice as wide", SlideElementTypeHeader1, SlideElementScalingFitWidth, 2560, 0.5},
        {"narrow code block", SlideElementTypeCodeBlock, SlideElementScalingBlock, 640, 1.0},
        {"wide code block", SlideElementTypeCodeBlock, SlideElementScalingBlock, 2560, 0.5},
        {"plain header", SlideElementTypeHeader1, SlideElementScalingNone, 2560, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        FakeView* v = f.add(element(c.type, SlideElementLayoutForeground, c.scaling), QSizeF(c.naturalWidth, 100));
        // The code block on its own may shrink to fit the slide; give it the room.
        f.view.layout();
        EXPECT_NEAR(v->contentScale(), c.scale, 1e-9);
        EXPECT_NEAR(v->frame().height(), 100 * c.scale, 1.0);
    }
}

TEST(SlideLayoutTest, RulesPlaceAViewRelativeToTheOneAbove)
{
    // The cap height of the second view 40 points below the last baseline
    // of the first, at half the reference size: 20 view points apart.
    Fixture f(360.0);
    // The first rule puts the first paragraph against the top of the slide, and the second ties
    // each later one to its predecessor.
    f.stylesheet->setLayoutDescriptors(LayoutDescriptorList{rule(0, 0, 0, 0, 0), rule(4, 0, 5, -40)});
    FakeView* first = f.add(element(SlideElementTypeParagraph));
    FakeView* second = f.add(element(SlideElementTypeParagraph));
    first->baseline = 6;
    second->capHeight = 8;
    f.view.layout();
    const double firstBaseline = first->frame().y() + first->baseline;
    const double secondCapHeight = second->frame().y() + second->frame().height() - second->capHeight;
    EXPECT_EQ(first->frame().y() + first->frame().height(), 360.0);
    // Both items are 25 high at this scale. The first spans 335 to 360 with its baseline at 341;
    // the second's cap height belongs at 321, so its top is at 329.
    EXPECT_EQ(firstBaseline - secondCapHeight, 20.0);
}

TEST(SlideLayoutTest, AMinimumDistanceMovesAViewOnlyWhenItIsCloser)
{
    struct Case {
        const char* name;
        double exact;
        double gap;
    };
    const Case cases[] = {
        {"exact closer than the minimum", -10, 40},
        {"exact farther than the minimum", -50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // The second and third rules govern the same pair of items. The first paragraph ends at
        // 670. An exact distance of 10 is too close and is widened to 40, while one of 50 already
        // meets the minimum and stays.
        f.stylesheet->setLayoutDescriptors(LayoutDescriptorList{rule(0, 0, 0, 0, 0), rule(1, 0, 0, c.exact), rule(1, 1, 0, -40)});
        FakeView* first = f.add(element(SlideElementTypeParagraph));
        FakeView* second = f.add(element(SlideElementTypeParagraph));
        f.view.layout();
        EXPECT_EQ(first->frame().y() - (second->frame().y() + second->frame().height()), c.gap);
    }
}

TEST(SlideLayoutTest, EqualisingGivesEveryHeaderTheLargestGap)
{
    // No layout pass runs here, as it would place the headers itself. Their cap height and
    // baseline are 0, so each gap is simply the distance between two frames.
    Fixture f;
    std::vector<FakeView*> headers;
    // Tops at 700, 570, 420, 280 with frames 100 high: gaps 30, 50, 40.
    const double tops[] = {700, 570, 420, 280};
    for (double top : tops) {
        FakeView* h = f.add(element(SlideElementTypeHeader1, SlideElementLayoutForeground, SlideElementScalingNone));
        h->setFrame(QRectF(0, top - 100, 1280, 100));
        headers.push_back(h);
    }
    const std::vector<SlideElementView*> views(headers.begin(), headers.end());
    EXPECT_EQ(SlideLayout::maximumBaselineToCapHeightSpacingBetweenViews(views), 50.0);
    f.layout().equalizeVerticalSpacingBetweenViews(views);
    // Each header moves by its own shortfall plus the shifts of those above it: 50 - 30 = 20, then
    // 20 + 0, then 20 + 10 = 30. The first one stays put.
    const double shifts[] = {0, 20, 20, 30};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(headers[i]->frame().y(), tops[i] - 100 - shifts[i]) << i;
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(SlideLayout::baselineToCapHeightSpacingBetweenView(headers[i - 1], headers[i]), 50.0);
}

TEST(SlideLayoutTest, CentringPutsTheStackMidwayAboveTheFooter)
{
    Fixture f;
    FakeView* footer = f.add(element(SlideElementTypeFooter, SlideElementLayoutFooter, SlideElementScalingNone));
    FakeView* upper = f.add(element(SlideElementTypeHeader1, SlideElementLayoutForeground, SlideElementScalingNone));
    FakeView* lower = f.add(element(SlideElementTypeParagraph));
    f.view.layout();
    // Set after the pass, so the centring step starts from known numbers instead of the layout's
    // own result.
    footer->setFrame(QRectF(0, 0, 1280, 60));
    // From the first cap height (10 below the top) to the last baseline (15 above the bottom): 300.
    upper->capHeight = 10;
    lower->baseline = 15;
    upper->setFrame(QRectF(0, 200, 1280, 160));
    lower->setFrame(QRectF(0, 35, 1280, 165));
    f.layout().centerViewsVertically({upper, lower});
    // The room runs from the footer's top at 60 to the slide's top at 720, with its middle at 390.
    // Half of the 300 lies on each side: 540 above and 240 below.
    EXPECT_EQ(upper->frame().y() + upper->frame().height() - upper->capHeight, 540.0);
    EXPECT_EQ(lower->frame().y() + lower->baseline, 240.0);
}

TEST(SlideLayoutTest, TrimmingCutsWhatHangsIntoTheFooterAndKeepsTheTop)
{
    Fixture f;
    FakeView* footer = f.add(element(SlideElementTypeFooter, SlideElementLayoutFooter, SlideElementScalingNone));
    FakeView* paragraph = f.add(element(SlideElementTypeParagraph));
    FakeView* tiny = f.add(element(SlideElementTypeParagraph));
    f.view.layout();
    footer->setFrame(QRectF(0, 0, 1280, 60));
    paragraph->setFrame(QRectF(0, 45, 1280, 100));
    tiny->setFrame(QRectF(0, 10, 1280, 20));
    f.layout().trimOverflowOfForegroundViews();
    // The paragraph reached from 45 to 145. Its lower edge rises to the footer's top at 60 and its
    // upper edge stays, which leaves 85.
    EXPECT_EQ(paragraph->frame(), QRectF(0, 60, 1280, 85));
    // Wholly in the blocked area: nothing is left, and nothing negative.
    EXPECT_EQ(tiny->frame().height(), 0.0);
    EXPECT_EQ(tiny->frame().y(), 30.0);
}

// Footnotes stack upwards from the footer and read top-down: the first is
// on top, and the foreground is cut at the top of the first, not of the
// one stacked last.
TEST(SlideLayoutTest, FootnotesReadTopDownAndTheTopOneBlocksTheForeground)
{
    Fixture f;
    // In order, the rules keep footnotes 10 apart, the lowest footnote 20 above the footer, and
    // the footer 30 above the slide's bottom edge.
    f.stylesheet->setLayoutDescriptors(LayoutDescriptorList{
        rule(5, 0, 4, 10, SlideElementTypeFootnote, SlideElementTypeFootnote),
        rule(5, 0, 4, 20, SlideElementTypeFooter, SlideElementTypeFootnote),
        rule(1, 0, 4, 30, 0, SlideElementTypeFooter),
    });
    FakeView* footer = f.add(element(SlideElementTypeFooter, SlideElementLayoutFooter, SlideElementScalingNone), QSizeF(100, 20));
    FakeView* paragraph = f.add(element(SlideElementTypeParagraph), QSizeF(100, 900));
    std::vector<FakeView*> footnotes;
    for (int i = 0; i < 3; ++i)
        footnotes.push_back(f.add(element(SlideElementTypeFootnote, SlideElementLayoutForeground, SlideElementScalingNone), QSizeF(100, 25)));
    f.view.layout();
    // y grows upwards: the footer at 30, then footnotes 3, 2 and 1 above it.
    EXPECT_EQ(footer->frame().y(), 30.0);
    // The footer ends at 30 + 20 = 50, and 20 more gives 70. Each further footnote lies 25 + 10 =
    // 35 higher.
    EXPECT_EQ(footnotes[2]->frame().y(), 70.0);
    EXPECT_EQ(footnotes[1]->frame().y(), 105.0);
    EXPECT_EQ(footnotes[0]->frame().y(), 140.0);
    // QRectF's bottom() is y plus height, which is the upper edge here because y grows upwards:
    // 140 + 25 = 165.
    EXPECT_EQ(f.layout().blockedBottomRect().bottom(), 165.0);
    EXPECT_EQ(paragraph->frame().y(), 165.0);
}

// A thousand footnotes stack far above the slide. Stacked upwards, those a
// slide's height above it are neither measured nor painted: they wait with
// no height at the top of the last one measured, which blocks the whole
// foreground as the whole stack would. Centred, or placed from the
// container, every one is measured.
TEST(SlideLayoutTest, FootnotesFarAboveTheSlideAreNeitherMeasuredNorPainted)
{
    const struct {
        const char* name;
        bool centred;
        qint64 relation;
        bool cut;
    } rows[] = {{"stacked upwards", false, 0, true}, {"centred", true, 0, false}, {"placed from the container", false, 2, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        f.stylesheet->centred = row.centred;
        f.stylesheet->setLayoutDescriptors(LayoutDescriptorList{
            rule(5, row.relation, 4, 10, SlideElementTypeFootnote, SlideElementTypeFootnote),
            rule(5, 0, 4, 20, SlideElementTypeFooter, SlideElementTypeFootnote),
            rule(1, 0, 4, 30, 0, SlideElementTypeFooter),
        });
        f.add(element(SlideElementTypeFooter, SlideElementLayoutFooter, SlideElementScalingNone), QSizeF(100, 20));
        FakeView* paragraph = f.add(element(SlideElementTypeParagraph), QSizeF(100, 300));
        std::vector<FakeView*> footnotes;
        for (int i = 0; i < 1000; ++i)
            footnotes.push_back(f.add(element(SlideElementTypeFootnote, SlideElementLayoutForeground, SlideElementScalingNone), QSizeF(100, 25)));
        f.view.layout();
        // Counts the footnotes measured at least once, not the number of measurements, so
        // measuring one repeatedly does no harm.
        const auto measured = std::count_if(footnotes.begin(), footnotes.end(), [](const FakeView* v) { return v->measurements > 0; });
        if (!row.cut) {
            EXPECT_EQ(measured, 1000);
            continue;
        }
        // The ones on the slide stand where the whole stack puts them.
        EXPECT_EQ(footnotes[999]->frame().y(), 70.0);
        // Footnote 980 is 19 steps of 35 above the last, at 735, just past the slide's top.
        // Footnotes 981 to 999 are the 19 that touch the slide, hence the lower bound on painting
        // below.
        EXPECT_EQ(footnotes[980]->frame().y(), 70.0 + 19 * 35);
        EXPECT_LT(measured, 60);
        // Measuring starts from the footer, so the measured footnotes form one run at the end of
        // the vector and the topmost of them is at 1000 minus their count.
        const FakeView* top = footnotes[std::size_t(1000 - measured)];
        EXPECT_GT(top->frame().y(), 2 * 720.0);
        EXPECT_EQ(footnotes[0]->frame(), QRectF(top->frame().x(), top->frame().bottom(), top->frame().width(), 0));
        EXPECT_EQ(paragraph->frame().height(), 0.0);

        QImage page(1280, 720, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&page);
        f.view.paint(painter);
        const auto painted = std::count_if(footnotes.begin(), footnotes.end(), [](const FakeView* v) { return v->paints > 0; });
        EXPECT_GE(painted, 19);
        EXPECT_LT(painted, 25);
    }
}

// Items stacked down past the page's bottom edge are painted only while
// their drawing may still reach up into it.
TEST(SlideLayoutTest, ItemsFarBelowThePageAreNotPainted)
{
    Fixture f;
    std::vector<FakeView*> items;
    for (int i = 0; i < 50; ++i)
        items.push_back(f.add(element(SlideElementTypeParagraph), QSizeF(100, 100)));
    f.view.layout();
    // These frames replace the layout's result. The pass has to come first, or painting would run
    // it and move the items again.
    for (int i = 0; i < 50; ++i)
        items[std::size_t(i)]->setFrame(QRectF(0, 720 - 100 * (i + 1), 1280, 100));
    QImage page(1280, 720, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&page);
    f.view.paint(painter);
    // The ninth starts 80 below the page, within the reach of its drawing;
    // the tenth 180 below, beyond it.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(items[std::size_t(i)]->paints, i <= 8 ? 1 : 0) << i;
}

TEST(SlideLayoutTest, OverflowingTextShrinksOnlyUnderAutoscale)
{
    for (bool autoScale : {false, true}) {
        SCOPED_TRACE(autoScale);
        Fixture f;
        f.view.setAutoScale(autoScale);
        // The paragraphs stack from the slide's top with no space between them, so their heights
        // alone make up the overflow.
        f.stylesheet->setLayoutDescriptors(LayoutDescriptorList{rule(0, 0, 0, 0, 0), rule(1, 0, 0, 0)});
        f.add(element(SlideElementTypeFooter, SlideElementLayoutFooter, SlideElementScalingNone), QSizeF(100, 40));
        FakeView* upper = f.add(element(SlideElementTypeParagraph), QSizeF(100, 400));
        FakeView* lower = f.add(element(SlideElementTypeParagraph), QSizeF(100, 600));
        f.view.layout();
        if (autoScale) {
            // All paragraphs share one scale. The footer takes 40 of the 720, which leaves 680 for
            // 1000 points of text, so both end near 0.68, about 272 and 408 high.
            EXPECT_NEAR(upper->contentScale(), lower->contentScale(), 1e-9);
            EXPECT_NEAR(f.layout().overflow(), 0.0, 1.0);
            EXPECT_NEAR(lower->frame().y(), 40.0, 1.0);
        } else {
            EXPECT_EQ(upper->contentScale(), 1.0);
            EXPECT_EQ(lower->frame().y(), 40.0);
            // It reached 280 below the slide's bottom: the 320 below the footer's top are cut.
            EXPECT_EQ(lower->frame().height(), 600.0 - 320.0);
        }
    }
}

TEST(SlideLayoutTest, AFitHeaderAndACodeBlockShrinkEachOnTheirOwn)
{
    Fixture f;
    // A mask with all bits set matches every element type, so the same two rules stack a header
    // and a code block.
    f.stylesheet->setLayoutDescriptors(LayoutDescriptorList{rule(0, 0, 0, 0, 0, ~0ull), rule(1, 0, 0, 0, ~0ull, ~0ull)});
    // Both items are already as wide as the slide, so fitting to the width leaves them at 1 and
    // any shrinking comes from the height.
    FakeView* header = f.add(element(SlideElementTypeHeader1, SlideElementLayoutForeground, SlideElementScalingFitWidth), QSizeF(1280, 400));
    FakeView* code = f.add(element(SlideElementTypeCodeBlock, SlideElementLayoutForeground, SlideElementScalingBlock), QSizeF(1280, 600));
    f.view.layout();
    // The taller gave way until both were equally tall: 360 each.
    EXPECT_NEAR(header->frame().height(), 360.0, 2.0);
    EXPECT_NEAR(code->frame().height(), 360.0, 2.0);
    // Together they are 280 too tall. The code block first comes down from 600 to the header's
    // 400, then both go on to 360: 360 / 400 = 0.9 and 360 / 600 = 0.6.
    EXPECT_NEAR(header->contentScale(), 0.9, 0.01);
    EXPECT_NEAR(code->contentScale(), 0.6, 0.01);
}

TEST(SlideViewTest, ContainersSortTheItemsAsTheSlideStacksThem)
{
    for (bool joined : {false, true}) {
        SCOPED_TRACE(joined);
        Fixture f;
        // The suffix must be set before the items are added. No layout pass runs in this test, so
        // each item gets its container at the moment it is added.
        if (joined)
            f.stylesheet->setConsolidatedSlideNumberSuffix(QStringLiteral(" — "));
        FakeView* background = f.add(element(SlideElementTypeMediaGroup, SlideElementLayoutBackground, SlideElementScalingNone));
        FakeView* left = f.add(element(SlideElementTypeMediaGroup, SlideElementLayoutLeft, SlideElementScalingNone));
        FakeView* firstOverlay = f.add(element(SlideElementTypeMediaGroup, SlideElementLayoutOverlay, SlideElementScalingNone));
        FakeView* header = f.add(element(SlideElementTypeHeader1, SlideElementLayoutForeground, SlideElementScalingNone));
        FakeView* secondOverlay = f.add(element(SlideElementTypeMediaGroup, SlideElementLayoutOverlay, SlideElementScalingNone));
        FakeView* footer = f.add(element(SlideElementTypeFooter, SlideElementLayoutFooter, SlideElementScalingNone));
        FakeView* number = f.add(element(SlideElementTypeSlideNumber, SlideElementLayoutFooter, SlideElementScalingNone));

        SlideView& v = f.view;
        EXPECT_EQ(background->parentView(), v.backgroundContainerView());
        EXPECT_EQ(left->parentView(), v.backgroundContainerView());
        EXPECT_EQ(header->parentView(), v.foregroundContainerView());
        using Items = std::vector<SlideElementView*>;
        if (joined) {
            EXPECT_EQ(footer->parentView(), v.foregroundContainerView());
            EXPECT_EQ(number->parentView(), v.foregroundContainerView());
            // Overlays go above the foreground, each new one beneath those already there, so the
            // first added stays topmost.
            EXPECT_EQ(v.containerView()->childViews(),
                      (Items{v.backgroundContainerView(), v.foregroundContainerView(), secondOverlay, firstOverlay}));
        } else {
            // Each goes right above the background, between the two containers.
            EXPECT_EQ(v.containerView()->childViews(),
                      (Items{v.backgroundContainerView(), number, footer, v.foregroundContainerView(), secondOverlay, firstOverlay}));
        }
        // This list keeps the order in which the items were added, whichever container they went
        // to.
        EXPECT_EQ(v.slideElementViews(), (Items{background, left, firstOverlay, header, secondOverlay, footer, number}));
        // The footer and the slide number are left out even when joining has put them in the
        // foreground container.
        EXPECT_EQ(v.foregroundViews(), Items{header});
    }
}

TEST(SlideViewTest, TheFirstOverlayLiesOnTopOnScreenAndOnAPage)
{
    Fixture f;
    FakeView* first = f.add(element(SlideElementTypeMediaGroup, SlideElementLayoutOverlay, SlideElementScalingNone));
    FakeView* second = f.add(element(SlideElementTypeMediaGroup, SlideElementLayoutOverlay, SlideElementScalingNone));
    first->fill = Qt::red;
    second->fill = Qt::blue;
    QImage screen(1280, 720, QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&screen);
        f.view.paint(painter);
    }
    EXPECT_EQ(screen.pixel(640, 360), qRgb(255, 0, 0));

    // The skip leaves only the page unchecked; the screen has been compared by now.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("slide.pdf"));
    {
        // Leaving this block destroys the painter and then the writer, which completes the file
        // before pdftoppm opens it.
        QPdfWriter writer(pdf);
        // At 72 dots per inch one painter unit is one point, so the slide fills the page of 1280 x
        // 720 points exactly. At a finer resolution it would cover only a corner.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(1280, 720), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        f.view.paint(painter);
    }
    QProcess process;
    // A resolution of 18 is a quarter of 72, so the page becomes a small image of 320 x 180. With
    // -singlefile the output is named page.png, without a page number.
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("18"), QStringLiteral("-singlefile"), pdf,
                                               folder.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QImage page(folder.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.pixel(page.width() / 2, page.height() / 2), qRgb(255, 0, 0));
}

TEST(SlideViewTest, OneLayoutPassPerFrameAndPerConfiguration)
{
    Fixture f(360.0);
    FakeView* paragraph = f.add(element(SlideElementTypeParagraph));
    QList<double> scales;
    // Attached after the item was added, so the list holds only what the layouts below push down.
    paragraph->scaleLog = &scales;
    f.view.layout();
    f.view.layout();
    EXPECT_EQ(f.view.layoutPassCount(), 1);
    EXPECT_EQ(paragraph->slideViewScale(), 0.5);
    // Between these two calls the frame and the reference size do not match. The log goes straight
    // from 0.5 to 1.0, so that passing state never reaches the items, and both changes cost one
    // pass.
    f.view.setFrame(QRectF(0, 0, 1024, 768));
    f.view.setPresentationReferenceSize(QSizeF(1024, 768));
    f.view.layout();
    f.view.layout();
    EXPECT_EQ(f.view.layoutPassCount(), 2);
    EXPECT_EQ(scales, (QList<double>{0.5, 1.0}));
    // New items at the same frame are laid out once more.
    f.add(element(SlideElementTypeParagraph));
    f.view.layout();
    f.view.layout();
    EXPECT_EQ(f.view.layoutPassCount(), 3);
    // Painting lays out only when needed.
    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    f.view.paint(painter);
    EXPECT_EQ(f.view.layoutPassCount(), 3);
}

} // namespace
} // namespace sm::test

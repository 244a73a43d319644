/*
 * Checks the helpers that scale, search, pin and animate plain widgets, and the simple background
 * views built for them. Most tests set up a tiny widget tree, call one helper and read the
 * resulting geometry, alpha or pixels. Where a helper works through animations or repaints, the
 * test lets the event loop run before it looks. Two small local classes make otherwise hidden
 * effects readable: one counts paint events, the other exposes a transform as an animatable
 * property.
 */
#include "toolkit/ViewHelpers.h"
#include "toolkit/BackgroundViews.h"

#include "ToolkitTestSupport.h"

#include <QLayout>
#include <QPropertyAnimation>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sm;
using namespace sm::test;

namespace {

// Draws nothing and counts paint events, so a test can tell a repaint from a call that had no
// effect.
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// QPropertyAnimation writes through the Qt property, which needs Q_OBJECT; a class with Q_OBJECT
// in a source file in turn needs the .moc include at the end.
class Transformed : public QObject {
    Q_OBJECT
    Q_PROPERTY(QTransform transform MEMBER transform)
public:
    QTransform transform;
};

} // namespace

TEST(ScaleUtilities, ScaleIncludesAncestorsAndCanBeUndone)
{
    QWidget superview;
    auto* view = new QWidget(&superview);
    ScaleUtilities::setScale(superview, {2, 2});
    EXPECT_EQ(ScaleUtilities::scale(*view), QSizeF(2, 2));

    // The scale is meant as seen from the window, not as a factor on top of the superview: under a
    // superview at 2, the view itself has to shrink by half to reach 1.
    ScaleUtilities::setScale(*view, {1, 1});
    EXPECT_EQ(ScaleUtilities::scale(*view), QSizeF(1, 1)) << "draws at window scale 1";
    EXPECT_EQ(ScaleUtilities::scale(superview), QSizeF(2, 2));

    ScaleUtilities::setScale(*view, {3, 0.5});
    EXPECT_EQ(ScaleUtilities::scale(*view), QSizeF(3, 0.5));
    // Resetting also aims at window scale 1, although the superview is still at 2.
    ScaleUtilities::brk_resetScaling(*view);
    EXPECT_EQ(ScaleUtilities::scale(*view), QSizeF(1, 1));
}

TEST(ScaleUtilities, UnusableScalesChangeNothingAndRepaintNothing)
{
    PaintCounter view;
    view.resize(20, 20);
    view.show();
    // The first paint after show must be over, or it would be counted against the first bad scale.
    ASSERT_TRUE(waitUntil([&] { return view.paints > 0; }));
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, infinity and NaN cannot be undone by dividing. 1e-310 is above zero, but its
    // reciprocal, 1e310, overflows a double to infinity.
    for (QSizeF bad : {QSizeF(0, 1), QSizeF(1, inf), QSizeF(std::nan(""), 1), QSizeF(1e-310, 1)}) {
        SCOPED_TRACE(bad.width());
        const int paints = view.paints;
        ScaleUtilities::setScale(view, bad);
        spinEventLoop(50);
        EXPECT_EQ(ScaleUtilities::scale(view), QSizeF(1, 1));
        EXPECT_EQ(view.paints, paints);
    }
    // The counterpart to the loop: it shows that the counter does notice a repaint, so the
    // unchanged counts above mean something.
    const int paints = view.paints;
    ScaleUtilities::setScale(view, {2, 2});
    EXPECT_TRUE(waitUntil([&] { return view.paints > paints; })) << "a real change repaints";
}

TEST(ViewExtras, AllSubviewsBreadthOfChildrenThenEachChildsOwn)
{
    QWidget root;
    auto* a = new QWidget(&root);
    auto* a1 = new QWidget(a);
    auto* b = new QWidget(&root);
    EXPECT_EQ(ViewExtras::brk_allSubviews(root), (std::vector<QWidget*>{a, b, a1}));
    // Both b and a1 satisfy the predicate; b is found because direct children come before
    // grandchildren.
    EXPECT_EQ(ViewExtras::findSubviewMeetingPredicate(root, [&](QWidget* w) { return w != a; }), b);
    EXPECT_EQ(ViewExtras::findSubviewMeetingPredicate(root, [](QWidget*) { return false; }), nullptr);
}

TEST(ViewExtras, AncestorOfClassIncludesTheViewItself)
{
    ViewWithBackgroundColor outer;
    auto* inner = new QWidget(&outer);
    EXPECT_TRUE(ViewExtras::brk_hasAncestorOfClass(&outer, ViewWithBackgroundColor::staticMetaObject));
    EXPECT_TRUE(ViewExtras::brk_hasAncestorOfClass(&outer, QWidget::staticMetaObject)); // a superclass counts
    EXPECT_TRUE(ViewExtras::brk_hasAncestorOfClass(inner, ViewWithBackgroundColor::staticMetaObject));
    EXPECT_FALSE(ViewExtras::brk_hasAncestorOfClass(inner, LayerContentsView::staticMetaObject));
    EXPECT_FALSE(ViewExtras::brk_hasAncestorOfClass(nullptr, QWidget::staticMetaObject));
}

TEST(ConstraintHelpers, PinsFollowTheParent)
{
    struct Row {
        const char* name;
        std::function<void(QWidget&)> pin;
        QRect expected; // in a 200 by 100 parent, child preferring 40 by 20
    } rows[] = {
        {"fit", [](QWidget& v) { ConstraintHelpers::addConstraintsFittingToSuperview(v); }, QRect(0, 0, 200, 100)},
        {"sides inset, top",
         [](QWidget& v) {
             // Insets apply to both sides: 200 - 2 * 10 leaves a width of 180, while the height
             // stays at the preferred 20.
             ConstraintHelpers::addConstraintsAligningLeftAndRightEdgesWithInset(v, 10);
             ConstraintHelpers::addConstraintsAligningTopEdgeWithInset(v, 5);
         },
         QRect(10, 5, 180, 20)},
        {"sides, centred",
         [](QWidget& v) {
             ConstraintHelpers::addConstraintsAligningLeftAndRightEdges(v);
             // Centred: (100 - 20) / 2 = 40 from the top.
             ConstraintHelpers::addConstraintsVerticallyAligningToSuperview(v);
         },
         QRect(0, 40, 200, 20)},
        {"bottom inset, fixed height",
         [](QWidget& v) {
             ConstraintHelpers::addConstraintsAligningLeftAndRightEdges(v);
             // Measured from the bottom edge: 100 - 4 - 30 puts the top at 66.
             ConstraintHelpers::addConstraintsAligningBottomEdgeWithInset(v, 4);
             ConstraintHelpers::addConstraintForHeight(v, 30);
         },
         QRect(0, 66, 200, 30)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget parent;
        auto* child = new ViewWithBackgroundColor(&parent);
        child->setMinimumSize(40, 20);
        child->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row.pin(*child);
        parent.resize(200, 100);
        parent.show();
        // The pins take effect through the parent's layout; activating it applies the geometry now
        // instead of at a later event.
        parent.layout()->activate();
        EXPECT_EQ(child->geometry(), row.expected);
    }
}

TEST(AlphaAnimation, HoldsTheStartAtOnceAndTheEndAfterwards)
{
    QWidget view;
    EXPECT_EQ(viewAlpha(view), 1.0);
    QPropertyAnimation* fade = AnimationExtras::brk_animationFromAlpha(view, 0.2, 0.9);
    // Creating the animation already sets the start value, so the view does not flash at its old
    // alpha before start is called.
    EXPECT_DOUBLE_EQ(viewAlpha(view), 0.2);
    fade->setDuration(50);
    fade->start();
    ASSERT_TRUE(waitUntil([&] { return fade->state() == QAbstractAnimation::Stopped; }));
    EXPECT_DOUBLE_EQ(viewAlpha(view), 0.9);
}

TEST(TransformAnimation, InterpolatesTheTransform)
{
    Transformed target;
    QPropertyAnimation* move = AnimationExtras::brk_animationFromTransform(target, QTransform::fromScale(1, 1), QTransform::fromScale(3, 3));
    EXPECT_EQ(target.transform, QTransform());
    move->setDuration(100);
    move->start();
    // Paused, so that the clock cannot move it and the times set by hand decide: 50 of 100 ms lies
    // halfway between scale 1 and 3, which is 2.
    move->pause();
    move->setCurrentTime(50);
    EXPECT_DOUBLE_EQ(target.transform.m11(), 2.0);
    move->setCurrentTime(100);
    EXPECT_EQ(target.transform, QTransform::fromScale(3, 3));
}

TEST(BackgroundViews, FillAndFadeWithCompletion)
{
    ViewWithBackgroundColor view;
    view.resize(10, 10);
    view.setBackgroundColor(QColor(0x3f, 0x8f, 0xfb));
    EXPECT_EQ(render(view, "background").pixel(5, 5), qRgb(0x3f, 0x8f, 0xfb));

    bool completed = false;
    // The completion arrives through the event loop, hence the wait; the flag is captured by
    // reference and must outlive the fade.
    view.setAlphaValue(0.0, 0.05f, [&] { completed = true; });
    ASSERT_TRUE(waitUntil([&] { return completed; }));
    EXPECT_EQ(view.alphaValue(), 0.0);
}

TEST(BackgroundViews, LayerContentsViewKeepsItsOwnShareOfTheImage)
{
    LayerContentsView view;
    view.resize(20, 10);
    {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgb(255, 0, 0));
        image.setPixel(1, 0, qRgb(0, 0, 255));
        view.setImage(image);
    } // the caller's image is gone; the view still shows it
    const QImage shown = render(view, "layer-contents");
    // Two pixels stretched over 20 points give a red left and a blue right half. The probes at 2
    // and 17 keep clear of the seam at 10, where smoothing could mix them.
    EXPECT_EQ(qRed(shown.pixel(2, 5)), 255);
    EXPECT_EQ(qBlue(shown.pixel(17, 5)), 255);
}

TEST(HapticFeedback, PerformerDoesNothingOnLinux)
{
    NoHapticFeedbackPerformer performer;
    // Called through the base class, as a caller would; the test passes if the call returns.
    HapticFeedbackPerformer& feedback = performer;
    feedback.immediatelyPerformGenericFeedback();
    SUCCEED();
}

#include "ViewHelpersTest.moc"

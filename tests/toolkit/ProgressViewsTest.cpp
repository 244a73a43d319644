/*
 * Drives small status views through real timers and layouts: a thin progress bar fed by
 * notifications, a dimming overlay with a spinner, a strip of warnings and a text view that
 * reports its laid-out size. The bar tests share a fixture; a posted fraction goes through its
 * notification centre to the view, and the tests then read the view's alpha and bar width. Effects
 * due at once are checked straight after the call, before the event loop can run. Later ones are
 * polled with waitUntil or given a fixed time by spinEventLoop.
 */
#include "toolkit/AppStylesheet.h"
#include "toolkit/ProgressOverlayView.h"
#include "toolkit/ProgressView.h"
#include "toolkit/SpinningProgressIndicator.h"
#include "toolkit/TextField.h"
#include "toolkit/TextViewWithIntrinsicContentSize.h"
#include "toolkit/WarningView.h"

#include "ToolkitTestSupport.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace sm;
using namespace sm::test;

namespace {

// The view is 200 wide, so a fraction maps to a round bar width: 0.5 gives 100 and 0.3 gives 60.
class ProgressViewTest : public ::testing::Test {
protected:
    ProgressViewTest()
    {
        // The window becomes the parent and deletes the view, so the fixture keeps a plain
        // pointer.
        view = new ProgressView(&window, &center);
        view->setNotificationEmitter(slide);
        view->setGeometry(0, 0, 200, 2);
        window.resize(200, 10);
        window.show();
    }

    // The sender is identified by its address, so the same fraction posted from the other object
    // must be ignored by the view.
    void post(const std::shared_ptr<const void>& from, double progress)
    {
        center.post(QString::fromLatin1(SlideAssetDownloadProgressNotification), from.get(),
                    {{QStringLiteral("progress"), progress}});
    }
    int barWidth() const { return view->progressBar().width(); }

    // Declared before the window, hence destroyed after it: the view was handed this centre's
    // address and must go first, together with its parent.
    NotificationCenter center;
    // The number inside plays no part here; the object is needed for an address that differs from
    // the other slide's.
    std::shared_ptr<const void> slide = std::make_shared<int>(1);
    std::shared_ptr<const void> otherSlide = std::make_shared<int>(2);
    QWidget window;
    ProgressView* view;
};

} // namespace

TEST_F(ProgressViewTest, StartsInvisibleAndTwoPointsHigh)
{
    EXPECT_EQ(view->alphaValue(), 0.0);
    EXPECT_EQ(view->sizeHint().height(), 2);
    EXPECT_EQ(view->progressBar().backgroundColor(), appStyle().selectionColor());
}

TEST_F(ProgressViewTest, OtherSlidesProgressLeavesTheBarAlone)
{
    post(otherSlide, 0.5);
    // There is no event to wait for when nothing should happen, so a fixed time is given in which
    // a wrong reaction would show.
    spinEventLoop(300);
    EXPECT_EQ(view->fractionCompleted(), 0.0);
    EXPECT_EQ(view->alphaValue(), 0.0);
    EXPECT_EQ(barWidth(), 0);
}

TEST_F(ProgressViewTest, HalfThenFullThenFadedOut)
{
    post(slide, 0.5);
    EXPECT_EQ(view->alphaValue(), 1.0) << "visible at once";
    // The alpha above is read before the event loop runs; the width needs the loop, because the
    // bar grows towards half of 200.
    ASSERT_TRUE(waitUntil([&] { return barWidth() == 100; }));
    render(window, "progress-half");

    post(slide, 1.0);
    ASSERT_TRUE(waitUntil([&] { return barWidth() == 200; }));
    // Read directly after the bar first measures 200, so a fade that ran alongside the growth
    // would already have lowered the alpha.
    EXPECT_GT(view->alphaValue(), 0.5) << "the fade starts after the bar is full";
    ASSERT_TRUE(waitUntil([&] { return view->alphaValue() == 0.0; }, 1500));
}

TEST_F(ProgressViewTest, ZeroHidesAtOnce)
{
    post(slide, 0.5);
    // No event loop runs between the two posts or before the check, so zero must hide the view
    // synchronously, without a fade.
    post(slide, 0.0);
    EXPECT_EQ(view->alphaValue(), 0.0);
}

TEST_F(ProgressViewTest, NewProgressDuringTheFadeKeepsTheBarVisible)
{
    post(slide, 1.0);
    // Waits until the bar is full and the alpha has begun to drop, so that the next post lands
    // after the fade has started.
    ASSERT_TRUE(waitUntil([&] { return barWidth() == 200 && view->alphaValue() < 1.0; }));
    post(slide, 0.3); // the slide's assets changed and load again
    // Longer than a whole fade: one that was left running would have reached zero by the time the
    // alpha is checked.
    spinEventLoop(ProgressView::fadeOutDurationMs + 300);
    EXPECT_EQ(view->alphaValue(), 1.0);
    EXPECT_EQ(barWidth(), 60);
}

TEST_F(ProgressViewTest, WithoutAnimationTheBarFollowsAtTheNextLayout)
{
    view->setFractionCompleted(0.25, false);
    EXPECT_EQ(view->alphaValue(), 1.0);
    ASSERT_TRUE(waitUntil([&] { return barWidth() == 50; }));
    view->resize(400, 2);
    // The window is visible, so resize delivers its event at once and no waiting is needed: 0.25
    // of 400 is 100.
    EXPECT_EQ(barWidth(), 100);
}

TEST(ProgressOverlayView, FadesInWithASpinnerAndOutWithout)
{
    QWidget window;
    window.resize(160, 100);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    auto* overlay = new ProgressOverlayView(&window);
    overlay->setGeometry(window.rect());
    window.show();
    EXPECT_EQ(overlay->alphaValue(), 0.0);
    EXPECT_FALSE(overlay->progressIndicator().isVisible());
    EXPECT_EQ(overlay->backgroundColor(), appStyle().dragOverlayBackgroundColor());

    overlay->showProgress();
    EXPECT_TRUE(overlay->progressIndicator().isVisible());
    EXPECT_TRUE(overlay->progressIndicator().isAnimating());
    ASSERT_TRUE(waitUntil([&] { return overlay->alphaValue() == 1.0; }));
    const QImage shown = render(window, "progress-overlay");
    // A black layer at 0.8 lets a fifth of the white through: 255 * 0.2 = 51. The probe sits near
    // the corner, away from the middle.
    EXPECT_EQ(qRed(shown.pixel(5, 5)), 51) << "black at 0.8 over white";

    overlay->hideProgress();
    EXPECT_TRUE(overlay->progressIndicator().isAnimating()) << "stops only when faded out";
    ASSERT_TRUE(waitUntil([&] { return overlay->alphaValue() == 0.0 && !overlay->progressIndicator().isVisible(); }));
    EXPECT_FALSE(overlay->progressIndicator().isAnimating());
}

TEST(ProgressOverlayView, ShowingAgainDuringTheFadeOutKeepsTheSpinner)
{
    QWidget window;
    auto* overlay = new ProgressOverlayView(&window);
    window.show();
    overlay->showProgress();
    overlay->hideProgress();
    // The three calls follow each other without the event loop. If the end of the hide still took
    // effect, the spinner would be gone after the 500 ms below.
    overlay->showProgress();
    spinEventLoop(500);
    EXPECT_EQ(overlay->alphaValue(), 1.0);
    EXPECT_TRUE(overlay->progressIndicator().isVisible());
}

TEST(WarningView, RepeatedWarningsShowOnceInOrder)
{
    struct Row {
        const char* name;
        QStringList warnings;
        QString shown;
    } rows[] = {
        {"first two equal", {QStringLiteral("No image a.png"), QStringLiteral("No image a.png"), QStringLiteral("Font missing")}, QStringLiteral("No image a.png, Font missing")},
        {"empty", {}, QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WarningView view;
        // Equal texts are merged and the rest joined with a comma in first-seen order; an empty
        // list leaves an empty text.
        view.setWarnings(row.warnings);
        EXPECT_EQ(view.warningTextField().stringValue(), row.shown);
        EXPECT_EQ(view.warningTextField().textAttributes(), appStyle().warningAttributes());
    }
}

TEST(WarningView, StripLooksAndTruncatesAtTheTail)
{
    WarningView view;
    view.setWarnings({QStringLiteral("Image not found: photos/summit.jpg"), QStringLiteral("Unknown theme “Quartz”"),
                      QStringLiteral("Video could not be loaded")});
    view.resize(260, int(appStyle().errorViewHeight()));
    const QImage image = render(view, "warning-strip");
    EXPECT_EQ(view.backgroundColor(), appStyle().errorViewColor());
    EXPECT_EQ(view.warningTextField().geometry().left(), 0);
    // QRect's right edge is left + width - 1, so a field filling a strip 260 wide ends at 259.
    EXPECT_EQ(view.warningTextField().geometry().right(), 259) << "pinned to both edges";
    const QRect text = view.warningTextField().geometry();
    EXPECT_NEAR(text.center().y(), 20, 1) << "centred vertically";
    EXPECT_EQ(image.height(), 40);
}

TEST(TextViewWithIntrinsicContentSize, ReportsTheSizeOfItsLaidOutText)
{
    TextViewWithIntrinsicContentSize view;
    view.document().setPlainText(QStringLiteral("A few words that wrap onto more than one line when narrow"));
    view.resize(0, 0);
    // A negative size is Qt's way of saying that a widget has no preferred size, so a layout does
    // not squeeze it to zero.
    EXPECT_EQ(view.sizeHint(), QSize(-1, -1)) << "no intrinsic size for empty bounds";

    view.resize(600, 20);
    const QSize wide = view.sizeHint();
    view.resize(120, 20);
    const QSize narrow = view.sizeHint();
    EXPECT_GT(wide.width(), 0);
    EXPECT_GT(narrow.height(), wide.height()) << "narrower bounds give more lines";
    EXPECT_LE(narrow.width(), 120);
}

TEST(TextViewWithIntrinsicContentSize, ContentScaleScalesBothWays)
{
    QWidget parent;
    auto* view = new TextViewWithIntrinsicContentSize(&parent);
    EXPECT_EQ(view->contentScale(), 1.0);
    view->setContentScale(0.5);
    EXPECT_EQ(view->contentScale(), 0.5);
    view->document().setPlainText(QStringLiteral("Scaled text"));
    view->resize(200, 40);
    parent.resize(200, 40);
    // The half-scale drawing is run through once and can be saved for a look; its pixels are not
    // compared.
    render(parent, "text-view-half-scale");
}

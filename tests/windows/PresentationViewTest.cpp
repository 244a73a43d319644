// The presentation view: where the slide goes (the aspect-fitted, top-held
// container), the black cover, and what it follows while in a window.
#include "windows/presenting/PresentationView.h"

#include "document/DocumentTestSupport.h"

#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "model/SlideDeckDiff.h"
#include "toolkit/BackgroundViews.h"
#include "windows/presenting/PresentationViewGeometry.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Tests in two layers: first the pure rectangle arithmetic, with y upwards, then a live view in a
// real window, whose widget geometry has y downwards. The fixture holds a five-slide presentation
// and one state; makeView() puts a view on that state into a fresh window and gives it a recording
// controller. A test then changes the state, the presentation or the window and looks at the
// container's geometry and the recorded updates. Where updates are counted, the count is taken
// after set-up, so it does not matter how many the set-up made.
const QSizeF wide(1280, 720);
const QSizeF standard(1024, 768);

// The slide is centred unless that would put its top above the visible part. At 16:9 in 1600 x
// 1000 the height is 900, so y is (1000 - 900) / 2 = 50. With 800 visible the top comes down to
// 800, so y is 800 - 900 = -100. At 4:3 the exact span 133.33 to 1466.67 is widened to 133 to
// 1467, hence 1334.
TEST(PresentationViewGeometryTest, FitsTheSlideAndHoldsItsTopInTheVisiblePart)
{
    // Bottom-up: y grows upwards from the window's lower edge.
    const struct {
        const char* name;
        QRectF view, content;
        QSizeF reference;
        QRectF container;
    } cases[] = {
        {"16:9 in a wider view: bands above and below", {0, 0, 1600, 1000}, {0, 0, 1600, 1000}, wide, {0, 50, 1600, 900}},
        {"4:3: pillar-boxed, widened to whole points", {0, 0, 1600, 1000}, {0, 0, 1600, 1000}, standard, {133, 0, 1334, 1000}},
        {"only the lower 800 pt visible: top held at the visible top", {0, 0, 1600, 1000}, {0, 0, 1600, 800}, wide, {0, -100, 1600, 900}},
        {"the same ratio fills the view", {0, 0, 1600, 900}, {0, 0, 1600, 900}, wide, {0, 0, 1600, 900}},
        {"a narrow view: full width", {0, 0, 800, 1000}, {0, 0, 800, 1000}, wide, {0, 275, 800, 450}},
        {"view placed inside the window", {100, 40, 1600, 1000}, {0, 0, 2000, 2000}, wide, {0, 50, 1600, 900}},
        {"no visible part: hangs below the view's origin", {0, 0, 1600, 1000}, {3000, 3000, 10, 10}, wide, {-800, -900, 1600, 900}},
        {"empty view", {0, 0, 0, 0}, {0, 0, 100, 100}, wide, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PresentationViewGeometry::slideContainerFrame(c.view, c.content, c.reference), c.container) << c.name;
    }
    // The size alone stays unrounded, 1000 * 4 / 3; whole points come in with
    // slideContainerFrame().
    EXPECT_EQ(PresentationViewGeometry::containerSize({1600, 1000}, standard), QSizeF(4000.0 / 3.0, 1000));
    EXPECT_TRUE(PresentationViewGeometry::containerSize({1600, 1000}, {}).isEmpty());
    // The distance is now measured from the top edge: 1000 - (-100 + 900) = 200.
    EXPECT_EQ(PresentationViewGeometry::flippedRect({0, -100, 1600, 900}, 1000), QRectF(0, 200, 1600, 900));
}

// Records what the view asks it to show.
class RecordingSlideController : public PresentationViewController {
public:
    void updateForSlide(const SlidePtr& slide, std::uint64_t buildStep) override { updates.push_back({slide, buildStep}); }
    QWidget* view() override
    {
        // Made on first use, and again if the earlier widget was destroyed along with its Qt
        // parent, which clears the QPointer. A new widget has no parent, so the parentWidget()
        // checks below fail unless the view has put it into its container.
        if (!m_view)
            m_view = new QWidget;
        return m_view;
    }
    Presentation* presentation() const override { return m_presentation; }
    void setPresentation(Presentation* presentation) override { m_presentation = presentation; }
    PresentationState* presentationState() const override { return m_state; }
    void setPresentationState(PresentationState* state) override { m_state = state; }

    struct Update {
        SlidePtr slide;
        std::uint64_t buildStep;
    };
    std::vector<Update> updates;

private:
    QPointer<QWidget> m_view;
    Presentation* m_presentation = nullptr;
    PresentationState* m_state = nullptr;
};

QString talk(int slides)
{
    QStringList parts;
    // Numbered from 0, so a title matches its slide's index.
    for (int i = 0; i < slides; ++i)
        parts << QStringLiteral("# Slide %1").arg(i);
    return parts.join(QStringLiteral("\n\n---\n\n"));
}

class PresentationViewTest : public ::testing::Test {
protected:
    PresentationViewTest()
        : presentation(Presentation::presentationWithSlideDeck(deckFromText(talk(5), url), url))
        , state(*presentation)
    {
        presentation->updateForSlideDeck(presentation->slideDeck(), std::nullopt);
    }

    // A view in a window of that size, at that place.
    PresentationView& makeView(QSize windowSize, QRect viewFrame)
    {
        // Replacing the window destroys the earlier one with its child view, so references from a
        // previous call dangle.
        window = std::make_unique<QWidget>();
        window->resize(windowSize);
        auto* view = new PresentationView(state);
        auto recorder = std::make_unique<RecordingSlideController>();
        // Taken before the move: the view owns the controller from then on, and this pointer is
        // good while the view lives.
        controller = recorder.get();
        view->setSlideViewController(std::move(recorder));
        view->setParent(window.get());
        view->setGeometry(viewFrame);
        window->show();
        // Comes last, so that the controller, the parent and the geometry are in place when the
        // slide is loaded.
        view->reloadSlide();
        return *view;
    }
    void apply(const QString& text)
    {
        // The diff needs the old deck, so it is worked out before the presentation takes the new
        // one.
        const SlideDeckPtr deck = deckFromText(text, url);
        presentation->updateForSlideDeck(deck, SlideDeckDiffer::diffBetweenFirstSlideDeck(presentation->slideDeck().get(), *deck));
    }

    // Declared first because the presentation's initializer reads it. Destruction runs the other
    // way: the window and its view go before the state, and the state before the presentation.
    QUrl url = QUrl::fromLocalFile(QStringLiteral("/nonexistent/talk/talk.md"));
    std::shared_ptr<Presentation> presentation;
    PresentationState state;
    std::unique_ptr<QWidget> window;
    RecordingSlideController* controller = nullptr;
};

TEST_F(PresentationViewTest, PlacesTheContainerTopDownAndFollowsTheAspectRatio)
{
    PresentationView& view = makeView({1600, 1000}, {0, 0, 1600, 1000});
    EXPECT_EQ(view.slideContainer()->geometry(), QRect(0, 50, 1600, 900));
    EXPECT_EQ(controller->view()->parentWidget(), view.slideContainer());

    // A new reference size rebuilds the container and shows the slide again.
    const std::size_t updates = controller->updates.size();
    presentation->setAspectRatio(AspectRatio::Ratio4x3);
    EXPECT_EQ(view.slideContainer()->geometry(), QRect(133, 0, 1334, 1000));
    EXPECT_EQ(controller->view()->parentWidget(), view.slideContainer());
    EXPECT_GT(controller->updates.size(), updates);
    // An old container still waiting for deferred deletion would be a child too and make this 2.
    EXPECT_EQ(view.findChildren<QWidget*>(QStringLiteral("slideContainer")).size(), 1);
}

TEST_F(PresentationViewTest, HoldsTheSlideTopAtTheVisibleTop)
{
    // The window shows the lower 800 pt of the view: its top 200 pt lie
    // above the window's edge.
    PresentationView& view = makeView({1600, 800}, {0, -200, 1600, 1000});
    // The top-down form of y = -100 in the geometry cases. The slide ends at 200 + 900 = 1100, so
    // its last 100 pt fall below the view.
    EXPECT_EQ(view.slideContainer()->geometry(), QRect(0, 200, 1600, 900));
}

TEST_F(PresentationViewTest, BlackScreenCoversTheSlideWithoutTouchingIt)
{
    PresentationView& view = makeView({1600, 1000}, {0, 0, 1600, 1000});
    const std::size_t updates = controller->updates.size();
    EXPECT_TRUE(view.blackView().isHidden());

    state.setDisplayingBlackScreen(true);
    EXPECT_TRUE(view.blackView().isVisible());
    EXPECT_EQ(view.blackView().geometry(), view.rect());
    // Qt keeps child widgets in stacking order, the topmost last, so a higher index means the
    // cover lies over the slide.
    const QList<QWidget*> stack = view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_GT(stack.indexOf(&view.blackView()), stack.indexOf(view.slideContainer()));

    state.setDisplayingBlackScreen(false);
    EXPECT_TRUE(view.blackView().isHidden());
    // Covering and uncovering must not load the slide again, or its build step could be disturbed.
    EXPECT_EQ(controller->updates.size(), updates);
}

TEST_F(PresentationViewTest, FollowsTheStateOnlyWhileInAWindow)
{
    PresentationView& view = makeView({1600, 1000}, {0, 0, 1600, 1000});
    EXPECT_TRUE(view.isObserving());
    state.selectSlideAtIndex(std::uint64_t(2));
    // Stops the test here, as back() on an empty vector is undefined.
    ASSERT_FALSE(controller->updates.empty());
    EXPECT_EQ(controller->updates.back().slide, presentation->slideAtIndex(2));

    // Without a parent the view has no owner, so the test must delete it or put it back.
    view.setParent(nullptr);
    EXPECT_FALSE(view.isObserving());
    // Counted after the view has left the window, so an update made by leaving would not matter.
    const std::size_t updates = controller->updates.size();
    state.selectSlideAtIndex(std::uint64_t(3));
    state.setBuildStep(0);
    apply(talk(4));
    EXPECT_EQ(controller->updates.size(), updates);

    // Back in a window, it follows again.
    view.setParent(window.get());
    // The test does not call show() after setParent(), which hides a widget: following depends on
    // the window, not on being visible.
    EXPECT_TRUE(view.isObserving());
    state.selectSlideAtIndex(std::uint64_t(1));
    EXPECT_EQ(controller->updates.back().slide, presentation->slideAtIndex(1));
    // Deleting a child takes it out of its parent, so the window does not delete it twice. The
    // controller pointer dangles from here on.
    delete &view;
}

TEST_F(PresentationViewTest, FullScreenRebuildsTheContainer)
{
    PresentationView& view = makeView({1600, 1000}, {0, 0, 1600, 1000});
    // Turns null once the old container is destroyed, which is the sign of the rebuild waited for
    // below.
    QPointer<QWidget> before = view.slideContainer();
    const std::size_t updates = controller->updates.size();
    window->showFullScreen();
    ASSERT_TRUE(waitUntil([&] { return before.isNull(); }));
    EXPECT_EQ(controller->view()->parentWidget(), view.slideContainer());
    EXPECT_GT(controller->updates.size(), updates);
}

TEST_F(PresentationViewTest, AWindowWithoutSizeIsPutOnItsScreenFrame)
{
    // The fix is on by default.
    RezovadorIdeConfiguration().registerStandardUserDefaults();
    ASSERT_TRUE(RezovadorIdeConfiguration().brokenPresentationWindowHackEnabled());
    // Set up by hand, because makeView() would give the window a size and show it.
    window = std::make_unique<QWidget>();
    auto* view = new PresentationView(state, window.get());
    view->setSlideViewController(std::make_unique<RecordingSlideController>());
    view->setInitialScreenFrame(QRect(0, 0, 800, 600));
    window->resize(0, 0);
    // Makes sure the window really is empty, as a minimum size would have kept resize() from
    // getting there.
    ASSERT_EQ(window->size(), QSize(0, 0));
    view->reloadSlide();
    EXPECT_EQ(window->geometry(), QRect(0, 0, 800, 600));
}

TEST_F(PresentationViewTest, NewDecksKeepTheNearestSlideInView)
{
    makeView({1600, 1000}, {0, 0, 1600, 1000});
    state.selectSlideAtIndex(std::uint64_t(2));

    // The shown slide deleted: the nearest lower slide that stays.
    apply(QStringLiteral("# Slide 0\n\n---\n\n# Slide 1\n\n---\n\n# Slide 3\n\n---\n\n# Slide 4"));
    // Index 2 still exists and now holds Slide 3, so keeping the number would show a different
    // slide.
    EXPECT_EQ(state.selectedSlideIndex(), 1u);
    EXPECT_EQ(controller->updates.back().slide, presentation->slideAtIndex(1));

    // An edit of the shown slide: the same index, from the new deck.
    apply(QStringLiteral("# Slide 0\n\n---\n\n# Slide one\n\n---\n\n# Slide 3\n\n---\n\n# Slide 4"));
    // Taken as a deletion, the edit would have moved the selection down to index 0.
    EXPECT_EQ(state.selectedSlideIndex(), 1u);
    EXPECT_EQ(controller->updates.back().slide, presentation->slideAtIndex(1));
}

} // namespace

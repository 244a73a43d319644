// The presenter display on a 1920 x 1080 screen: its parts where the layout
// puts them, following the state's slide and build step, the counter, the
// bar, the notes (fitted, emptied on a slide without), the end of the deck,
// an empty deck, and the clock.
#include "windows/presenting/PresenterDisplayView.h"

#include "document/DocumentTestSupport.h"

#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "toolkit/BackgroundViews.h"
#include "toolkit/TextViewWithIntrinsicContentSize.h"
#include "views/SlideViewWidget.h"
#include "windows/presenting/ClockView.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Runs the whole presenter display on a 1920 x 1080 widget and reads back what its parts show.
// open() builds a presentation, a state and a view from a deck; tests then step the state with
// next() and previous() and look at the text, geometry and visibility of the parts. Expected
// rectangles come from the view's own layout, which has y upwards, and widget() turns them over,
// or they are written out as numbers. The clock is tested by itself, for its time format and for
// running while it has a parent.
QString slides(int count, const QString& notes = {})
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QStringLiteral("# Slide %1").arg(i) + (notes.isEmpty() ? QString() : QStringLiteral("\n\n^ ") + notes.arg(i));
    return parts.join(QStringLiteral("\n\n---\n\n"));
}

class PresenterDisplayViewTest : public ::testing::Test {
protected:
    void open(const QString& text) { open(deckFromText(text, folder.url())); }
    void open(const SlideDeckPtr& deck)
    {
        folder.write("");
        presentation = Presentation::presentationWithSlideDeck(deck, folder.url());
        // Each object is built from the one before it. The members are declared in the same order,
        // so the view is destroyed first and the presentation outlives the state.
        state = std::make_unique<PresentationState>(*presentation);
        view = std::make_unique<PresenterDisplayView>(*state);
        // The height must stay 1080, the number widget() turns rectangles over with.
        view->resize(1920, 1080);
        // Qt holds back the resize event of a hidden widget until it is shown, so the parts have
        // their places once this returns.
        view->show();
    }
    QString notes() const { return view->speakerNotesView().document().toPlainText(); }
    QString number() const { return view->slideNumberView().document().toPlainText(); }
    // A y-up rectangle of the layout as the widget has it.
    static QRect widget(const QRectF& yUp) { return topDown(yUp, 1080).toRect(); }

    PresentationFolder folder;
    std::shared_ptr<Presentation> presentation;
    std::unique_ptr<PresentationState> state;
    std::unique_ptr<PresenterDisplayView> view;
};

TEST_F(PresenterDisplayViewTest, PlacesItsPartsWhereTheLayoutSaysWithNotes)
{
    open(slides(10, QStringLiteral("Notes of slide %1")));
    const PresenterDisplayLayout& layout = view->currentLayout();
    ASSERT_TRUE(layout.notesArea);
    // The slide's upper edge is 413 + 502 = 915 up, which is 165 from the top.
    EXPECT_EQ(view->slideView().geometry(), QRect(53, 1080 - 915, 891, 502));
    EXPECT_EQ(view->nextSlideView().geometry(), widget(layout.nextSlide));
    // Asks about the part within the view, whether or not the view itself is on screen.
    EXPECT_TRUE(view->nextSlideView().isVisibleTo(view.get()));
    EXPECT_EQ(view->progressBar().geometry(), QRect(0, 1055, 192, 25));
    // The counter starts at 1 while the state's index, and the notes' text here, start at 0.
    EXPECT_EQ(number(), QStringLiteral("1 of 10"));
    EXPECT_EQ(notes(), QStringLiteral("Notes of slide 0"));

    // Short notes keep the display's text scale and hang from the area's top.
    TextViewWithIntrinsicContentSize& notesView = view->speakerNotesView();
    EXPECT_DOUBLE_EQ(notesView.contentScale(), 1.5);
    EXPECT_EQ(notesView.geometry().top(), widget(*layout.notesArea).top());
    EXPECT_EQ(notesView.geometry().left(), 976);
    EXPECT_EQ(notesView.geometry().width(), 891);
    EXPECT_GT(notesView.geometry().height(), 0);

    // The counter sits W/120 above the current slide, as high as its text.
    const QRect numberFrame = view->slideNumberView().geometry();
    // QRect::bottom() is top + height - 1, hence the + 1. The slide's top at 915 plus 1920 / 120 =
    // 16 gives 931.
    EXPECT_EQ(numberFrame.bottom() + 1, 1080 - 931);
    EXPECT_EQ(numberFrame.left(), 53);
    EXPECT_GT(numberFrame.height(), 20);
    // The layout gives the counter 130 of height; staying under 60 shows that it took the height
    // of its text. The range leaves room for different fonts.
    EXPECT_LT(numberFrame.height(), 60);
    EXPECT_EQ(view->clock().geometry(), widget(layout.clock));
}

TEST_F(PresenterDisplayViewTest, WithoutNotesTheCurrentSlideTakesTheLeftPart)
{
    open(slides(3));
    EXPECT_FALSE(view->currentLayout().notesArea);
    // Snapping outwards takes x from 53.33 to 1125.33 out to 53 to 1126, and y from 238.5 to 841.5
    // out to 238 to 842.
    EXPECT_EQ(view->slideView().geometry().size(), QSize(1073, 604)) << "1072 x 603 before snapping";
    EXPECT_EQ(notes(), QString());
}

TEST_F(PresenterDisplayViewTest, FollowsTheSlideAndBuildStep)
{
    open(QStringLiteral("build-lists: true\n\n# One\n\n^ First notes\n\n---\n\n- a\n- b\n\n---\n\n# Three"));
    EXPECT_EQ(view->slideView().slideView().presentation(), presentation.get());
    // The first slide has no list to build, so one step leads straight to the second.
    state->next();
    EXPECT_EQ(number(), QStringLiteral("2 of 3"));
    EXPECT_EQ(notes(), QString()) << "a slide without notes empties them";
    // Two of three slides: 1920 * 2 / 3.
    EXPECT_EQ(view->progressBar().width(), 1280);
    ASSERT_EQ(state->buildStep(), 0u);
    // The next view shows the next build step of the same slide.
    const std::optional<SlideIndexAndBuildStep> next = state->nextSlideOrBuildStep();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->slideIndex, 1u);
    EXPECT_EQ(next->buildStep, 1u);

    // The list takes several steps, so this goes on until the slide changes instead of counting
    // them.
    while (state->selectedSlideIndex() < 2)
        state->next();
    EXPECT_EQ(number(), QStringLiteral("3 of 3"));
    EXPECT_FALSE(view->nextSlideView().isVisibleTo(view.get())) << "nothing after the last step";
    EXPECT_EQ(view->progressBar().geometry(), QRect(0, 1055, 1920, 25));
    // One step back there is something to come again, so the hidden next view must return.
    state->previous();
    EXPECT_TRUE(view->nextSlideView().isVisibleTo(view.get()));
}

TEST_F(PresenterDisplayViewTest, TallNotesShrinkUniformlyIntoTheirArea)
{
    QString tall;
    // One unbroken paragraph of about 2,400 characters, too tall for the area at the usual scale
    // of 1.5.
    for (int i = 0; i < 40; ++i)
        tall += QStringLiteral("A long line of presenter notes that wraps across the column. ");
    open(QStringLiteral("# Slide\n\n^ ") + tall);
    const PresenterDisplayLayout& layout = view->currentLayout();
    ASSERT_TRUE(layout.notesArea);
    const TextViewWithIntrinsicContentSize& notesView = view->speakerNotesView();
    EXPECT_LT(notesView.contentScale(), 1.5);
    EXPECT_GT(notesView.contentScale(), 0.2);
    const QRect area = widget(*layout.notesArea);
    EXPECT_GE(notesView.geometry().top(), area.top());
    EXPECT_LE(notesView.geometry().bottom(), area.bottom() + 2) << "within a unit of fitting";
    // Without this lower bound, a scale far smaller than needed would pass as well.
    EXPECT_GT(notesView.geometry().height(), area.height() - 40) << "and nearly filling it";
}

TEST_F(PresenterDisplayViewTest, AnEmptyDeckCountsNothingAndHasNoBar)
{
    open(SlideDeck::slideDeckWithSlides({}, SlideDeckOptions()));
    EXPECT_EQ(presentation->numberOfSlides(), 0u);
    // An empty text, not "0 of 0".
    EXPECT_EQ(number(), QString());
    EXPECT_EQ(view->progressBar().width(), 0);
    EXPECT_FALSE(view->nextSlideView().isVisibleTo(view.get()));
}

TEST(ClockViewTest, HoursAndMinutesInEveryLocale)
{
    // An afternoon hour tells 12-hour from 24-hour clocks, a minute below ten shows the leading
    // zero, and 09 occurs in the seconds alone, so finding it means that seconds are shown.
    const QTime time(13, 5, 9);
    const struct {
        const char* locale;
        const char* shown;
    } rows[] = {
        // The C locale's short format has seconds (and is what C.UTF-8 gives).
        {"C", "13:05"},
        {"en_US", "1:05\u202fPM"},
        {"de_DE", "13:05"},
        {"fi_FI", "13.05"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.locale);
        const QLocale locale(QString::fromLatin1(row.locale));
        const QString format = ClockView::shortTimeFormat(locale);
        EXPECT_FALSE(format.contains(QLatin1Char('s'))) << format.toStdString();
        const QString shown = locale.toString(time, format);
        // Locale data differs in the space before PM, narrow no-break or plain, so both are
        // accepted.
        EXPECT_TRUE(shown == QString::fromUtf8(row.shown) || shown == QString::fromUtf8(row.shown).replace(QChar(0x202f), QLatin1Char(' ')))
            << shown.toStdString();
        EXPECT_FALSE(shown.contains(QLatin1String("09"))) << shown.toStdString();
    }
}

TEST_F(PresenterDisplayViewTest, ClockShowsTheTimeWhileItHasAParent)
{
    ClockView clock;
    EXPECT_FALSE(clock.isRunning());
    EXPECT_EQ(clock.textField().document().toPlainText(), QString());

    QWidget parent;
    // Read before and after the clock starts, since the minute may change in between; either text
    // will do.
    const QString before = ClockView::currentTimeText();
    clock.setParent(&parent);
    const QString after = ClockView::currentTimeText();
    // The parent is never shown, so having one is enough to start the clock.
    EXPECT_TRUE(clock.isRunning());
    const QString shown = clock.textField().document().toPlainText();
    EXPECT_TRUE(shown == before || shown == after) << shown.toStdString();

    // Also needed for clean-up: the parent is destroyed before the clock and would delete it as a
    // child, though it lives on the stack.
    clock.setParent(nullptr);
    EXPECT_FALSE(clock.isRunning());
}

} // namespace

/*
 * Refills the display from the presentation state whenever the selected slide or build step
 * changes, then lays it out. updateForSelectedSlide sets the texts and both slide views before it
 * calls layoutSubviews, because the heights of the number and the notes come from their texts. A
 * resize or a read problem needs only the layout step, which computes a y-up
 * PresenterDisplayLayout and converts each rectangle through widgetRect.
 */
#include "windows/presenting/PresenterDisplayView.h"

#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "model/SlideDisplayMode.h"
#include "rendering/items/ViewFitting.h"
#include "themes/PresenterNotesStylesheet.h"
#include "toolkit/AppStylesheet.h"
#include "toolkit/BackgroundViews.h"
#include "toolkit/TextViewWithIntrinsicContentSize.h"
#include "toolkit/ViewHelpers.h"
#include "toolkit/WarningView.h"
#include "views/SlideViewWidget.h"
#include "windows/presenting/ClockView.h"
#include "windows/slides/AttributedTextDocument.h"

#include <QTextDocument>

#include <algorithm>

namespace sm {

namespace {
// Snapped rectangles convert exactly; the bar's width is rounded.
QRect widgetRect(const QRectF& yUp, double height)
{
    const QRectF r = topDown(yUp, height);
    // QRect's corner constructor includes the second corner, hence the - 1. With height 200, a
    // y-up rectangle at (10, 20) of 100 by 50 has its top at 130 and becomes (10, 130) to (109,
    // 179), still 100 by 50. A bar of no width ends at -1 and stays empty.
    return QRect(QPoint(qRound(r.left()), qRound(r.top())), QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
}
} // namespace

PresenterDisplayView::PresenterDisplayView(PresentationState& presentationState, QWidget* parent)
    : QWidget(parent)
    , m_presentation(presentationState.presentation())
    , m_presentationState(presentationState)
    , m_slideView(new SlideViewWidget(this))
    , m_nextSlideView(new SlideViewWidget(this))
    , m_speakerNotesView(new TextViewWithIntrinsicContentSize(this))
    , m_slideNumberView(new TextViewWithIntrinsicContentSize(this))
    , m_clock(new ClockView(this))
    , m_progressBar(new ViewWithBackgroundColor(this))
    , m_readProblemView(new WarningView(this))
{
    m_slideView->setObjectName(QStringLiteral("slideView"));
    m_nextSlideView->setObjectName(QStringLiteral("nextSlideView"));
    m_speakerNotesView->setObjectName(QStringLiteral("speakerNotesView"));
    m_slideNumberView->setObjectName(QStringLiteral("slideNumberView"));
    m_slideView->slideView().setDisplayMode(SlideDisplayMode::PresenterCurrent);
    m_nextSlideView->slideView().setDisplayMode(SlideDisplayMode::PresenterNext);
    m_progressBar->setBackgroundColor(Qt::white);
    m_readProblemView->setObjectName(QStringLiteral("readProblemView"));
    m_readProblemView->hide();
    // This matters most for the notes view: while the presentation has no notes, layoutSubviews
    // leaves it alone, so it must start without a size.
    for (QWidget* view : std::initializer_list<QWidget*>{m_slideView, m_nextSlideView, m_speakerNotesView, m_slideNumberView, m_progressBar})
        view->setGeometry(QRect());

    connect(&m_presentationState, &PresentationState::selectedSlideIndexChanged, this, &PresenterDisplayView::updateForSelectedSlide);
    connect(&m_presentationState, &PresentationState::buildStepChanged, this, &PresenterDisplayView::updateForSelectedSlide);
    // The signals report later changes only, so the first slide is filled in here.
    updateForSelectedSlide();
}

PresenterDisplayView::~PresenterDisplayView() = default;

void PresenterDisplayView::updateForSelectedSlide()
{
    const std::size_t index = m_presentationState.selectedSlideIndex();
    // The slide can be null, as in an empty deck; the notes then become empty and the null goes on
    // to the slide view.
    const SlidePtr slide = m_presentation.slideAtIndex(index);
    const std::size_t count = m_presentation.numberOfSlides();

    // An empty text when the slide has none, so that the last slide's notes
    // never stay behind.
    setAttributedText(m_speakerNotesView->document(),
                      slide ? presenterNotesWithDisplayMode(*slide, SlideDisplayMode::Presentation) : AttributedString());
    m_speakerNotesView->update();

    // An empty deck has no slide to count.
    const QString number = count > 0 ? QStringLiteral("%1 of %2").arg(index + 1).arg(count) : QString();
    setAttributedText(m_slideNumberView->document(), number, appStyle().presenterDisplaySlideNumberAttributes());
    m_slideNumberView->update();

    m_slideView->slideView().configureForSlide(slide, m_presentation, m_presentationState.buildStep());
    const std::optional<SlideIndexAndBuildStep> next = m_presentationState.nextSlideOrBuildStep();
    // With nothing left to show, the next view keeps its old content and is merely hidden below.
    if (next)
        m_nextSlideView->slideView().configureForSlide(m_presentation.slideAtIndex(next->slideIndex), m_presentation, next->buildStep);
    m_nextSlideView->setVisible(next.has_value());
    // Needed even at an unchanged size: the progress bar's width follows the selected index, and
    // the number's and notes' heights follow their new texts.
    layoutSubviews();
}

void PresenterDisplayView::setReadProblem(const QString& problem)
{
    m_readProblemView->setWarnings(problem.isEmpty() ? QStringList() : QStringList{problem});
    m_readProblemView->setVisible(!problem.isEmpty());
    // The strip lies across the bottom of the display, so it goes above any sibling that reaches
    // there.
    m_readProblemView->raise();
    layoutSubviews();
}

void PresenterDisplayView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void PresenterDisplayView::layoutSubviews()
{
    const double H = height();
    // Computed afresh on every pass, so a changed reference size or newly added notes take effect
    // at the next layout.
    m_layout = presenterDisplayLayout({QSizeF(size()), m_presentation.referenceSize(), m_presentation.hasPresenterNotes(),
                                       std::size_t(m_presentationState.selectedSlideIndex()), m_presentation.numberOfSlides()});
    const QSizeF textScale(m_layout.textScale, m_layout.textScale);

    m_slideView->setGeometry(widgetRect(m_layout.currentSlide, H));
    m_nextSlideView->setGeometry(widgetRect(m_layout.nextSlide, H));
    if (m_layout.notesArea) {
        // Scale first, since layoutNotes measures with it. Setting it on every pass also undoes
        // the shrinking that an earlier, longer text needed.
        ScaleUtilities::setScale(*m_speakerNotesView, textScale);
        layoutNotes(*m_layout.notesArea);
    }
    m_progressBar->setGeometry(widgetRect(m_layout.progressBar, H));

    ScaleUtilities::setScale(*m_slideNumberView, textScale);
    m_clock->setScale(textScale);
    // The number keeps its bottom edge and takes its text's height.
    QRectF number = m_layout.slideNumber;
    // The full box gives the view its width before its size hint is read. The hint is unscaled: on
    // a display 1080 high the scale is 1.5, so a hint of 40 makes the box 60 high. With y upwards,
    // changing the height leaves the bottom edge in place.
    m_slideNumberView->setGeometry(widgetRect(number, H));
    number.setHeight(m_layout.textScale * m_slideNumberView->sizeHint().height());
    m_slideNumberView->setGeometry(widgetRect(number, H));
    m_clock->setGeometry(widgetRect(m_layout.clock, H));

    // In the bottom band, on the progress bar's top edge, across the width.
    const QRectF bar = m_layout.progressBar;
    // The bar's y plus its height is its top edge, 25 above the bottom, even when an empty deck
    // leaves it without width.
    const QRectF strip(0.0, bar.y() + bar.height(), width(), appStyle().errorViewHeight() * m_layout.textScale);
    m_readProblemView->setGeometry(widgetRect(strip, H));
}

void PresenterDisplayView::layoutNotes(const QRectF& notesArea)
{
    const double H = height();
    TextViewWithIntrinsicContentSize& notes = *m_speakerNotesView;
    // The notes take the whole area first, so that they have its width when they are measured.
    notes.setGeometry(widgetRect(notesArea, H));
    ViewFitting::layoutViewsToFit(
        {&notes}, true, [&](const ContentFittingView&) { return double(notes.height()); },
        [&] {
            // An invalid size hint has a negative height, which counts as 0 here. The result is
            // the overflow, positive while the notes are too tall: a hint of 500 at scale 1.5
            // needs 750, which is 102 too many for an area 648 high. The frame is set on each
            // call, so it matches the scale being tried.
            const double needed = std::max(0, notes.sizeHint().height()) * notes.contentScale();
            notes.setGeometry(widgetRect(presenterNotesFrame(notesArea, needed), H));
            return needed - notesArea.height();
        });
}

} // namespace sm

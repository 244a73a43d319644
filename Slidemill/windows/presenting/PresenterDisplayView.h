#pragma once
// What the presenter sees on their own screen while presenting: the
// current slide at its build step, the next slide or build step, the
// current slide's notes, "n of m", the clock and a white progress bar
// along the bottom edge. It follows the presentation state's selected
// slide and build step, and lays its parts out in proportion to its size
// (PresenterDisplayLayout). While the talk's file cannot be read, a red
// strip above the progress bar says why, for the presenter's eyes only.
// Main thread only.

#include "windows/presenting/PresenterDisplayLayout.h"

#include <QWidget>

#include <memory>

namespace sm {

class ClockView;
class Presentation;
class PresentationState;
class SlideViewWidget;
class TextViewWithIntrinsicContentSize;
class ViewWithBackgroundColor;
class WarningView;

class PresenterDisplayView : public QWidget {
    Q_OBJECT
public:
    // The state (and its presentation) must outlive the view.
    explicit PresenterDisplayView(PresentationState& presentationState, QWidget* parent = nullptr);
    ~PresenterDisplayView() override;

    Presentation& presentation() const { return m_presentation; }
    PresentationState& presentationState() const { return m_presentationState; }
    SlideViewWidget& slideView() const { return *m_slideView; }
    SlideViewWidget& nextSlideView() const { return *m_nextSlideView; }
    TextViewWithIntrinsicContentSize& speakerNotesView() const { return *m_speakerNotesView; }
    TextViewWithIntrinsicContentSize& slideNumberView() const { return *m_slideNumberView; }
    ClockView& clock() const { return *m_clock; }
    ViewWithBackgroundColor& progressBar() const { return *m_progressBar; }
    WarningView& readProblemView() const { return *m_readProblemView; }

    // Why the talk's file cannot be read now, as the user is told; empty
    // hides the strip.
    void setReadProblem(const QString& problem);

    // The layout of the last pass (y up).
    const PresenterDisplayLayout& currentLayout() const { return m_layout; }

public slots:
    // Shows the selected slide, its notes and number, and what comes next.
    void updateForSelectedSlide();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubviews();
    // Fits the notes into their area (y up), shrinking them uniformly when
    // they are too tall for it.
    void layoutNotes(const QRectF& notesArea);

    Presentation& m_presentation;
    PresentationState& m_presentationState;
    SlideViewWidget* m_slideView;
    SlideViewWidget* m_nextSlideView;
    TextViewWithIntrinsicContentSize* m_speakerNotesView;
    TextViewWithIntrinsicContentSize* m_slideNumberView;
    ClockView* m_clock;
    ViewWithBackgroundColor* m_progressBar;
    WarningView* m_readProblemView;
    PresenterDisplayLayout m_layout;
};

} // namespace sm

#pragma once
// Where everything of the presenter display goes, as plain arithmetic on
// the display's size: the current slide, the next slide or build step, the
// notes column, the slide number, the clock and the progress bar. The
// rectangles are worked out with y growing upwards from the bottom-left
// corner, as the proportions are easiest to state that way, and turned
// into the widget's y-down rectangles in one place (topDown).
//
// Two arrangements: with presenter notes the slides share the left column
// (current above next) and the notes fill the right column; without them the
// current slide takes the left 60 % and the next slide the rest.

#include <QRectF>
#include <QSizeF>

#include <cstddef>
#include <optional>

namespace sm {

struct PresenterDisplayLayoutInput {
    QSizeF bounds;
    // The presentation's reference size (its aspect ratio).
    QSizeF referenceSize;
    bool hasPresenterNotes = false;
    std::size_t selectedSlideIndex = 0;
    std::size_t numberOfSlides = 0;
};

// All rectangles y-up, in the display's coordinates.
struct PresenterDisplayLayout {
    // The two columns of the middle band, snapped to whole points.
    QRectF leftColumn;
    QRectF rightColumn;
    // The slides before and after snapping.
    QRectF currentSlideExact;
    QRectF currentSlide;
    QRectF nextSlideExact;
    QRectF nextSlide;
    // The area the notes are fitted into (not snapped); none without notes,
    // when the notes view stays where it is.
    std::optional<QRectF> notesArea;
    // The slide number's box before its height follows its text: its
    // bottom edge stays, W/120 above the current slide.
    QRectF slideNumber;
    QRectF clock;
    QRectF progressBar;
    // The scale of the display's text (its height over 720).
    double textScale = 1.0;

    bool operator==(const PresenterDisplayLayout&) const = default;
};

PresenterDisplayLayout presenterDisplayLayout(const PresenterDisplayLayoutInput& input);

// The notes hanging from the top of their area, `needed` high, snapped.
QRectF presenterNotesFrame(const QRectF& notesArea, double needed);

// The smallest rectangle with whole-point edges that contains r.
QRectF snappedRect(const QRectF& r);

// A y-up rectangle of a box of that height as the widget reads it (y down).
QRectF topDown(const QRectF& yUp, double boxHeight);

} // namespace sm

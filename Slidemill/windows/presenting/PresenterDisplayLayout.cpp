#include "windows/presenting/PresenterDisplayLayout.h"

#include "foundation/Geometry.h"

namespace sm {

namespace {
// How much of the height the top and bottom bands take.
constexpr double BandShare = 0.12;
// The next slide's height (and the notes' share of the block) with notes.
constexpr double NextSlideShare = 0.2;
// The current slide's share of the middle band without notes.
constexpr double CurrentSlideShare = 0.6;
constexpr double ProgressBarHeight = 25.0;
// The clock hangs from the top-right corner by these insets.
constexpr double ClockRightInset = 15.0;
constexpr double ClockTopInset = 10.0;
} // namespace

QRectF snappedRect(const QRectF& r) { return IntegralRect(r); }

QRectF topDown(const QRectF& yUp, double boxHeight)
{
    return QRectF(yUp.x(), boxHeight - yUp.y() - yUp.height(), yUp.width(), yUp.height());
}

QRectF presenterNotesFrame(const QRectF& notesArea, double needed)
{
    // y up: the area's top is its y plus its height.
    const double top = notesArea.y() + notesArea.height();
    return snappedRect(QRectF(notesArea.x(), top - needed, notesArea.width(), needed));
}

PresenterDisplayLayout presenterDisplayLayout(const PresenterDisplayLayoutInput& input)
{
    PresenterDisplayLayout layout;
    const double W = input.bounds.width();
    const double H = input.bounds.height();
    const double A = input.referenceSize.height() > 0 ? input.referenceSize.width() / input.referenceSize.height() : 16.0 / 9.0;
    const double gap = W / 60;
    const double halfGap = W / 120;
    layout.textScale = H / 720;

    // Bands: the top one is cut first, then the bottom one from what is left.
    const double band = BandShare * H;
    const QRectF middle(0, band, W, H - 2 * band);
    const QRectF inset(middle.x() + W / 36, middle.y(), middle.width() - 2 * W / 36, middle.height());
    const double half = inset.width() / 2;
    layout.leftColumn = snappedRect(QRectF(inset.x(), inset.y(), half - halfGap, inset.height()));
    layout.rightColumn = snappedRect(QRectF(inset.x() + half + halfGap, inset.y(), half - halfGap, inset.height()));
    const QRectF& L = layout.leftColumn;
    const QRectF& R = layout.rightColumn;

    if (input.hasPresenterNotes) {
        const double nextHeight = NextSlideShare * H;
        double w = L.width();
        double h = w / A;
        if (gap + h + nextHeight > L.height()) {
            h = L.height() - nextHeight - gap;
            w = A * h;
        }
        const double blockHeight = h + gap + nextHeight;
        const QRectF block(L.x() + L.width() - w, L.y() + (L.height() - blockHeight) / 2, w, blockHeight);
        layout.currentSlideExact = QRectF(block.x(), block.y() + block.height() - h, w, h);
        const double nextWidth = A * nextHeight;
        layout.nextSlideExact = QRectF(block.x() + block.width() - nextWidth, block.y(), nextWidth, nextHeight);
        layout.notesArea = QRectF(R.x(), block.y(), R.width(), block.height());
    } else {
        const QRectF area(inset.x(), inset.y(), CurrentSlideShare * inset.width() - halfGap, inset.height());
        QSizeF current;
        if (area.width() / A > inset.height())
            current = QSizeF(A * inset.height(), inset.height());
        else
            current = QSizeF(area.width(), area.width() / A);
        layout.currentSlideExact = RectWithSizeCenteredInRect(area, current);
        const double rightWidth = (1 - CurrentSlideShare) * inset.width() - halfGap;
        const double nextHeight = rightWidth / A;
        const QRectF& c = layout.currentSlideExact;
        layout.nextSlideExact = QRectF(c.x() + c.width() + gap, c.y() + c.height() - nextHeight, rightWidth, nextHeight);
    }
    layout.currentSlide = snappedRect(layout.currentSlideExact);
    layout.nextSlide = snappedRect(layout.nextSlideExact);

    // An empty deck has no fraction to show: the bar has no width.
    const float fraction = input.numberOfSlides > 0 ? float(input.selectedSlideIndex + 1) / float(input.numberOfSlides) : 0.0f;
    layout.progressBar = QRectF(0, 0, double(fraction) * W, ProgressBarHeight);

    const QRectF& c = layout.currentSlide;
    layout.slideNumber = snappedRect(QRectF(c.x(), c.y() + c.height() + halfGap, c.width(), BandShare * H));
    // Right edge 15 left of the display's, top 10 below its top, as wide as
    // the display (the text is right-aligned).
    const double clockHeight = BandShare * H;
    layout.clock = QRectF(W - ClockRightInset - W, H - ClockTopInset - clockHeight, W, clockHeight);
    return layout;
}

} // namespace sm

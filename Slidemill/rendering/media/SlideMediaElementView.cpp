/*
 * Places media views in rows and measures the empty space above and below their visible content.
 * Added views are owned here and sorted into rows; a change of frame, padding or scale, or a
 * question about the distances, lays them out anew from the current values. The layout is
 * therefore recomputed, never remembered, and the distances depend on it having just run.
 */
#include "rendering/media/SlideMediaElementView.h"

#include "rendering/items/SlideView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sm {

namespace {
// To the nearest whole number, halves away from zero.
double rounded(double value)
{
    return std::round(value);
}

// The gap between the group's edge and the nearest visible content of the
// row's views, in the group's units: `bottom` the lowest content bottom,
// else the highest content top. 0 for an empty row, and never negative.
double contentGap(const SlideMediaElementView::Row& row, double scale, bool bottom)
{
    if (row.empty())
        return 0.0;
    // A scale of 0 would divide by zero below and is taken as 1.
    const double s = scale != 0.0 ? scale : 1.0;
    double gap = std::numeric_limits<double>::infinity();
    for (const SlideMediaView* view : row) {
        // The content is measured in unscaled units and the result scaled back: at scale 2 a view
        // 200 high is measured as 100, and content starting 15 above its bottom gives a gap of 30.
        const QSizeF size(view->frame().width() / s, view->frame().height() / s);
        const QRectF content = view->contentRectForBoundsRect(QRectF(QPointF(), size));
        // With y growing upwards, the content's y is the space below it; the space above is what
        // remains of the height.
        gap = std::min(gap, bottom ? content.y() : size.height() - (content.y() + content.height()));
    }
    // Written as a negation so that a gap that is not a number also ends as 0.
    if (!(gap > 0.0) || std::isinf(gap))
        return 0.0;
    return gap * s;
}
} // namespace

SlideMediaElementView::SlideMediaElementView(SlideElementPtr element, QObject* slideView)
    : SlideElementView(std::move(element), slideView)
    , m_rows(1)
{
}

SlideMediaElementView::~SlideMediaElementView()
{
    // The views leave this item before it goes.
    m_ownedViews.clear();
}

void SlideMediaElementView::addMediaView(std::unique_ptr<SlideMediaView> view)
{
    if (!view)
        return;
    addChildView(view.get());
    connect(view.get(), &SlideElementView::needsDisplay, this, &SlideElementView::needsDisplay);
    connect(view.get(), &SlideElementView::needsDisplayInRect, this, &SlideElementView::needsDisplayInRect);
    // A line-break view is owned and a child like the others but stands in no row, so the layout
    // gives it neither frame nor scale.
    if (qobject_cast<SlideMediaLineBreakView*>(view.get()))
        m_rows.emplace_back();
    else
        m_rows.back().push_back(view.get());
    m_ownedViews.push_back(std::move(view));
}

void SlideMediaElementView::layoutMediaViews() const
{
    if (m_rows.empty())
        return;
    const double width = frame().width();
    const double height = frame().height();
    const double p = padding();
    const double s = slideViewScale();
    const double usable = width - 2.0 * p;
    double remaining = height;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        // The last row takes what rounding leaves over: a height of 100 in three rows gives 33, 33
        // and 34, at y 67, 34 and 0. The widths within a row are shared out the same way.
        const double rowHeight = r + 1 < m_rows.size() ? rounded(height / double(m_rows.size())) : remaining;
        remaining -= rowHeight;
        const Row& row = m_rows[r];
        double x = 0.0;
        for (std::size_t j = 0; j < row.size(); ++j) {
            SlideMediaView* view = row[j];
            view->setScale(QSizeF(s, s));
            const double viewWidth = j + 1 < row.size() ? rounded(usable / double(row.size())) : usable - x;
            view->setFrame(QRectF(rounded(p) + x, remaining, viewWidth, rowHeight));
            x += viewWidth;
        }
    }
}

QSizeF SlideMediaElementView::intrinsicContentSizeForContainerSize(QSizeF) const
{
    const double width = parentView() ? parentView()->bounds().width() : 0.0;
    const auto* slide = qobject_cast<const SlideView*>(slideView());
    const double height = slide ? slide->bounds().height() * contentScale() : 0.0;
    return QSizeF(width, height);
}

double SlideMediaElementView::distanceFromTopToCapHeightOrAttachment() const
{
    // The gap is read from the views' frames, so these must be up to date first.
    layoutMediaViews();
    return contentGap(m_rows.front(), slideViewScale(), false);
}

double SlideMediaElementView::distanceFromBottomToBaselineOrAttachment() const
{
    layoutMediaViews();
    return contentGap(m_rows.back(), slideViewScale(), true);
}

void SlideMediaElementView::setFrame(const QRectF& frame)
{
    // The base class stores the value first, because the layout reads it back; the same holds for
    // padding and scale.
    SlideElementView::setFrame(frame);
    layoutMediaViews();
}

void SlideMediaElementView::setPadding(double padding)
{
    SlideElementView::setPadding(padding);
    layoutMediaViews();
}

void SlideMediaElementView::setSlideViewScale(double scale)
{
    SlideElementView::setSlideViewScale(scale);
    layoutMediaViews();
}

} // namespace sm

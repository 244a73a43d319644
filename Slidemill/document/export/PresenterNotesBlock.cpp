/*
 * Lays out presenter notes at a scale that ViewFitting chooses: fitInto() hands it this block and
 * a callback to layOut(), which recomputes the frame for the current m_scale, and draw() paints
 * with the same scale and frame. fitInto() therefore has to come before draw().
 */
#include "document/export/PresenterNotesBlock.h"

#include "rendering/items/ViewFitting.h"
#include "rendering/text/SlideTextDrawing.h"

#include <QPainter>

#include <cmath>

namespace sm {

namespace {
QRectF outwardToWholePoints(const QRectF& r)
{
    const double left = std::floor(r.left());
    const double top = std::floor(r.top());
    return QRectF(left, top, std::ceil(r.right()) - left, std::ceil(r.bottom()) - top);
}
} // namespace

PresenterNotesBlock::PresenterNotesBlock(AttributedString notes)
    : m_layout(std::move(notes))
{
}

double PresenterNotesBlock::layOut(const QRectF& area)
{
    // The scale shrinks the notes in both directions, so at a smaller scale
    // the lines get longer in the notes' own units.
    const double scale = m_scale > 0 && std::isfinite(m_scale) ? m_scale : 1.0;
    // An area 600 points wide at scale 0.5 gives lines of 1200 units.
    m_layout.setContainerWidth(area.width() / scale);
    const double needed = m_layout.usedSize().height() * scale;
    m_frame = outwardToWholePoints(QRectF(area.left(), area.bottom() - needed, area.width(), needed));
    // Positive when the notes are too tall for the area, negative when there is room left.
    return needed - area.height();
}

void PresenterNotesBlock::fitInto(const QRectF& area)
{
    m_frame = area;
    ViewFitting::layoutViewsToFit(
        {this}, true, [this](const ContentFittingView&) { return m_frame.height(); }, [this, area] { return layOut(area); });
}

void PresenterNotesBlock::draw(QPainter& painter) const
{
    if (m_layout.text().length() == 0)
        return;
    painter.save();
    painter.translate(m_frame.topLeft());
    painter.scale(m_scale, m_scale);
    drawSlideText(painter, m_layout);
    painter.restore();
}

} // namespace sm

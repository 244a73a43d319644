/*
 * Turns a frame in the parent's units into a scaled drawing space and paints the content there.
 * setScale admits only scales that can be divided by, scaledBounds does the division, and paint
 * applies the matching multiplication before it calls paintContent. The placeholder at the end
 * uses the same path but avoids the clip when its icon fits.
 */
#include "rendering/media/SlideMediaView.h"

#include "foundation/Geometry.h"
#include "foundation/ImageInterfaceArt.h"

#include <cmath>

namespace sm {

namespace {
bool isNormalNumber(double value)
{
    return std::isnormal(value);
}
} // namespace

SlideMediaView::SlideMediaView(SlideDisplayMode displayMode, std::int64_t fillMode, std::uint64_t alignment, double scale)
    : SlideElementView(nullptr, nullptr)
    , m_displayMode(displayMode)
    , m_fillMode(fillMode)
    , m_alignment(alignment)
    , m_mediaScale(scale)
{
}

QRectF SlideMediaView::contentRectForBoundsRect(const QRectF& rect) const
{
    QSizeF natural = contentSize();
    // contentSize already includes the media scale, and the placement below is given that scale
    // separately, so it is divided out first. A content size of 200 x 100 at scale 0.5 is passed
    // on as 400 x 200.
    if (m_mediaScale != 0.0)
        natural = QSizeF(natural.width() / m_mediaScale, natural.height() / m_mediaScale);
    return MediaContentRectForFillMode(int(m_fillMode), int(m_alignment), natural, m_mediaScale, rect);
}

void SlideMediaView::setScale(QSizeF scale)
{
    // Both components later serve as divisors in scaledBounds, so a refused value leaves the
    // previous scale in force.
    if (scale == m_scale || !isNormalNumber(scale.width()) || !isNormalNumber(scale.height()))
        return;
    m_scale = scale;
    emit needsDisplay();
}

QRectF SlideMediaView::scaledBounds() const
{
    return QRectF(0.0, 0.0, frame().width() / m_scale.width(), frame().height() / m_scale.height());
}

void SlideMediaView::paint(QPainter& painter) const
{
    if (frame().isEmpty())
        return;
    // This branch puts back only the transform, so a subclass that returns true here must leave
    // the rest of the painter's state as it found it.
    if (paintsContentWithinBounds()) {
        const QTransform itemTransform = painter.transform();
        painter.scale(m_scale.width(), m_scale.height());
        paintContent(painter);
        painter.setTransform(itemTransform);
        return;
    }
    painter.save();
    // The clip is set before scaling because bounds() is in the item's units, and it is
    // intersected so that a clip set by the caller still holds.
    painter.setClipRect(bounds(), Qt::IntersectClip);
    painter.scale(m_scale.width(), m_scale.height());
    paintContent(painter);
    painter.restore();
}

void SlideMediaView::paintContent(QPainter&) const { }

SlideImagePlaceholderView::SlideImagePlaceholderView(SlideDisplayMode displayMode)
    : SlideMediaView(displayMode, MediaFillMode::Fill, MediaAlignment::Center, 1.0)
{
}

bool SlideImagePlaceholderView::paintsContentWithinBounds() const
{
    const QSizeF icon = SlidemillImages::imagePlaceholderImage().size();
    const QRectF bounds = scaledBounds();
    return icon.width() <= bounds.width() && icon.height() <= bounds.height();
}

void SlideImagePlaceholderView::paintContent(QPainter& painter) const
{
    const QRectF bounds = scaledBounds();
    painter.fillRect(bounds, QColor(0xD0, 0xD0, 0xD0));
    // The icon keeps its natural size, neither scaled nor clipped to fit.
    const Image icon = SlidemillImages::imagePlaceholderImage();
    icon.draw(painter, RectWithSizeCenteredInBoundsOfRect(bounds, icon.size()));
}

} // namespace sm

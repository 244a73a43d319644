/*
 * Paints a decoded picture by way of a derived bitmap. paintContent works out the target rectangle
 * and the painter's scale and passes on whether the target is a PDF; drawnBitmap then picks a
 * pixel size and builds a key from what affects the result. It looks in the view's own last
 * bitmap, then in the shared cache, and only then scales and filters. The last key and bitmap are
 * changed during painting and must stay in step.
 */
#include "rendering/media/SlideMediaImageView.h"

#include "foundation/Geometry.h"
#include "foundation/Services.h"
#include "rendering/assets/DrawnPictureCache.h"
#include "rendering/items/ItemGeometry.h"
#include "rendering/media/PdfPictureStandIns.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace sm {

namespace {
// Filtered pictures in a PDF get twice the page's resolution.
constexpr double vectorFilterScale = 2.0;

// Measures how long one unit along x and along y becomes on the device and takes the longer. Using
// both matrix entries of each axis keeps this right under rotation: a quarter turn at scale 2 has
// m11 = 0 and m12 = 2, which still gives 2.
double deviceScaleOf(const QPainter& painter)
{
    const QTransform t = painter.deviceTransform();
    return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

QString rectKey(const QRectF& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

SlideMediaImageView::SlideMediaImageView(DecodedPicturePtr picture, std::shared_ptr<const ImageFilter> filter,
                                         SlideDisplayMode displayMode, std::int64_t fillMode, std::uint64_t alignment,
                                         double scale)
    : SlideMediaView(displayMode, fillMode, alignment, scale)
    , m_picture(std::move(picture))
    , m_filter(std::move(filter))
{
}

QSizeF SlideMediaImageView::contentSize() const
{
    if (!m_picture)
        return {};
    return SizeScaledBy(m_picture->pointSize, mediaScale());
}

QRectF SlideMediaImageView::imageRect() const
{
    const QRectF bounds = scaledBounds();
    const QSizeF natural = m_picture ? m_picture->pointSize : QSizeF();
    // Placed y-up, drawn y-down.
    return flippedRect(MediaContentRectForFillMode(int(fillMode()), int(alignment()), natural, mediaScale(), bounds), bounds.height());
}

FilterGeometry SlideMediaImageView::filterGeometry(QSizeF extent, const QRectF& imageRect, const QRectF& bounds)
{
    FilterGeometry geometry;
    // With an extent of 800 x 600 and an image rectangle of 400 x 300 at x = -100, the factor is
    // 600 / 300 = 2. Bounds of 200 x 300 leave the picture's right-hand part from x = 100, so
    // visibleRect becomes (200, 0, 400, 600) in pixels.
    geometry.effectScaleFactor = extent.height() / imageRect.height();
    const QRectF visible = imageRect.intersected(bounds);
    if (visible.isEmpty() || imageRect.isEmpty())
        return geometry;
    const double sx = extent.width() / imageRect.width();
    const double sy = extent.height() / imageRect.height();
    geometry.visibleRect = QRectF((visible.x() - imageRect.x()) * sx, (visible.y() - imageRect.y()) * sy, visible.width() * sx,
                                  visible.height() * sy);
    return geometry;
}

// Needs a picture, which paintContent checks first. The returned reference is to m_drawn, so a
// later call with another key changes what it refers to.
const QImage& SlideMediaImageView::drawnBitmap(double deviceScale, bool vector) const
{
    const QRectF rect = imageRect();
    const QRectF bounds = scaledBounds();
    const QImage& decoded = m_picture->image;
    // Never more pixels than were decoded; a vector page keeps them all
    // unless a filter must run.
    QSize pixels = decoded.size();
    const double scale = vector ? vectorFilterScale : deviceScale;
    if (!vector || m_filter) {
        const QSize needed(int(std::ceil(rect.width() * scale)), int(std::ceil(rect.height() * scale)));
        // Both sides must shrink, or the decoded size stays. A 4000 x 3000 photo drawn at 400 x
        // 300 points and scale 2 is reduced to 800 x 600; one of 600 x 450 is left alone.
        if (needed.width() < pixels.width() && needed.height() < pixels.height() && !needed.isEmpty())
            pixels = needed;
    }
    QString key = QStringLiteral("%1|%2x%3").arg(m_picture->key).arg(pixels.width()).arg(pixels.height());
    FilterGeometry geometry;
    if (m_filter) {
        geometry = filterGeometry(QSizeF(pixels), rect, bounds);
        const ImageFilter& filter = *m_filter;
        // The type name keeps two kinds of filter with equal hashes apart. The geometry belongs in
        // the key because the same pixels filter differently when another part is visible; without
        // a filter, views with different rectangles can share one entry.
        key += QStringLiteral("|%1:%2|%3|%4")
                   .arg(QString::fromLatin1(typeid(filter).name()))
                   .arg(filter.hash())
                   .arg(geometry.effectScaleFactor)
                   .arg(rectKey(geometry.visibleRect));
    }
    if (key == m_drawnKey)
        return m_drawn;
    m_drawnKey = key;
    m_drawn = Services::current().drawnPictures().image(key);
    if (!m_drawn.isNull())
        return m_drawn;
    ++m_drawnBitmapCount;
    QImage input = pixels == decoded.size() ? decoded : decoded.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_drawn = m_filter ? m_filter->apply(input, geometry) : std::move(input);
    Services::current().drawnPictures().insert(key, m_drawn);
    return m_drawn;
}

void SlideMediaImageView::paintContent(QPainter& painter) const
{
    if (!m_picture || m_picture->image.isNull())
        return;
    const QRectF rect = imageRect();
    if (rect.isEmpty())
        return;
    const bool vector = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf;
    const QImage& bitmap = drawnBitmap(deviceScaleOf(painter), vector);
    if (bitmap.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Pictures in a PDF stay as they are instead of being re-encoded as JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // On an export's PDF page, the picture is encoded off the drawing thread.
    PdfPictureStandIns::drawPicture(painter, rect, bitmap);
    painter.restore();
}

} // namespace sm

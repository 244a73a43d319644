/*
 * Draws vector images into bitmaps on demand and keeps them for the next request. The mutex guards
 * the cache but is released while drawing, so a slow drawing does not hold up other threads.
 */
#include "rendering/assets/VectorPixmapCache.h"

#include "foundation/Services.h"
#include <QPainter>

namespace sm {

VectorPixmapCache::VectorPixmapCache(qsizetype maximumBytes)
    : m_pixmaps(maximumBytes)
{
}

VectorPixmapCache& Services::vectorPixmaps()
{
    return made(m_vectorPixmaps, [] { return std::make_shared<VectorPixmapCache>(); });
}

QImage VectorPixmapCache::pixmap(const QString& name, const Image& image, QSize pixelSize)
{
    if (pixelSize.isEmpty() || image.isNull())
        return {};
    // A drawing named "a" at 200 by 50 gets the key "a@200x50". The image itself is not in the
    // key, so a name must stand for one drawing.
    const QString key = QStringLiteral("%1@%2x%3").arg(name).arg(pixelSize.width()).arg(pixelSize.height());
    {
        const std::lock_guard lock(m_mutex);
        // Copied under the lock, since another thread's insert may delete the cached object.
        if (const QImage* found = m_pixmaps.object(key))
            return *found;
    }
    QImage bitmap(pixelSize, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        image.draw(painter, QRectF(QPointF(), QSizeF(pixelSize)));
    }
    const std::lock_guard lock(m_mutex);
    // Two threads that both found nothing may both draw; the later insert replaces the earlier.
    // The cost is in bytes, 200 x 50 x 4 = 40,000 for the example above. The cache owns the new
    // copy and deletes it at once if it exceeds the limit, so the local bitmap is returned.
    m_pixmaps.insert(key, new QImage(bitmap), qMax<qsizetype>(1, bitmap.sizeInBytes()));
    return bitmap;
}

qsizetype VectorPixmapCache::count() const
{
    const std::lock_guard lock(m_mutex);
    return m_pixmaps.count();
}

void VectorPixmapCache::clear()
{
    const std::lock_guard lock(m_mutex);
    m_pixmaps.clear();
}

} // namespace sm

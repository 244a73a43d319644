#pragma once
// Bitmaps of vector drawings for screens, keyed by the drawing's name and
// the device pixel size it is drawn at, so that a formula shown again at
// the same size is not replayed. Bounded by the bitmaps' bytes; safe to use
// from any thread.

#include "foundation/ImageExtras.h"

#include <QCache>
#include <QImage>
#include <QSize>
#include <QString>

#include <mutex>

namespace sm {

class VectorPixmapCache {
public:
    static constexpr qsizetype defaultMaximumBytes = 64 * 1024 * 1024;

    explicit VectorPixmapCache(qsizetype maximumBytes = defaultMaximumBytes);

    // The drawing replayed into a transparent premultiplied bitmap of that
    // pixel size; a null image for an empty size or drawing.
    QImage pixmap(const QString& name, const Image& image, QSize pixelSize);
    qsizetype count() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    QCache<QString, QImage> m_pixmaps;
};

} // namespace sm

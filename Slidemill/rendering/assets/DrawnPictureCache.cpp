/*
 * Stores finished bitmaps under keys the caller composes, evicting the least recently used once
 * their kilobytes exceed the capacity. Lookups take the mutex too, because a hit reorders the
 * entries.
 */
#include "rendering/assets/DrawnPictureCache.h"

#include "foundation/Services.h"
#include <mutex>

#include <algorithm>

namespace sm {

DrawnPictureCache::DrawnPictureCache(std::int64_t capacityBytes)
    : m_cache(int(std::max<std::int64_t>(1, capacityBytes / 1024)))
{
}

DrawnPictureCache& Services::drawnPictures()
{
    return made(m_drawnPictures, [] { return std::make_shared<DrawnPictureCache>(); });
}

QImage DrawnPictureCache::image(const QString& key) const
{
    const std::lock_guard lock(m_mutex);
    const QImage* found = m_cache.object(key);
    // The returned QImage shares its pixels, so it stays valid after the entry is evicted.
    return found ? *found : QImage();
}

void DrawnPictureCache::insert(const QString& key, const QImage& image)
{
    const std::lock_guard lock(m_mutex);
    // Whole kilobytes, as QCache counts in int.
    m_cache.insert(key, new QImage(image), int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)));
}

void DrawnPictureCache::clear()
{
    const std::lock_guard lock(m_mutex);
    m_cache.clear();
}

} // namespace sm

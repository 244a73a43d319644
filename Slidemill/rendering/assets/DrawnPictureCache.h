#pragma once
// Pictures as slides draw them, scaled to the pixels they cover and
// filtered, kept once for the program under a key that names everything
// they were made from (the decoded picture, the pixel size, the filter and
// its geometry). A slide gets new views on every save of its file; they
// find the blur of their background here instead of running it again.
// Thread-safe; cost in bytes.

#include <QCache>
#include <QImage>
#include <QString>
#include <mutex>

#include <cstdint>

namespace sm {

class DrawnPictureCache {
public:
    static constexpr std::int64_t defaultCapacityBytes = 64LL * 1024 * 1024;

    explicit DrawnPictureCache(std::int64_t capacityBytes = defaultCapacityBytes);

    // A null image when nothing is kept under the key.
    QImage image(const QString& key) const;
    void insert(const QString& key, const QImage& image);
    void clear();

private:
    mutable std::mutex m_mutex;
    QCache<QString, QImage> m_cache;
};

} // namespace sm

#include "document/export/PageImagePool.h"

#include <cstdlib>

#include <sys/mman.h>

namespace sm {

namespace {

constexpr std::size_t HugePageSize = 2 * 1024 * 1024;

void freeBuffer(void* buffer) { std::free(buffer); }

// The image's pixels on memory aligned to huge pages, which the kernel backs
// with them when asked (and when transparent huge pages are on for memory
// that asks); a plain image otherwise.
QImage makeImage(QSize size, QImage::Format format)
{
    const QImage probe(1, 1, format);
    const qsizetype bytesPerLine = ((qsizetype(size.width()) * probe.depth() + 31) / 32) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    const std::size_t rounded = (bytes + HugePageSize - 1) / HugePageSize * HugePageSize;
    void* buffer = bytes >= HugePageSize ? std::aligned_alloc(HugePageSize, rounded) : nullptr;
    if (!buffer)
        return QImage(size, format);
    ::madvise(buffer, rounded, MADV_HUGEPAGE);
    QImage image(static_cast<uchar*>(buffer), size.width(), size.height(), bytesPerLine, format, freeBuffer, buffer);
    if (image.isNull())
        std::free(buffer);
    return image;
}

} // namespace

PageImagePool::PageImagePool(QSize size, QImage::Format format)
    : m_size(size)
    , m_format(format)
{
}

QImage PageImagePool::take()
{
    {
        const QMutexLocker lock(&m_mutex);
        if (!m_free.empty()) {
            QImage image = std::move(m_free.back());
            m_free.pop_back();
            return image;
        }
        ++m_made;
    }
    return makeImage(m_size, m_format);
}

void PageImagePool::giveBack(QImage image)
{
    // A copy held elsewhere would make the next painter detach: a fresh
    // image again.
    if (image.isNull() || image.size() != m_size || image.format() != m_format || !image.isDetached())
        return;
    const QMutexLocker lock(&m_mutex);
    m_free.push_back(std::move(image));
}

std::size_t PageImagePool::imagesMade() const
{
    const QMutexLocker lock(&m_mutex);
    return m_made;
}

} // namespace sm

#pragma once
// The page images of an image export, used again once their page is
// encoded. Memory fresh from the system costs a page fault per 4 KB on first
// touch, which on a page of several megabytes costs more than painting it;
// a handful of images serves the whole export. Their memory is asked to be
// backed by huge pages where the kernel offers them. Thread-safe: encoders
// hand images back from their threads.

#include <QImage>
#include <QMutex>
#include <QSize>

#include <vector>

namespace sm {

class PageImagePool {
public:
    PageImagePool(QSize size, QImage::Format format);

    // An image of the pool's size and format with whatever pixels it had
    // last; null when no memory is left.
    QImage take();
    // Keeps the image for a later take() when it is of the pool's size and
    // format and no copy of it is left elsewhere.
    void giveBack(QImage image);

    std::size_t imagesMade() const;

private:
    const QSize m_size;
    const QImage::Format m_format;
    mutable QMutex m_mutex;
    std::vector<QImage> m_free;
    std::size_t m_made = 0;
};

} // namespace sm

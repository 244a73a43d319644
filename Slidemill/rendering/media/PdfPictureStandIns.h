#pragma once
// Pictures drawn on a PDF writer through stand-ins, encoded on other
// threads while the pages are drawn.
//
// Qt's PDF writer compresses a picture where it is first drawn, on the
// drawing thread: for a photo, more than the rest of its page costs. While
// stand-ins are attached to a PDF writer, a picture drawn with drawPicture
// is encoded as the writer would (PdfImageEncoding.h) on a thread pool
// instead, and the writer is handed a stand-in of 4 x 1 pixels whose
// colours carry a random mark and the picture's number. The pass over the
// written document (PDFPictureReplacement.h) then puts each picture's
// encoding in place of its stand-in's. Every drawing of the same picture
// (the same image data) gets the same stand-in, so the writer embeds the
// picture once, as it would the picture itself.
//
// Small pictures, and pictures beyond what may be kept in memory for the
// pass, are left to the writer.

#include "rendering/PaintDeviceAttachment.h"
#include "rendering/media/PdfImageEncoding.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

class QPaintDevice;
class QPainter;
class QThreadPool;

namespace sm {

class PdfPictureStandIns {
public:
    static constexpr QSize standInSize{4, 1};
    // Pictures of fewer pixels cost the writer less than a stand-in saves.
    static constexpr qint64 leastPixelCount = 128 * 128;
    // What the pictures waiting for their encoding and the encodings
    // waiting for the pass may hold at most.
    static constexpr qint64 defaultMemoryBudget = 128LL * 1024 * 1024;

    // Encodes on the pool.
    explicit PdfPictureStandIns(QThreadPool& pool, qint64 memoryBudget = defaultMemoryBudget);
    PdfPictureStandIns(const PdfPictureStandIns&) = delete;
    PdfPictureStandIns& operator=(const PdfPictureStandIns&) = delete;
    ~PdfPictureStandIns();

    // Hands out stand-ins for what is drawn on the device from now on, until
    // detached or destroyed. One set of stand-ins per device.
    void attach(QPaintDevice* device);
    void detach();
    static PdfPictureStandIns* standInsForDevice(const QPaintDevice* device);

    // Draws the picture into the rectangle: through a stand-in when the
    // painter's device has stand-ins attached that take the picture, else
    // the picture itself.
    static void drawPicture(QPainter& painter, const QRectF& rect, const QImage& picture);

    // The picture's stand-in, its encoding started; null when the picture
    // is left to the writer.
    QImage standInFor(const QImage& picture);

    // The number of the picture whose stand-in has these samples (its
    // 4 x 1 pixels as RGB bytes); none when they are no stand-in of these.
    std::optional<std::size_t> pictureOfStandIn(std::string_view samples) const;
    std::size_t pictureCount() const;
    // The picture's encoding: waits for the one under way, or encodes here
    // when no thread has begun it. Null when the encoding failed; the
    // picture itself is then kept for pictureAt and the failure for
    // failureOf.
    std::shared_ptr<const PdfEncodedImage> encodingOf(std::size_t picture);
    QImage pictureAt(std::size_t picture) const;
    // Gives a picture whose encoding failed the one made otherwise, for
    // its stand-ins still to be replaced.
    void setEncoding(std::size_t picture, std::shared_ptr<const PdfEncodedImage> encoding);
    QString failureOf(std::size_t picture) const;

    // Makes every encoding from now on fail, as when memory runs out: for
    // tests of what the pass does then.
    void setEncodingFailsForTesting(bool fails) { m_encodingFailsForTesting = fails; }

private:
    struct Encoding;

    QThreadPool& m_pool;
    const qint64 m_memoryBudget;
    const std::uint64_t m_mark;
    PaintDeviceAttachment<PdfPictureStandIns> m_attachment{this};
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Encoding>> m_pictures;
    std::vector<QImage> m_standIns;
    // Picture numbers by the image data's cache key.
    QHash<qint64, std::size_t> m_byCacheKey;
    // The bytes the pictures waiting for their encoding and the encodings
    // hold; shared with the encodings under way.
    std::shared_ptr<std::atomic<qint64>> m_held;
    bool m_encodingFailsForTesting = false;
};

} // namespace sm

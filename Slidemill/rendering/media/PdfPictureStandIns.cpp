/*
 * Draws a small marked image where a large lossless picture belongs in a PDF, while a thread pool
 * encodes the picture itself. drawPicture finds the instance attached to the painter's device and
 * gets the image from standInFor; its samples spell m_mark and the picture's number.
 * pictureOfStandIn turns such samples back into the number, and encodingOf waits for that
 * picture's result. m_mutex guards the lists and the key map, and each Encoding has a mutex for
 * its outcome; where both are held, m_mutex is taken first.
 */
#include "rendering/media/PdfPictureStandIns.h"

#include <QImageWriter>
#include <QMutex>
#include <QMutexLocker>
#include <QPaintEngine>
#include <QPainter>
#include <QRandomGenerator>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <stdexcept>

namespace sm {

namespace {

// A picture no stand-in is made for: the writer embeds it.
constexpr std::size_t leftToTheWriter = std::size_t(-1);

constexpr int standInMarkBytes = 8;
// Three RGB bytes a pixel. standInFor fills row 0 alone, so this count needs a height of 1.
constexpr int standInSampleBytes = PdfPictureStandIns::standInSize.width() * PdfPictureStandIns::standInSize.height() * 3;

} // namespace

// One picture's encoding, shared with the task that makes it: whoever
// begins it first (a thread of the pool, or the pass when none has) makes
// it, the others wait for it.
struct PdfPictureStandIns::Encoding {
    Encoding(QImage image, std::shared_ptr<std::atomic<qint64>> heldBytes, bool fails)
        : picture(std::move(image))
        , pictureBytes(picture.sizeInBytes())
        , held(std::move(heldBytes))
        , failsForTesting(fails)
    {
    }

    void run()
    {
        // The exchange lets one caller through. Others return at once, perhaps before the result
        // exists, which is why wait() also waits on the condition.
        if (begun.exchange(true))
            return;
        std::shared_ptr<const PdfEncodedImage> encoded;
        QString why;
        // An exception must not escape a pool thread. A failure, std::bad_alloc included, becomes
        // a null result with its text.
        try {
            if (failsForTesting)
                throw std::runtime_error("the encoding was made to fail");
            encoded = std::make_shared<const PdfEncodedImage>(encodePdfImage(picture));
        } catch (const std::exception& failure) {
            why = QString::fromLocal8Bit(failure.what());
        }
        {
            const std::lock_guard lock(mutex);
            result = encoded;
            failure = why;
            done = true;
            // Encoded, the picture is no longer needed: what is kept for the
            // pass is its encoding.
            if (encoded) {
                *held += encoded->sizeInBytes() - pictureBytes;
                // The line above swaps the charge: a picture of 4,000,000 bytes encoded in
                // 1,000,000 lowers held by 3,000,000. After a failure both the picture and its
                // charge stay.
                picture = QImage();
            }
        }
        finished.notify_all();
    }

    std::shared_ptr<const PdfEncodedImage> wait()
    {
        // Encodes on this thread if no other has begun, so the wait does not depend on a task
        // still queued in the pool.
        run();
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return done; });
        return result;
    }

    QImage picture;
    // Must follow picture, from which it is initialised. Noted early because run() needs the size
    // for the charge.
    const qint64 pictureBytes;
    // Shared, so that a task outliving the PdfPictureStandIns still has a counter to update.
    const std::shared_ptr<std::atomic<qint64>> held;
    const bool failsForTesting;
    std::atomic<bool> begun{false};
    mutable std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::shared_ptr<const PdfEncodedImage> result;
    QString failure;
};

PdfPictureStandIns::PdfPictureStandIns(QThreadPool& pool, qint64 memoryBudget)
    : m_pool(pool)
    , m_memoryBudget(memoryBudget)
    , m_mark(QRandomGenerator::global()->generate64())
    , m_held(std::make_shared<std::atomic<qint64>>(0))
{
    // With the first picture it embeds, a stand-in too, the writer asks
    // which formats could be written, which loads every image format
    // plugin: a few milliseconds better spent on the pool beforehand.
    m_pool.start([] { QImageWriter::supportedImageFormats(); });
}

// Does not wait for queued tasks: each owns its Encoding and captures nothing of this object.
PdfPictureStandIns::~PdfPictureStandIns() { detach(); }

void PdfPictureStandIns::attach(QPaintDevice* device) { m_attachment.attach(device); }

void PdfPictureStandIns::detach() { m_attachment.detach(); }

PdfPictureStandIns* PdfPictureStandIns::standInsForDevice(const QPaintDevice* device)
{
    return PaintDeviceAttachment<PdfPictureStandIns>::attachedTo(device);
}

void PdfPictureStandIns::drawPicture(QPainter& painter, const QRectF& rect, const QImage& picture)
{
    // A picture the writer would turn into JPEG keeps the writer's form.
    const bool losslessPdf = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf
                             && painter.testRenderHint(QPainter::LosslessImageRendering);
    PdfPictureStandIns* standIns = losslessPdf ? standInsForDevice(painter.device()) : nullptr;
    const QImage standIn = standIns ? standIns->standInFor(picture) : QImage();
    painter.drawImage(rect, standIn.isNull() ? picture : standIn);
}

QImage PdfPictureStandIns::standInFor(const QImage& picture)
{
    if (!isPdfEncodable(picture) || qint64(picture.width()) * picture.height() < leastPixelCount)
        return {};
    // Held from lookup to insertion, so two calls with the same picture cannot give it two
    // numbers.
    const std::lock_guard lock(m_mutex);
    // Once left to the writer, always: the writer embeds the picture once.
    if (const auto found = m_byCacheKey.constFind(picture.cacheKey()); found != m_byCacheKey.cend())
        return *found == leftToTheWriter ? QImage() : m_standIns[*found];
    // Charged at its raw size, since the encoded size is not known yet. With a budget of 100 MB
    // and 90 held, a 20 MB picture is refused, and its map entry keeps it refused even after held
    // falls.
    if (m_held->load() + picture.sizeInBytes() > m_memoryBudget) {
        m_byCacheKey.insert(picture.cacheKey(), leftToTheWriter);
        return {};
    }
    // The index the picture will have in both m_pictures and m_standIns, which must grow together.
    const std::size_t number = m_pictures.size();
    // The stand-in's samples: the mark, then the picture's number.
    unsigned char samples[standInSampleBytes];
    for (int i = 0; i < standInMarkBytes; ++i)
        samples[i] = static_cast<unsigned char>(m_mark >> (8 * (standInMarkBytes - 1 - i)));
    // Highest byte first, as pictureOfStandIn reads it. The shifts stay below 64 only while at
    // most eight bytes follow the mark.
    for (int i = standInMarkBytes; i < standInSampleBytes; ++i)
        samples[i] = static_cast<unsigned char>(std::uint64_t(number) >> (8 * (standInSampleBytes - 1 - i)));
    QImage standIn(standInSize, QImage::Format_RGB32);
    for (int x = 0; x < standInSize.width(); ++x)
        standIn.setPixel(x, 0, qRgb(samples[3 * x], samples[3 * x + 1], samples[3 * x + 2]));

    // QImage shares its pixels, so this copies none; a caller that paints on the picture later
    // gets its own copy.
    auto encoding = std::make_shared<Encoding>(picture, m_held, m_encodingFailsForTesting);
    *m_held += encoding->pictureBytes;
    m_pictures.push_back(encoding);
    m_standIns.push_back(standIn);
    m_byCacheKey.insert(picture.cacheKey(), number);
    m_pool.start([encoding] { encoding->run(); });
    return standIn;
}

std::optional<std::size_t> PdfPictureStandIns::pictureOfStandIn(std::string_view samples) const
{
    if (samples.size() != std::size_t(standInSampleBytes))
        return std::nullopt;
    std::uint64_t mark = 0;
    for (int i = 0; i < standInMarkBytes; ++i)
        mark = (mark << 8) | static_cast<unsigned char>(samples[std::size_t(i)]);
    if (mark != m_mark)
        return std::nullopt;
    std::uint64_t number = 0;
    for (int i = standInMarkBytes; i < standInSampleBytes; ++i)
        number = (number << 8) | static_cast<unsigned char>(samples[std::size_t(i)]);
    const std::lock_guard lock(m_mutex);
    // Compared at 64 bits, before narrowing to std::size_t could cut a large number down to a
    // valid index.
    if (number >= m_pictures.size())
        return std::nullopt;
    return std::size_t(number);
}

std::size_t PdfPictureStandIns::pictureCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_pictures.size();
}

std::shared_ptr<const PdfEncodedImage> PdfPictureStandIns::encodingOf(std::size_t picture)
{
    std::shared_ptr<Encoding> encoding;
    {
        const std::lock_guard lock(m_mutex);
        encoding = picture < m_pictures.size() ? m_pictures[picture] : nullptr;
    }
    // Waits with m_mutex released, as an encoding can take long and standInFor needs that lock.
    // Null for an unknown number or a failed encoding.
    return encoding ? encoding->wait() : nullptr;
}

QImage PdfPictureStandIns::pictureAt(std::size_t picture) const
{
    const std::lock_guard lock(m_mutex);
    if (picture >= m_pictures.size())
        return {};
    // run() may be clearing the picture on another thread; once it is encoded, the answer is a
    // null image.
    const std::lock_guard encodingLock(m_pictures[picture]->mutex);
    return m_pictures[picture]->picture;
}

void PdfPictureStandIns::setEncoding(std::size_t picture, std::shared_ptr<const PdfEncodedImage> encoding)
{
    std::shared_ptr<Encoding> slot;
    {
        const std::lock_guard lock(m_mutex);
        if (picture >= m_pictures.size())
            return;
        slot = m_pictures[picture];
    }
    // Without this wait, a run() still under way would overwrite the new result. The failure text
    // and the held bytes stay as they were.
    slot->wait();
    const std::lock_guard lock(slot->mutex);
    slot->result = std::move(encoding);
}

// Does not wait: an empty text can mean success, an encoding not yet done or an unknown number.
QString PdfPictureStandIns::failureOf(std::size_t picture) const
{
    const std::lock_guard lock(m_mutex);
    if (picture >= m_pictures.size())
        return {};
    const std::lock_guard encodingLock(m_pictures[picture]->mutex);
    return m_pictures[picture]->failure;
}

} // namespace sm

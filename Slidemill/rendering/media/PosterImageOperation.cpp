/*
 * Queues poster jobs and runs a limited number at once, each with a frame grabber of its own. A
 * new job joins the back of the queue and free slots are filled from the front; when a grabber
 * ends, its frame is written or its failure logged, the slot is freed, the caller is told and the
 * slots are filled again. The static variant bypasses the queue and waits for one grabber in a
 * local event loop.
 */
#include "rendering/media/PosterImageOperation.h"

#include "platform/Log.h"
#include "rendering/media/MoviePoster.h"
#include "rendering/media/PosterFrameGrabber.h"

#include <QEventLoop>

namespace sm {

namespace {
void logPosterError(const QString& reason)
{
    logError(QStringLiteral("Error generating poster image: %1").arg(reason));
}

// Writes the frame; the movie's natural size is the first frame's size.
bool writePoster(const QImage& frame, const QUrl& movie, const QUrl& destination)
{
    QString error;
    if (writeMoviePoster(frame, frame.size(), destination.toLocalFile(), &error))
        return true;
    logPosterError(QStringLiteral("%1: %2").arg(movie.toDisplayString(QUrl::PreferLocalFile), error));
    return false;
}

// Starts a grabber for the movie; `ended` gets whether a file was written,
// once, after which the grabber deletes itself.
PosterFrameGrabber* startGrabber(const QUrl& movie, const QUrl& destination, std::chrono::milliseconds timeout,
                                 QObject* parent, std::function<void(bool)> ended)
{
    auto* grabber = new PosterFrameGrabber(movie, timeout, parent);
    QObject::connect(grabber, &PosterFrameGrabber::frameGrabbed, grabber, [=](const QImage& frame) {
        const bool written = writePoster(frame, movie, destination);
        // Deferred, because this runs inside the grabber's own signal: deleting it here would
        // destroy the sender, and this lambda with it, before `ended` is called.
        grabber->deleteLater();
        ended(written);
    });
    QObject::connect(grabber, &PosterFrameGrabber::failed, grabber, [=](const QString& reason) {
        logPosterError(QStringLiteral("%1: %2").arg(movie.toDisplayString(QUrl::PreferLocalFile), reason));
        grabber->deleteLater();
        ended(false);
    });
    grabber->start();
    return grabber;
}
} // namespace

PosterImageOperation::PosterImageOperation()
    : m_context(std::make_unique<QObject>())
{
}

// Deleting the context deletes the grabbers still running, and with them the connections that
// would call back into this object.
PosterImageOperation::~PosterImageOperation() = default;

void PosterImageOperation::start(const AssetInfo&, const QUrl& localSource, const QUrl& destination, std::function<void()> done)
{
    m_waiting.push_back({localSource, destination, std::move(done)});
    startWaitingJobs();
}

void PosterImageOperation::startWaitingJobs()
{
    // Of five jobs started together two run and three wait; each ending lets the next one in.
    while (m_running < MaximumConcurrentJobs && !m_waiting.empty()) {
        Job job = std::move(m_waiting.front());
        m_waiting.pop_front();
        ++m_running;
        // The callback keeps its own copy of the job, since the local one is gone long before the
        // grabber ends.
        startGrabber(job.source, job.destination, m_timeout, m_context.get(), [this, job](bool) { jobEnded(job); });
    }
}

void PosterImageOperation::jobEnded(const Job& job)
{
    // The slot is freed before the caller is told, so a job started from the callback can take it
    // at once.
    --m_running;
    if (job.done)
        job.done();
    startWaitingJobs();
}

bool PosterImageOperation::makePoster(const QUrl& movie, const QUrl& destination, std::chrono::milliseconds timeout)
{
    QEventLoop loop;
    bool result = false;
    bool ended = false;
    startGrabber(movie, destination, timeout, nullptr, [&](bool written) {
        result = written;
        ended = true;
        loop.quit();
    });
    // Quitting a loop that is not yet running has no effect, so after an ending reported during
    // the start, exec would wait with nothing left to end it.
    if (!ended)
        loop.exec();
    return result;
}

} // namespace sm

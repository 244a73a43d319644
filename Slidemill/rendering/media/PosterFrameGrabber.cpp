/*
 * Drives a media player through its signals to get a single picture out of a movie. Starting
 * checks a local file, arms the timer and plays; then a usable frame, a player error, the end of
 * the movie or the timer leads to one of two endings. Both set the same flag, so the first to come
 * wins and later signals are ignored.
 */
#include "rendering/media/PosterFrameGrabber.h"

#include "rendering/media/MediaPlayerRelease.h"
#include "rendering/media/PictureFile.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

namespace sm {

PosterFrameGrabber::PosterFrameGrabber(const QUrl& movie, std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent)
    , m_movie(movie)
    , m_player(std::make_unique<QMediaPlayer>())
    , m_sink(std::make_unique<QVideoSink>())
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(timeout);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("no frame after %1 ms").arg(m_timeout.interval()));
    });
    // No audio output: the movie plays silently.
    m_player->setVideoSink(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &PosterFrameGrabber::frameChanged);
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& message) {
        fail(message.isEmpty() ? QStringLiteral("the movie cannot be played") : message);
    });
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            fail(QStringLiteral("the movie cannot be played"));
        else if (status == QMediaPlayer::EndOfMedia)
            fail(QStringLiteral("the movie has no video frame"));
    });
}

PosterFrameGrabber::~PosterFrameGrabber()
{
    // The sink is handed over along with the player, which still points to it.
    releaseMediaPlayer(std::move(m_player), std::move(m_sink), nullptr);
}

void PosterFrameGrabber::start()
{
    // The player would wait for good on a FIFO's open, out of reach.
    if (m_movie.isLocalFile()) {
        if (const std::optional<QString> problem = pictureFileProblem(m_movie.toLocalFile(), true)) {
            // Queued, so that the failure is reported after start has returned, not from inside
            // the caller's own call.
            QMetaObject::invokeMethod(
                this, [this, reason = *problem] { fail(reason); }, Qt::QueuedConnection);
            return;
        }
    }
    // Runs before the source is set, so the time spent opening the movie counts towards the
    // time-out.
    m_timeout.start();
    m_player->setSource(m_movie);
    m_player->play();
}

void PosterFrameGrabber::frameChanged(const QVideoFrame& frame)
{
    if (m_ended || !frame.isValid())
        return;
    // A valid frame may still fail to convert; it is passed over and the wait goes on for a later
    // one.
    QImage image = frame.toImage();
    if (image.isNull())
        return;
    m_ended = true;
    m_timeout.stop();
    pauseLater();
    emit frameGrabbed(image);
}

void PosterFrameGrabber::fail(const QString& reason)
{
    if (m_ended)
        return;
    // Set before the signal is emitted, so nothing a receiver sets off can bring a second report.
    m_ended = true;
    m_timeout.stop();
    pauseLater();
    emit failed(reason);
}

void PosterFrameGrabber::pauseLater()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_player)
                m_player->pause();
        },
        Qt::QueuedConnection);
}

} // namespace sm

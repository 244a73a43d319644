#pragma once
// Plays one movie without sound until its first video frame arrives, then
// pauses and reports the frame; or reports why there is none (the movie
// cannot be played, it ended without a frame, or the time-out passed).
// Lives on the main thread and reports once, from the event loop.

#include <QImage>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>

class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

namespace sm {

class PosterFrameGrabber : public QObject {
    Q_OBJECT
public:
    PosterFrameGrabber(const QUrl& movie, std::chrono::milliseconds timeout, QObject* parent = nullptr);
    ~PosterFrameGrabber() override;

    void start();
    bool hasEnded() const { return m_ended; }

signals:
    // Exactly one of the two, once.
    void frameGrabbed(const QImage& frame);
    void failed(const QString& reason);

private:
    void frameChanged(const QVideoFrame& frame);
    void fail(const QString& reason);
    // Pauses the player after the signal that called us has returned: the
    // decoder must not be changed from inside its own callback. The player
    // is let go without waiting for its pipeline (MediaPlayerRelease.h).
    void pauseLater();

    QUrl m_movie;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QVideoSink> m_sink;
    QTimer m_timeout;
    bool m_ended = false;
};

} // namespace sm

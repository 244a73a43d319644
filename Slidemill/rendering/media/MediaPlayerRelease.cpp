#include "rendering/media/MediaPlayerRelease.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QTimer>
#include <QVideoSink>

namespace sm {

namespace {
// Keeps the parts until it is deleted: the player first, then what it used.
class ReleasedMediaPlayer : public QObject {
public:
    ReleasedMediaPlayer(std::unique_ptr<QMediaPlayer> player, std::unique_ptr<QVideoSink> sink, std::unique_ptr<QAudioOutput> audio)
        : QObject(QCoreApplication::instance())
        , m_sink(std::move(sink))
        , m_audio(std::move(audio))
        , m_player(std::move(player))
    {
    }

private:
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QAudioOutput> m_audio;
    std::unique_ptr<QMediaPlayer> m_player; // goes first
};
} // namespace

void releaseMediaPlayer(std::unique_ptr<QMediaPlayer> player, std::unique_ptr<QVideoSink> sink, std::unique_ptr<QAudioOutput> audio)
{
    if (!player)
        return;
    player->disconnect();
    // A player paused just now (by the view that lets it go) still winds
    // its pipeline down: it waits like a playing one.
    const bool started = player->playbackState() != QMediaPlayer::StoppedState;
    if (started)
        player->pause();
    auto* released = new ReleasedMediaPlayer(std::move(player), std::move(sink), std::move(audio));
    if (started)
        QTimer::singleShot(MediaPlayerReleaseDelay, released, &QObject::deleteLater);
    else
        released->deleteLater();
}

} // namespace sm

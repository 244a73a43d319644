/*
 * Keeps the playing flag and passes commands on to the delegate when there is one. The flag
 * follows the commands even without a delegate.
 */
#include "model/VideoPlayer.h"

#include <QCoreApplication>
#include <QThread>

namespace sm {

VideoPlayer::VideoPlayer(QUrl url, bool loop, bool muted, bool autoplay)
    : m_url(std::move(url)), m_loop(loop), m_muted(muted), m_autoplay(autoplay)
{
}

std::shared_ptr<VideoPlayer> VideoPlayer::create(const QUrl& url, bool loop, bool muted, bool autoplay)
{
    auto* player = new VideoPlayer(url, loop, muted, autoplay);
    // A QObject can only be moved away by the thread it lives in, so this happens right after
    // construction.
    if (auto* app = QCoreApplication::instance(); app && player->thread() != app->thread())
        player->moveToThread(app->thread());
    return std::shared_ptr<VideoPlayer>(player, [](VideoPlayer* p) {
        // From another thread deleteLater hands the deletion to the player's own event loop.
        if (QThread::currentThread() == p->thread() || !QCoreApplication::instance())
            delete p;
        else
            p->deleteLater();
    });
}

void VideoPlayer::setIsPlaying(bool playing)
{
    // Signals only real changes.
    if (m_isPlaying == playing)
        return;
    m_isPlaying = playing;
    emit isPlayingChanged(playing);
}

void VideoPlayer::setDelegate(QObject* delegate)
{
    m_delegate = delegate;
}

VideoPlayerDelegate* VideoPlayer::delegate() const
{
    // The QPointer turns null when the view is destroyed, and the cast then gives null too.
    return dynamic_cast<VideoPlayerDelegate*>(m_delegate.data());
}

void VideoPlayer::play()
{
    // Rewinding must come before the delegate starts playing.
    if (isAtEnd())
        goToStart();
    if (auto* d = delegate())
        d->play();
    setIsPlaying(true);
}

void VideoPlayer::pause()
{
    if (auto* d = delegate())
        d->pause();
    setIsPlaying(false);
}

void VideoPlayer::toggle()
{
    if (m_isPlaying)
        pause();
    else
        play();
}

void VideoPlayer::goToStart()
{
    if (auto* d = delegate())
        d->goToStart();
}

bool VideoPlayer::isAtEnd() const
{
    const auto* d = delegate();
    return d ? d->isAtEnd() : true;
}

void VideoPlayer::autoplayIfNeeded()
{
    if (m_autoplay)
        play();
}

} // namespace sm

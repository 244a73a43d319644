#pragma once
// The play state of one movie or online video. The element owns the player;
// the view that really plays the medium registers itself as the delegate
// while it exists and is driven through it. Used on the main thread only.

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace sm {

// Implemented by the views that play a medium.
class VideoPlayerDelegate {
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void goToStart() = 0;
    virtual bool isAtEnd() const = 0;
};

class VideoPlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPlaying READ isPlaying WRITE setIsPlaying NOTIFY isPlayingChanged)

public:
    VideoPlayer(QUrl url, bool loop, bool muted, bool autoplay);

    // Players are made where the document is read; they live on the main
    // thread, and are deleted there whichever thread lets the last owner go.
    static std::shared_ptr<VideoPlayer> create(const QUrl& url, bool loop, bool muted, bool autoplay);

    const QUrl& url() const { return m_url; }
    bool loop() const { return m_loop; }
    bool muted() const { return m_muted; }
    bool autoplay() const { return m_autoplay; }
    bool isPlaying() const { return m_isPlaying; }
    void setIsPlaying(bool playing);

    // The delegate is held weakly: an object that is both a QObject and a
    // VideoPlayerDelegate (a view), or nothing.
    void setDelegate(QObject* delegate);
    VideoPlayerDelegate* delegate() const;

    // From the end, starts again at the beginning.
    void play();
    void pause();
    void toggle();
    void goToStart();
    // True without a delegate.
    bool isAtEnd() const;
    // The movie view calls this when shown in presentation mode.
    void autoplayIfNeeded();

signals:
    void isPlayingChanged(bool playing);

private:
    QUrl m_url;
    bool m_loop;
    bool m_muted;
    bool m_autoplay;
    bool m_isPlaying = false;
    QPointer<QObject> m_delegate;
};

} // namespace sm

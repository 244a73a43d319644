#pragma once
// An online video on a slide, shown by its link. Every display mode paints
// the video's poster: fitted into the player rectangle, magnified when the
// video is wider than the poster so that a band of the video's shape fills
// it, and clipped there; in fill mode 1 the poster lies on black. Where the
// audience or the author watches the slide (the in-window preview and the
// full-screen presentation) a window also lays the service's embedded
// player page over the player rectangle (views/); the poster shows until
// that page has loaded, so changing slides never waits for the web engine.
// The presenter's current slide adds the play button and the notice that
// the video plays on the audience's screen.
//
// The play state lives in the element's VideoPlayer, shared by every view
// of the element. The view of a playing mode becomes its delegate: the
// commands go to the page as script through the runner its window gives
// it, and the page's reports (its player is ready, its state changed) come
// back here. The end test answers from the last reported state, because
// the page answers script calls only later. When the view goes (its slide
// is left) it pauses the page through the VideoPlayer, which then has no
// delegate.
//
// The view itself is not scaled: the page and the poster are drawn at the
// window's resolution, and the layout applies the slide view's factor.

#include "model/SlideDisplayMode.h"
#include "model/VideoPlayer.h"
#include "rendering/media/SlideMediaView.h"

#include <QImage>
#include <QUrl>

#include <functional>
#include <memory>

namespace sm {

// Where the parts of an online-video view lie, in the item's own units
// (its frame's size at the origin, y growing downwards).
struct WebVideoLayout {
    // Where the page is shown and the poster is clipped.
    QRectF playerRect;
    // The poster fitted into the player rectangle, relative to it.
    QRectF posterRect;
    // How much the fitted poster is magnified.
    double magnification = 1.0;
    // The magnified poster centred in the player rectangle, relative to it.
    QRectF posterImageRect;

    bool operator==(const WebVideoLayout&) const = default;
};

// The layout for a video of that size with that poster size in those
// bounds; `scale` is the media scale times the slide view's factor.
WebVideoLayout webVideoLayoutForBounds(int fillMode, int alignment, QSizeF videoSize, QSizeF posterSize, double scale,
                                       const QRectF& bounds);

class SlideMediaWebVideoView : public SlideMediaView, public VideoPlayerDelegate {
    Q_OBJECT
public:
    // The player's states the page reports.
    static constexpr int PlayerStateEnded = 0;
    static constexpr int PlayerStatePlaying = 1;

    static bool displayModeHasWebView(SlideDisplayMode displayMode) { return displayMode == SlideDisplayMode::Preview || displayMode == SlideDisplayMode::Presentation; }
    static bool displayModeHasControls(SlideDisplayMode displayMode) { return displayMode == SlideDisplayMode::PresenterCurrent; }

    SlideMediaWebVideoView(std::shared_ptr<VideoPlayer> player, QImage posterImage, QSizeF size, SlideDisplayMode displayMode,
                           std::int64_t fillMode, std::uint64_t alignment, double scale);
    ~SlideMediaWebVideoView() override;

    const std::shared_ptr<VideoPlayer>& player() const { return m_player; }
    const QImage& posterImage() const { return m_posterImage; }
    // The video's size from its metadata.
    QSizeF size() const { return m_size; }
    // The page to load in the playing modes; empty for a link without a
    // valid video id.
    QUrl embeddedPlayerURL() const;
    // The slide view's factor the layout applies.
    double slideViewScalingFactor() const { return scale().width(); }

    // The size times the media scale.
    QSizeF contentSize() const override;
    WebVideoLayout layout() const;

    // A page, controls or the playing notice: a window shows them in child
    // widgets (display modes 1, 2 and 4).
    bool hostsLiveContent() const override;

    // How the window's page runs a command; until it is given (and after
    // it is taken back with an empty function) the view has no page.
    using ScriptRunner = std::function<void(const QString& script)>;
    void setScriptRunner(ScriptRunner runner);
    bool hasPage() const { return bool(m_runScript); }

    // The page's reports: its player is ready, its state changed.
    void webVideoDidLoad();
    void webVideoChangedPlayingState(int state);

    // VideoPlayerDelegate.
    void play() override;
    void pause() override;
    void goToStart() override;
    // The page reported the end, or there is no page.
    bool isAtEnd() const override;
    void mute();
    // What the play button asks: the player toggles.
    void togglePlayPause();

protected:
    void paintContent(QPainter& painter) const override;

private:
    void runScript(const QString& script) const;

    std::shared_ptr<VideoPlayer> m_player;
    QImage m_posterImage;
    QSizeF m_size;
    ScriptRunner m_runScript;
    // Nothing reported yet: -2 (the page's "unstarted" is -1).
    int m_lastReportedState = -2;
};

} // namespace sm

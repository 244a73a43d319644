/*
 * Lays out and paints an online video's poster, and carries commands and reports between the
 * shared VideoPlayer and a page's script. webVideoLayoutForBounds is a pure calculation; layout()
 * feeds it the frame and the scale, and paintContent draws from the result. Commands such as
 * play() end in runScript, which hands them to the runner currently set. Reports come in through
 * webVideoDidLoad and webVideoChangedPlayingState, and the latter passes the playing state on to
 * the player.
 */
#include "rendering/media/SlideMediaWebVideoView.h"

#include "foundation/Geometry.h"
#include "foundation/MainThread.h"
#include "model/EmbeddedPlayerURL.h"
#include "rendering/items/ItemGeometry.h"

#include <QPainter>

namespace sm {

WebVideoLayout webVideoLayoutForBounds(int fillMode, int alignment, QSizeF videoSize, QSizeF posterSize, double scale,
                                       const QRectF& bounds)
{
    WebVideoLayout layout;
    const QRectF box(QPointF(0, 0), bounds.size());
    // Fill ignores the video's size and takes the whole box. The other modes compute a content
    // rectangle, which is flipped within the box's height to suit the layout's downward y.
    layout.playerRect = fillMode == MediaFillMode::Fill
                            ? box
                            : flippedRect(MediaContentRectForFillMode(fillMode, alignment, videoSize, scale, box), box.height());
    const QRectF player(QPointF(0, 0), layout.playerRect.size());
    layout.posterRect = flippedRect(
        MediaContentRectForFillMode(MediaFillMode::Fit, MediaAlignment::Center, posterSize, 1.0, player), player.height());
    // A poster taller than the video holds the picture in a band across its
    // full width (the rest is bars): that band is made to fill the player.
    const double videoRatio = videoSize.width() / videoSize.height();
    // For a 1600x900 player and video with a 480x360 poster, the fitted poster is 1200x900. Its
    // band of the video's shape is 1200 / 1.778 = 675 high, so the magnification is 900 / 675 =
    // 1.333. The picture becomes 1600x1200, centred at y = -150, and the clip in paintContent cuts
    // off the overhang.
    const double posterRatio = posterSize.width() / posterSize.height();
    if (fillMode != MediaFillMode::Fill && videoRatio > posterRatio && layout.posterRect.width() > 0)
        layout.magnification = layout.playerRect.height() / (layout.posterRect.width() / videoRatio);
    layout.posterImageRect = RectWithSizeCenteredInBoundsOfRect(player, SizeScaledBy(layout.posterRect.size(), layout.magnification));
    return layout;
}

SlideMediaWebVideoView::SlideMediaWebVideoView(std::shared_ptr<VideoPlayer> player, QImage posterImage, QSizeF size,
                                               SlideDisplayMode displayMode, std::int64_t fillMode, std::uint64_t alignment,
                                               double scale)
    : SlideMediaView(displayMode, fillMode, alignment, scale)
    , m_player(std::move(player))
    , m_posterImage(std::move(posterImage))
    , m_size(size)
{
    // Only a view in a mode with a page takes the delegate role, so a thumbnail of the same
    // element doesn't take the commands away from it.
    if (displayModeHasWebView(displayMode) && m_player)
        m_player->setDelegate(this);
}

SlideMediaWebVideoView::~SlideMediaWebVideoView()
{
    // Leaving the slide stops the video. The page's report of the pause
    // would find this view gone, so the player is paused through the
    // VideoPlayer, which then stops playing for every view of the element.
    if (m_player && m_player->delegate() == this) {
        // The pause comes first, while this view is still the delegate and its runner still
        // exists. The check above leaves the player alone when another view has taken over.
        m_player->pause();
        m_player->setDelegate(nullptr);
    }
}

QUrl SlideMediaWebVideoView::embeddedPlayerURL() const
{
    if (!m_player)
        return {};
    // The sm:: prefix is needed, since the member of the same name hides the free function.
    return sm::embeddedPlayerURL(m_player->url(), m_player->loop(), m_player->autoplay()).value_or(QUrl());
}

QSizeF SlideMediaWebVideoView::contentSize() const
{
    return SizeScaledBy(m_size, mediaScale());
}

WebVideoLayout SlideMediaWebVideoView::layout() const
{
    return webVideoLayoutForBounds(int(fillMode()), int(alignment()), m_size, QSizeF(m_posterImage.size()),
                                   mediaScale() * slideViewScalingFactor(), QRectF(QPointF(0, 0), frame().size()));
}

bool SlideMediaWebVideoView::hostsLiveContent() const
{
    return displayModeHasWebView(displayMode()) || displayModeHasControls(displayMode());
}

void SlideMediaWebVideoView::paintContent(QPainter& painter) const
{
    // The layout is in the item's units, not in the scaled ones.
    painter.scale(1.0 / scale().width(), 1.0 / scale().height());
    const WebVideoLayout parts = layout();
    // The black is painted before the poster test, so a Fill view without a poster is still black.
    if (fillMode() == MediaFillMode::Fill)
        painter.fillRect(QRectF(QPointF(0, 0), frame().size()), Qt::black);
    if (m_posterImage.isNull())
        return;
    painter.setClipRect(parts.playerRect, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // posterImageRect is relative to the player rectangle, hence the shift by its corner.
    painter.drawImage(parts.posterImageRect.translated(parts.playerRect.topLeft()), m_posterImage);
}

void SlideMediaWebVideoView::setScriptRunner(ScriptRunner runner)
{
    m_runScript = std::move(runner);
}

void SlideMediaWebVideoView::runScript(const QString& script) const
{
    // Without a runner the command is dropped, not kept for a later page.
    if (m_runScript)
        m_runScript(script);
}

void SlideMediaWebVideoView::webVideoDidLoad()
{
    AssertMainThread();
    if (m_player && m_player->muted())
        mute();
}

void SlideMediaWebVideoView::webVideoChangedPlayingState(int state)
{
    AssertMainThread();
    m_lastReportedState = state;
    // Every state but 1 counts as not playing, so an end (0) clears the flag.
    if (m_player)
        m_player->setIsPlaying(state == PlayerStatePlaying);
}

void SlideMediaWebVideoView::play()
{
    runScript(QStringLiteral("player.playVideo()"));
}

void SlideMediaWebVideoView::pause()
{
    runScript(QStringLiteral("player.pauseVideo()"));
}

void SlideMediaWebVideoView::goToStart()
{
    runScript(QStringLiteral("player.seekTo(0)"));
}

void SlideMediaWebVideoView::mute()
{
    runScript(QStringLiteral("player.mute()"));
}

bool SlideMediaWebVideoView::isAtEnd() const
{
    // With a page that has reported nothing, the state is -2 and the answer is false.
    return !hasPage() || m_lastReportedState == PlayerStateEnded;
}

void SlideMediaWebVideoView::togglePlayPause()
{
    if (m_player)
        m_player->toggle();
}

} // namespace sm

/*
 * Turns key presses, selections and link clicks into a selected slide, a build step and a current
 * video, and signals each change. Navigation that changes the slide ends in setSelectedSlideIndex,
 * which stops the old slide's videos, resets the step and starts auto-play. The video helpers work
 * on whichever slide is selected at that moment, so they must run before the index changes to
 * reach the old slide and after it to reach the new one.
 */
#include "document/PresentationState.h"

#include "document/Presentation.h"
#include "document/PresentationStateTimer.h"
#include "foundation/URLExtras.h"
#include "platform/Log.h"
#include "rendering/items/SlideView.h"
#include "rendering/text/SlideTextElementView.h"

#include <QDesktopServices>

#include <algorithm>

namespace sm {

bool isOpenableLinkScheme(const QUrl& url)
{
    // The whole scheme must match, so a "file" URL and one without a scheme are both refused.
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

PresentationState::PresentationState(Presentation& presentation, LinkOpener linkOpener, QObject* parent)
    : QObject(parent)
    , m_presentation(presentation)
    , m_linkOpener(linkOpener ? std::move(linkOpener) : LinkOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); }))
{
    connect(&m_presentation, &Presentation::slidesChanged, this, &PresentationState::slideDeckChanged);
    // No sender is named, so clicks from every slide view arrive here and openLink sorts them. The
    // handler captures this, and the observation is a member, so it is released together with the
    // state.
    m_openLinkObservation = NotificationCenter::defaultCenter().addObserver(
        OpenLinkNotification, nullptr, [this](const Notification& notification) { openLink(notification); });
    setSelectedSlideIndex(0);
    setBuildStep(0);
    setMode(PresentationMode::Slides);
}

// Defined here because m_timer needs the complete PresentationStateTimer type to delete it, and
// the header only declares that class.
PresentationState::~PresentationState() = default;

void PresentationState::setSelectedSlideIndex(quint64 index)
{
    // Must come before the index changes: videoPlayers() looks up the selected slide, so
    // afterwards the old slide's videos would keep playing.
    pauseAndRewindVideoPlayers();
    m_selectedSlideIndex = index;
    emit selectedSlideIndexChanged();
    setBuildStep(0);
    // Cleared before auto-play, which may choose a new current video; the other way round that
    // choice would be lost.
    setCurrentVideoPlayer(nullptr);
    autoPlayIfNecessary();
}

SlidePtr PresentationState::selectedSlide() const
{
    return m_presentation.slideAtIndex(m_selectedSlideIndex);
}

void PresentationState::setDisplayingBlackScreen(bool displaying)
{
    m_displayingBlackScreen = displaying;
    emit isDisplayingBlackScreenChanged();
}

void PresentationState::setCurrentVideoPlayer(std::shared_ptr<VideoPlayer> player)
{
    m_currentVideoPlayer = std::move(player);
    emit currentVideoPlayerChanged();
}

void PresentationState::setBuildStep(quint64 step)
{
    m_buildStep = step;
    emit buildStepChanged();
}

void PresentationState::setMode(PresentationMode mode)
{
    m_mode = mode;
    emit modeChanged();
}

void PresentationState::setPresentationStateTimer(std::unique_ptr<PresentationStateTimer> timer)
{
    m_timer = std::move(timer);
    emit presentationStateTimerChanged();
}

void PresentationState::enterPresentation(bool practice)
{
    // The mode is set first, so listeners to modeChanged run while the timer has not yet been
    // replaced. Entering again makes a fresh timer.
    setMode(practice ? PresentationMode::Rehearsing : PresentationMode::Presenting);
    pauseAndRewindVideoPlayers();
    setPresentationStateTimer(std::make_unique<PresentationStateTimer>(this));
}

void PresentationState::enterSlidesMode()
{
    setMode(PresentationMode::Slides);
    setPresentationStateTimer(nullptr);
}

void PresentationState::reset()
{
    setDisplayingBlackScreen(false);
    setBuildStep(0);
}

void PresentationState::toggleBlackScreen()
{
    setDisplayingBlackScreen(!m_displayingBlackScreen);
}

void PresentationState::next()
{
    // Runs on each press and decides who gets it: if it leaves a current video, the press goes to
    // that video and neither the build step nor the slide changes.
    selectNextVideoPlayer();
    if (m_currentVideoPlayer) {
        // Pauses every video that does not play by itself, the chosen one included, so that the
        // toggle below finds it paused and no earlier one plays on.
        pauseNonAutoPlayVideoPlayers();
        m_currentVideoPlayer->toggle();
        return;
    }
    if (hasBuildStepsRemaining()) {
        nextBuildStep();
        return;
    }
    pauseVideoPlayers();
    nextSlide();
}

void PresentationState::previous()
{
    // Only a video started by a key press takes this press; the slide stays, and its auto-play
    // videos start again when presenting. With no current video, or an auto-play one, the press
    // goes to the previous slide.
    if (m_currentVideoPlayer && !m_currentVideoPlayer->autoplay()) {
        pauseAndRewindVideoPlayers();
        setCurrentVideoPlayer(nullptr);
        autoPlayIfNecessary();
        return;
    }
    previousSlide();
}

void PresentationState::nextSlide()
{
    if (hasNextSlide())
        setSelectedSlideIndex(m_selectedSlideIndex + 1);
}

void PresentationState::previousSlide()
{
    // Keeps the unsigned index from wrapping below 0.
    if (m_selectedSlideIndex == 0)
        return;
    setSelectedSlideIndex(m_selectedSlideIndex - 1);
    // Has to follow the selection, which resets the step to 0. A slide with 3 builds is shown at
    // step 2, its last.
    if (const SlidePtr slide = selectedSlide())
        setBuildStep(slide->buildList().numberOfBuilds() - 1);
}

void PresentationState::nextBuildStep()
{
    setBuildStep(m_buildStep + 1);
}

bool PresentationState::hasBuildStepsRemaining() const
{
    const SlidePtr slide = selectedSlide();
    // Steps count from 0: with 3 builds, step 1 has one more to come (2 < 3) and step 2 has none
    // (3 < 3 is false). Adding on the left avoids subtracting from an unsigned count.
    return slide && m_buildStep + 1 < slide->buildList().numberOfBuilds();
}

bool PresentationState::hasNextSlide() const
{
    // Also false for an empty deck, where 0 + 1 < 0 fails.
    return m_selectedSlideIndex + 1 < m_presentation.numberOfSlides();
}

void PresentationState::selectSlideAtIndex(std::uint64_t index)
{
    // Choosing the selected slide does nothing here, whereas setSelectedSlideIndex would restart
    // it.
    if (index >= m_presentation.numberOfSlides() || index == m_selectedSlideIndex)
        return;
    setSelectedSlideIndex(index);
}

void PresentationState::selectSlideAtIndex(std::optional<std::size_t> index)
{
    // An empty optional leaves the selection as it is.
    if (index)
        selectSlideAtIndex(std::uint64_t(*index));
}

void PresentationState::goToFirstSlide()
{
    selectSlideAtIndex(std::uint64_t(0));
}

void PresentationState::goToLastSlide()
{
    const std::size_t count = m_presentation.numberOfSlides();
    // Without this test an empty deck would turn count - 1 into a huge index.
    if (count > 0)
        selectSlideAtIndex(std::uint64_t(count - 1));
}

void PresentationState::goToSlideWithAnchor(const QString& anchor)
{
    const SlideDeckPtr deck = m_presentation.slideDeck();
    if (deck)
        selectSlideAtIndex(deck->indexOfSlideWithAnchor(anchor));
}

std::optional<SlideIndexAndBuildStep> PresentationState::nextSlideOrBuildStep() const
{
    // On slide 0 with 3 builds, step 1 gives slide 0, step 2; from there the answer is slide 1,
    // step 0, if that slide exists.
    if (hasBuildStepsRemaining())
        return SlideIndexAndBuildStep::stepWithSlideIndex(m_selectedSlideIndex, m_buildStep + 1);
    if (hasNextSlide())
        return SlideIndexAndBuildStep::stepWithSlideIndex(m_selectedSlideIndex + 1, 0);
    return std::nullopt;
}

VideoPlayerList PresentationState::videoPlayers() const
{
    const SlidePtr slide = selectedSlide();
    return slide ? slide->videoPlayers() : VideoPlayerList();
}

VideoPlayerList PresentationState::nonAutoPlayVideoPlayers() const
{
    VideoPlayerList players = videoPlayers();
    // Filters a list returned by value, so the slide's own list keeps its auto-play videos.
    std::erase_if(players, [](const std::shared_ptr<VideoPlayer>& player) { return player->autoplay(); });
    return players;
}

void PresentationState::pauseVideoPlayers()
{
    for (const auto& player : videoPlayers())
        player->pause();
}

void PresentationState::rewindVideoPlayers()
{
    for (const auto& player : videoPlayers())
        player->goToStart();
}

void PresentationState::pauseAndRewindVideoPlayers()
{
    rewindVideoPlayers();
    pauseVideoPlayers();
}

void PresentationState::pauseNonAutoPlayVideoPlayers()
{
    for (const auto& player : nonAutoPlayVideoPlayers())
        player->pause();
}

void PresentationState::selectNextVideoPlayer()
{
    const VideoPlayerList players = nonAutoPlayVideoPlayers();
    const auto current = std::find(players.begin(), players.end(), m_currentVideoPlayer);
    // With videos A and B, repeated calls go from none to A, to B and back to none. An auto-play
    // video is not in this list, so when one is current the search fails and A comes next, as if
    // there were none.
    const auto candidate = current == players.end() ? players.begin() : std::next(current);
    setCurrentVideoPlayer(candidate == players.end() ? nullptr : *candidate);
}

void PresentationState::autoPlayIfNecessary()
{
    // Rehearsing does not count as presenting here, so auto-play videos stay still in that mode.
    if (m_mode != PresentationMode::Presenting)
        return;
    for (const auto& player : videoPlayers()) {
        if (!player->autoplay())
            continue;
        setCurrentVideoPlayer(player);
        player->goToStart();
        player->play();
    }
}

void PresentationState::openLink(const Notification& notification)
{
    // Every state hears every click; only the one whose presentation the
    // clicked view shows may act, or a web link would open once per window.
    const auto* view = qobject_cast<const SlideView*>(static_cast<const QObject*>(notification.object));
    // The cast gives null when the sender is not a SlideView, and such a notification is ignored.
    if (!view || view->presentation() != static_cast<const SlidePresentation*>(&m_presentation))
        return;
    const QUrl url = notification.userInfo.value(QStringLiteral("url")).toUrl();
    // Tested before the scheme, because a bare "#intro" has none and would be refused below. The
    // fragment is decoded, so "my%20slide" looks for the anchor "my slide".
    if (URLExtras::brk_isAnchorLink(url)) {
        goToSlideWithAnchor(url.fragment(QUrl::FullyDecoded));
        return;
    }
    if (!isOpenableLinkScheme(url)) {
        logWarning(QStringLiteral("Not opening the link %1: only web and mail links are opened")
                       .arg(url.toString(QUrl::FullyEncoded)));
        return;
    }
    if (!m_linkOpener(url))
        logWarning(QStringLiteral("Could not open the link %1").arg(url.toString(QUrl::FullyEncoded)));
}

void PresentationState::slideDeckChanged()
{
    const std::size_t count = m_presentation.numberOfSlides();
    // If slide 4 was selected and the new deck has 3 slides, slide 2 is selected. An empty deck
    // keeps the index, and selectedSlide() is then null; testing the count first also stops count
    // - 1 from wrapping.
    if (count > 0 && m_selectedSlideIndex > count - 1)
        setSelectedSlideIndex(count - 1);
}

} // namespace sm

#pragma once
// The navigation state of one open presentation, shared by the window's
// grid and preview, the floating window, presentation mode and the
// presenter display: the selected slide and the build step shown of it,
// whether the program presents or rehearses, whether the audience sees a
// black screen, and which video of the slide the next key press drives.
//
// "next" plays the slide's non-auto-play videos one per press, then shows
// the remaining build steps, then moves on; "previous" stops a playing
// video, or goes to the previous slide shown complete.
//
// Links clicked in a slide arrive as OpenLinkNotification from any slide
// view; a state acts only on clicks in views showing its own presentation.
// Anchor links select the slide with that anchor; web and mail links open
// through the opener; other schemes are logged and ignored.
//
// Main thread only.

#include "foundation/PresentationMode.h"
#include "model/Slide.h"
#include "model/SlideBuildList.h"
#include "model/VideoPlayer.h"
#include "platform/NotificationCenter.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace sm {

class Presentation;
class PresentationStateTimer;

class PresentationState : public QObject {
    Q_OBJECT

public:
    // Opens a web or mail link; answers whether it was opened.
    using LinkOpener = std::function<bool(const QUrl&)>;

    // The presentation must outlive the state. The opener is the desktop's
    // default handler unless given.
    explicit PresentationState(Presentation& presentation, LinkOpener linkOpener = {}, QObject* parent = nullptr);
    ~PresentationState() override;

    Presentation& presentation() const { return m_presentation; }

    std::uint64_t selectedSlideIndex() const { return m_selectedSlideIndex; }
    // Pauses and rewinds the videos of the slide selected so far, stores the
    // index, shows build step 0, forgets the current video and auto-plays.
    // The same index again restarts the slide.
    void setSelectedSlideIndex(quint64 index);
    // Null past the end.
    SlidePtr selectedSlide() const;

    bool isDisplayingBlackScreen() const { return m_displayingBlackScreen; }
    void setDisplayingBlackScreen(bool displaying);
    const std::shared_ptr<VideoPlayer>& currentVideoPlayer() const { return m_currentVideoPlayer; }
    VideoPlayer* currentVideoPlayerObject() const { return m_currentVideoPlayer.get(); }
    void setCurrentVideoPlayer(std::shared_ptr<VideoPlayer> player);
    std::uint64_t buildStep() const { return m_buildStep; }
    void setBuildStep(quint64 step);
    PresentationMode mode() const { return m_mode; }
    qint64 modeValue() const { return qint64(m_mode); }
    bool isPresenting() const { return m_mode != PresentationMode::Slides; }
    // Exists exactly while presenting or rehearsing.
    const PresentationStateTimer* presentationStateTimer() const { return m_timer.get(); }

    // Modes.
    void enterPresentation(bool practice);
    void enterSlidesMode();
    void reset();
    void toggleBlackScreen();

    // Navigation.
    void next();
    void previous();
    void nextSlide();
    // Shows the preceding slide complete (at its last build step).
    void previousSlide();
    // Unchecked: callers ask hasBuildStepsRemaining first.
    void nextBuildStep();
    bool hasBuildStepsRemaining() const;
    bool hasNextSlide() const;
    // Ignored past the end and for the slide already selected.
    void selectSlideAtIndex(std::uint64_t index);
    void selectSlideAtIndex(std::optional<std::size_t> index);
    void goToFirstSlide();
    void goToLastSlide();
    void goToSlideWithAnchor(const QString& anchor);
    // What next() shows when no video takes the press; nothing at the end.
    std::optional<SlideIndexAndBuildStep> nextSlideOrBuildStep() const;

    // Videos of the selected slide, in slide order.
    VideoPlayerList videoPlayers() const;
    VideoPlayerList nonAutoPlayVideoPlayers() const;
    void pauseVideoPlayers();
    void rewindVideoPlayers();
    void pauseAndRewindVideoPlayers();
    void pauseNonAutoPlayVideoPlayers();
    void selectNextVideoPlayer();
    // Only while presenting (mode 1): every auto-play video of the slide
    // goes to its start and plays; the last one becomes the current one.
    void autoPlayIfNecessary();

    // Follows a clicked link (the handler of OpenLinkNotification).
    void openLink(const Notification& notification);

signals:
    // Also when the same index was set again (the slide restarts); the
    // selected slide changes with it.
    void selectedSlideIndexChanged();
    void isDisplayingBlackScreenChanged();
    void currentVideoPlayerChanged();
    void buildStepChanged();
    void modeChanged();
    void presentationStateTimerChanged();

private:
    // Clamps a selection past the new last slide to the last slide.
    void slideDeckChanged();
    void setMode(PresentationMode mode);
    void setPresentationStateTimer(std::unique_ptr<PresentationStateTimer> timer);

    Presentation& m_presentation;
    LinkOpener m_linkOpener;
    std::uint64_t m_selectedSlideIndex = 0;
    bool m_displayingBlackScreen = false;
    std::shared_ptr<VideoPlayer> m_currentVideoPlayer;
    std::uint64_t m_buildStep = 0;
    PresentationMode m_mode = PresentationMode::Slides;
    std::unique_ptr<PresentationStateTimer> m_timer;
    Observation m_openLinkObservation;
};

// The link schemes a click may hand to the desktop: http, https, mailto.
bool isOpenableLinkScheme(const QUrl& url);

} // namespace sm

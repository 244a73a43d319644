/*
 * Builds up to two full-screen containers for one presentation, fills them with the presenter
 * display and the audience view, and later closes and deletes them. Starting resets the state,
 * makes the views, takes the containers full screen, and only then puts the content in. The
 * containers call back into flipScreens, which trades their contents between two fades. The
 * container pointers are guarded and can be null, when a screen was not chosen or the views are
 * released, so code using them must check first.
 */
#include "windows/presenting/PresentationModeController.h"

#include "analytics/Analytics.h"
#include "desktop/SleepInhibition.h"
#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "document/PresentationStateTimer.h"
#include "foundation/Services.h"
#include "windows/presenting/PresentationModeViewController.h"
#include "windows/presenting/PresentationScreenChoice.h"
#include "windows/presenting/PresentationView.h"
#include "windows/presenting/PresenterDisplayView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace sm {

PresentationModeController::PresentationModeController(PresentationModeWindowDelegate* windowDelegate,
                                                       PresentationState& presentationState, QObject* parent)
    : QObject(parent)
    , m_windowDelegate(windowDelegate)
    , m_presentationState(presentationState)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            elevatePresentationWindowLevel();
    });
}

PresentationModeController::~PresentationModeController()
{
    // The containers have no parent, so Qt's parent ownership does not delete them with the
    // controller.
    releaseViews();
}

void PresentationModeController::startPresentationOnScreen(QScreen* screen, bool practiceMode)
{
    Presentation& presentation = m_presentationState.presentation();
    Services::current().analytics().logPresentationStarted(presentation, m_presentationState.mode());
    m_presentationActivityToken = std::make_unique<SleepInhibition>(SleepInhibitionReason);
    m_presentationState.reset();

    const PresentationScreens<QScreen*> screens = choosePresentationScreens(screen, QGuiApplication::screens(), practiceMode);

    PresenterDisplayView* presenterDisplay = nullptr;
    // Either chosen screen may be null, and its view and container are then not made.
    if (screens.presenterScreen) {
        presenterDisplay = new PresenterDisplayView(m_presentationState);
        presenterDisplay->setObjectName(QStringLiteral("presenterDisplay"));
        presenterDisplay->resize(screens.presenterScreen->geometry().size());
        // The problem may have been set before this display existed, so it is handed over here.
        presenterDisplay->setReadProblem(m_readProblem);
        m_presenterDisplay = presenterDisplay;
        m_presenterDisplayView = new PresentationModeContainerView(m_presentationState);
        m_presenterDisplayView->setObjectName(QStringLiteral("presenterDisplayContainer"));
        m_presenterDisplayView->setDelegate(this);
    }

    PresentationView* audienceView = nullptr;
    if (screens.audienceScreen) {
        audienceView = new PresentationView(m_presentationState);
        audienceView->setObjectName(QStringLiteral("presentationView"));
        audienceView->setInitialScreenFrame(screens.audienceScreen->geometry());
        audienceView->setSlideViewController(std::make_unique<PresentationModeViewController>());
        m_presentationView = new PresentationModeContainerView(m_presentationState);
        m_presentationView->setObjectName(QStringLiteral("presentationContainer"));
        m_presentationView->setDelegate(this);
    }

    // Done before the content goes in: setContentView fits the content to the container's
    // rectangle, which is set from the screen here.
    goFullScreenForPresentationScreen(screens.audienceScreen, screens.presenterScreen);

    if (m_presenterDisplayView)
        m_presenterDisplayView->setContentView(presenterDisplay);
    if (m_presentationView) {
        m_presentationView->setContentView(audienceView);
        audienceView->reloadSlide();
    }
    // Once for the presentation, however many screens show it.
    m_presentationState.autoPlayIfNecessary();
}

void PresentationModeController::goFullScreenForPresentationScreen(QScreen* presentationScreen, QScreen* presenterScreen)
{
    goFullScreen(m_presenterDisplayView, presenterScreen);
    goFullScreen(m_presentationView, presentationScreen);
}

void PresentationModeController::goFullScreen(PresentationModeContainerView* container, QScreen* screen)
{
    if (!container || !screen)
        return;
    // The screen first: separate X screens need not share coordinates, so
    // a geometry alone cannot say which one is meant.
    container->setScreen(screen);
    container->setGeometry(screen->geometry());
    container->showFullScreen();
    container->setWindowDelegate(m_windowDelegate);
    // The last one shown takes the keyboard: the audience's when there is one.
    container->activateWindow();
    container->setFocus(Qt::OtherFocusReason);
}

void PresentationModeController::elevatePresentationWindowLevel()
{
    for (PresentationModeContainerView* container : {m_presenterDisplayView.data(), m_presentationView.data()}) {
        if (container && container->isVisible())
            container->raise();
    }
}

void PresentationModeController::setReadProblem(const QString& problem)
{
    m_readProblem = problem;
    if (m_presenterDisplay)
        m_presenterDisplay->setReadProblem(problem);
}

void PresentationModeController::endPresentation()
{
    const PresentationStateTimer* timer = m_presentationState.presentationStateTimer();
    // Without a timer the start date is passed as a null QDateTime.
    Services::current().analytics().logPresentationFinished(m_presentationState.presentation(), m_presentationState.mode(),
                                                            timer ? timer->presentationStartDate() : QDateTime());
    m_presentationActivityToken.reset();
    for (PresentationModeContainerView* container : {m_presentationView.data(), m_presenterDisplayView.data()}) {
        if (!container)
            continue;
        // Cleared before closing, so an Esc arriving during the release delay does not reach the
        // window delegate from these containers.
        container->setWindowDelegate(nullptr);
        container->close();
    }
    // Closing hides the windows but does not delete them; the objects live on for 100 ms. With the
    // controller as context, the callback is dropped if the controller is destroyed first, and its
    // destructor deletes the views instead.
    QTimer::singleShot(ViewReleaseDelay, this, [this] {
        releaseViews();
        emit viewsReleased();
    });
}

// Deleting a container deletes the content inside it. The guarded pointers become null by
// themselves, so a second call does nothing.
void PresentationModeController::releaseViews()
{
    delete m_presentationView.data();
    delete m_presenterDisplayView.data();
}

void PresentationModeController::flipScreens()
{
    if (!m_presenterDisplayView || !m_presentationView || m_flipping)
        return;
    // The flag stays set through both fades, about 500 ms in all; requests in that time are
    // dropped, not queued.
    m_flipping = true;
    // Copies of the guarded pointers go into the callback, because the containers can be deleted
    // while the fade runs.
    const QPointer<PresentationModeContainerView> presenter = m_presenterDisplayView;
    const QPointer<PresentationModeContainerView> audience = m_presentationView;
    presenter->setContentAlpha(0.0, FlipFadeDuration);
    // Only the audience's fade carries the next step; both fades start together and have the same
    // length, so one completion serves for the two.
    audience->setContentAlpha(0.0, FlipFadeDuration, [this, presenter, audience] {
        if (!presenter || !audience) {
            m_flipping = false;
            return;
        }
        QWidget* presenterContent = presenter->contentView();
        QWidget* audienceContent = audience->contentView();
        // Both are emptied first. setContentView clears the parent of the content it replaces, so
        // if the presenter container still held its content when the audience container took it,
        // the presenter's own call would pull it out again.
        audience->setContentView(nullptr);
        presenter->setContentView(nullptr);
        audience->setContentView(presenterContent);
        presenter->setContentView(audienceContent);
        presenter->setContentAlpha(1.0, FlipFadeDuration);
        audience->setContentAlpha(1.0, FlipFadeDuration, [this] { m_flipping = false; });
    });
}

} // namespace sm

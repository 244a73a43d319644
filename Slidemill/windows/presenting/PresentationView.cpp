/*
 * Keeps one slide on screen by turning outside changes into two operations: reloadSlide hands the
 * selected slide and build step to the slide controller, and resize builds a new container first.
 * Gaining a parent, in the constructor or through a ParentChange event, leads to
 * viewDidMoveToWindow, which cuts the old connections, builds the container and connects again.
 * Resize, move and show events only fit the existing container anew, with the arithmetic left to
 * PresentationViewGeometry.
 */
#include "windows/presenting/PresentationView.h"

#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "toolkit/BackgroundViews.h"
#include "toolkit/ViewHelpers.h"
#include "windows/presenting/PresentationViewGeometry.h"

#include <QEvent>
#include <QWindow>

namespace sm {

PresentationView::PresentationView(PresentationState& presentationState, QWidget* parent)
    : QWidget(parent)
    , m_presentationState(presentationState)
{
    setup();
}

PresentationView::~PresentationView()
{
    // QObject would cut these connections too, but only after this class's members are gone;
    // cutting them first keeps a late signal from reaching a half-destroyed view.
    removeObservers();
    // The controller goes before the container that holds its view.
    m_slideViewController.reset();
}

Presentation& PresentationView::presentation() const
{
    return m_presentationState.presentation();
}

void PresentationView::setup()
{
    // The cover must exist before viewDidMoveToWindow runs: the container is stacked under it and
    // layoutSlideContainer dereferences it unchecked.
    m_blackView = new ViewWithBackgroundColor(this);
    m_blackView->setObjectName(QStringLiteral("blackView"));
    m_blackView->setBackgroundColor(Qt::black);
    m_blackView->hide();
    // A parent passed to the constructor is set while the QWidget base is built, when this class's
    // event override cannot run yet, so that move is handled here.
    if (parentWidget())
        viewDidMoveToWindow();
}

void PresentationView::setSlideViewController(std::unique_ptr<PresentationViewController> controller)
{
    // Only stores the controller. Its view enters the container at the next setupSlideContainer,
    // for example through resize().
    m_slideViewController = std::move(controller);
}

void PresentationView::setupSlideContainer()
{
    // Deleting a widget deletes its children, so the old container has to live until the
    // controller's view has been taken out of it.
    QWidget* old = m_slideContainer;
    m_slideContainer = new QWidget(this);
    m_slideContainer->setObjectName(QStringLiteral("slideContainer"));
    m_slideContainer->setGeometry(0, 0, 0, 0);
    // A new child starts on top of its siblings and would otherwise hide the black cover.
    m_slideContainer->stackUnder(m_blackView);
    m_slideContainer->show();
    setupSlideViewController();
    // The controller's view has moved to the new container.
    delete old;
    layoutSlideContainer();
}

void PresentationView::setupSlideViewController()
{
    if (!m_slideViewController)
        return;
    // The controller makes its view on first use, so it gets the presentation and the state before
    // view() is called.
    m_slideViewController->setPresentation(&presentation());
    m_slideViewController->setPresentationState(&m_presentationState);
    QWidget* view = m_slideViewController->view();
    if (!view)
        return;
    view->setParent(m_slideContainer);
    ConstraintHelpers::addConstraintsFittingToSuperview(*view);
    // Changing a widget's parent hides it, so it has to be shown again.
    view->show();
}

QSizeF PresentationView::containerSize() const
{
    return PresentationViewGeometry::containerSize(QSizeF(size()), presentation().referenceSize());
}

QRect PresentationView::slideContainerFrameForFrame(const QRect& frame) const
{
    // Qt's widgets count y downwards; the rule counts it upwards.
    const QWidget* window = this->window();
    // Without a parent the view is its own window, so its frame starts at the window's origin.
    const QPoint origin = parentWidget() ? parentWidget()->mapTo(window, frame.topLeft()) : QPoint();
    const double windowHeight = window->height();
    // In a window 800 high, a frame with top 100 and height 300 gets the upward y 800 - 100 - 300
    // = 400.
    const QRectF inWindow = PresentationViewGeometry::flippedRect(QRectF(origin, QSizeF(frame.size())), windowHeight);
    const QRectF content = PresentationViewGeometry::flippedRect(QRectF(window->rect()), windowHeight);
    const QRectF container = PresentationViewGeometry::slideContainerFrame(inWindow, content, presentation().referenceSize());
    return PresentationViewGeometry::flippedRect(container, frame.height()).toRect();
}

void PresentationView::layoutSlideContainer()
{
    // A view that never had a parent has no container yet, while resize and show events can
    // already arrive.
    if (m_slideContainer)
        m_slideContainer->setGeometry(slideContainerFrameForFrame(geometry()));
    m_blackView->setGeometry(rect());
    m_blackView->raise();
}

void PresentationView::reloadSlide()
{
    QWidget* window = this->window();
    // Applies only inside another window whose width and height are both 0; a parentless view is
    // never given the screen's frame here.
    if (window != this && window->width() == 0 && window->height() == 0 && m_initialScreenFrame
        && m_appConfiguration.brokenPresentationWindowHackEnabled()) {
        window->setGeometry(*m_initialScreenFrame);
        window->repaint();
    }
    if (m_slideViewController)
        m_slideViewController->updateForSlide(m_presentationState.selectedSlide(), m_presentationState.buildStep());
}

void PresentationView::resize()
{
    setupSlideContainer();
    reloadSlide();
}

void PresentationView::displayBlackScreenIfNeeded()
{
    m_blackView->setVisible(m_presentationState.isDisplayingBlackScreen());
    m_blackView->raise();
}

void PresentationView::slidesDidChange(const SlideDeckDiffPtr& diff)
{
    const std::size_t selected = m_presentationState.selectedSlideIndex();
    std::vector<std::size_t> inserted, deleted;
    if (diff) {
        inserted = diff->insertedIndexes().value_or(std::vector<std::size_t>());
        deleted = diff->deletedIndexes().value_or(std::vector<std::size_t>());
    }
    const std::size_t index = Presentation::indexOfSlideToPresentForIndex(selected, inserted, deleted);
    // A changed index leaves the reload to the selectedSlideIndexChanged connection. With the same
    // index the slide behind it may still be new, so it is reloaded directly.
    if (index != selected)
        m_presentationState.selectSlideAtIndex(std::uint64_t(index));
    else
        reloadSlide();
}

void PresentationView::willEnterFullScreen()
{
    resize();
}

bool PresentationView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // ParentChange arrives once the new parent is set, so parentWidget() already gives the new
    // one, or null after removal.
    if (event->type() == QEvent::ParentChange)
        viewDidMoveToWindow();
    return handled;
}

void PresentationView::viewDidMoveToWindow()
{
    removeObservers();
    setupSlideContainer();
    if (parentWidget()) {
        observeWindowState();
        setupObservers();
    }
}

void PresentationView::setupObservers()
{
    const PresentationState* state = &m_presentationState;
    const auto reload = [this] { reloadSlide(); };
    // The assignment drops earlier handles without disconnecting them, so removeObservers must
    // have run before, as viewDidMoveToWindow ensures.
    m_observations = {
        connect(state, &PresentationState::selectedSlideIndexChanged, this, reload),
        connect(state, &PresentationState::buildStepChanged, this, reload),
        connect(&presentation(), &Presentation::referenceSizeChanged, this, [this] { resize(); }),
        connect(state, &PresentationState::isDisplayingBlackScreenChanged, this, &PresentationView::displayBlackScreenIfNeeded),
        connect(&presentation(), &Presentation::slidesChanged, this, &PresentationView::slidesDidChange),
    };
}

void PresentationView::removeObservers()
{
    for (const QMetaObject::Connection& observation : m_observations)
        QObject::disconnect(observation);
    m_observations.clear();
    QObject::disconnect(m_windowStateConnection);
    // Forgetting the window lets observeWindowState connect to the same one again, which it would
    // otherwise skip as already observed.
    m_observedWindow = nullptr;
}

void PresentationView::observeWindowState()
{
    QWindow* handle = window()->windowHandle();
    // The handle is null until the native window exists; showEvent tries again. Skipping a known
    // handle keeps repeated shows from connecting twice.
    if (!handle || handle == m_observedWindow)
        return;
    QObject::disconnect(m_windowStateConnection);
    m_observedWindow = handle;
    m_windowStateConnection = connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state == Qt::WindowFullScreen)
            willEnterFullScreen();
    });
}

void PresentationView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSlideContainer();
}

void PresentationView::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A move alone can change which part of the view the window shows, and the slide is centred in
    // that part.
    layoutSlideContainer();
}

void PresentationView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (parentWidget())
        observeWindowState();
    layoutSlideContainer();
}

} // namespace sm

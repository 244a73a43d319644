/*
 * Keeps a widget tree that shows one slide, with a progress bar above it and a warning strip when
 * needed. Each update builds the tree if it is not there yet, replaces the slide view, sets it up
 * from the presentation and then renews the progress and the warnings. A changed thumbnail of the
 * selected slide runs the same update again, with the slide and build step taken from the
 * presentation state.
 */
#include "windows/preview/PreviewModeViewController.h"

#include "document/PresentationState.h"
#include "foundation/Services.h"
#include "model/SlideDisplayMode.h"
#include "rendering/assets/AssetCache.h"
#include "toolkit/AppStylesheet.h"
#include "toolkit/ProgressView.h"
#include "toolkit/ViewHelpers.h"
#include "toolkit/WarningView.h"
#include "views/SlideViewWidget.h"

namespace sm {

PreviewModeViewController::PreviewModeViewController(QObject* parent)
    : QObject(parent)
{
}

PreviewModeViewController::~PreviewModeViewController()
{
    // Deleting the root widget takes its children with it: slide view, progress bar and warning
    // strip. If a parent widget has already destroyed the root, the pointer is null and nothing
    // happens.
    delete m_view.data();
}

QWidget* PreviewModeViewController::view()
{
    if (!m_view)
        buildView();
    return m_view;
}

void PreviewModeViewController::buildView()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("previewSlideView"));
    m_progressView = new ProgressView(m_view);
    ConstraintHelpers::addConstraintsAligningTopEdge(*m_progressView);
    ConstraintHelpers::addConstraintsAligningLeftAndRightEdges(*m_progressView);
    ConstraintHelpers::addConstraintForHeight(*m_progressView, m_progressView->sizeHint().height());
}

void PreviewModeViewController::setPresentation(Presentation* presentation)
{
    // The old link must go first, or thumbnails of the former presentation would still refresh
    // this preview. On the first call the connection is empty and disconnecting it has no effect.
    disconnect(m_thumbnailConnection);
    m_presentation = presentation;
    if (presentation)
        m_thumbnailConnection = connect(presentation, &Presentation::slideThumbnailChanged, this,
                                        &PreviewModeViewController::updatedSlideAtIndex);
}

void PreviewModeViewController::updateForSlide(const SlidePtr& slide, std::uint64_t)
{
    // Called for its side effect: the root widget and the progress bar must exist before the steps
    // below use them.
    view();
    addNewSlideView();
    SlideView& slideView = m_slideView->slideView();
    if (m_presentation) {
        slideView.setPresentationReferenceSize(m_presentation->referenceSize());
        // The whole slide: the preview shows every build.
        slideView.configureForSlide(slide, *m_presentation, std::nullopt);
        // A null slide counts as no progress, 0.0.
        m_progressView->setFractionCompleted(slide ? m_presentation->assetLoadingProgressForSlide(*slide) : 0.0, false);
    }
    m_progressView->setNotificationEmitter(slide);
    updateWarningsForSlide(slide);
}

void PreviewModeViewController::addNewSlideView()
{
    // Destroyed, not only taken out: a slide view kept alive would keep its
    // movies playing. Not at once, though: the slide view may be handling
    // its own click right now (a link to another slide brings us here) and
    // must outlive that event. Hidden now, it goes when the event loop turns.
    if (SlideViewWidget* old = m_slideView.data()) {
        old->hide();
        old->deleteLater();
    }
    m_slideView = new SlideViewWidget(m_view);
    m_slideView->setObjectName(QStringLiteral("slideView"));
    m_slideView->slideView().setDisplayMode(SlideDisplayMode::Preview);
    ConstraintHelpers::addConstraintsFittingToSuperview(*m_slideView);
    m_slideView->setGeometry(m_view->rect());
    // A new child widget starts on top of its siblings, so without this the slide would cover the
    // progress bar.
    m_slideView->stackUnder(m_progressView);
    m_slideView->show();
}

void PreviewModeViewController::updateWarningsForSlide(const SlidePtr& slide)
{
    // The strip is removed on each update, so a slide without warnings leaves the pointer null,
    // and one with warnings gets a newly built strip.
    delete m_warningContainer.data();
    const QStringList warnings = slide ? slide->warningsWithAssetProvider(&Services::current().assetCache()) : QStringList();
    if (warnings.isEmpty())
        return;
    addWarningViewIfNeeded();
    m_warningContainer->setWarnings(warnings);
}

void PreviewModeViewController::addWarningViewIfNeeded()
{
    if (m_warningContainer)
        return;
    m_warningContainer = new WarningView(m_view);
    m_warningContainer->setObjectName(QStringLiteral("warningContainer"));
    ConstraintHelpers::addConstraintsAligningLeftAndRightEdges(*m_warningContainer);
    ConstraintHelpers::addConstraintsVerticallyAligningToSuperview(*m_warningContainer);
    ConstraintHelpers::addConstraintForHeight(*m_warningContainer, appStyle().errorViewHeight());
    const int height = int(appStyle().errorViewHeight());
    // Centres the strip by hand: in a view 600 high, a strip 40 high starts at (600 - 40) / 2 =
    // 280.
    m_warningContainer->setGeometry(0, (m_view->height() - height) / 2, m_view->width(), height);
    m_warningContainer->raise();
    m_warningContainer->show();
}

void PreviewModeViewController::updatedSlideAtIndex(std::size_t index)
{
    if (!m_presentationState || index != m_presentationState->selectedSlideIndex())
        return;
    updateForSlide(m_presentationState->selectedSlide(), m_presentationState->buildStep());
}

} // namespace sm

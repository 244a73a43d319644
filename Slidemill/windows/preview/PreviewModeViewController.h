#pragma once
// The slide controller of the slides window's single-slide preview: a live
// slide view showing the whole slide (every build visible), the slide's
// asset-loading bar along the top, and a warning strip across the middle
// while the slide has warnings.
//
// Every slide shown gets a new slide view, so media and layout start afresh;
// the view it replaces is hidden at once and destroyed with its players when
// the event loop next turns (it may be the view whose click changed the
// slide). When the shown slide's
// picture is rendered again (its assets finished loading, an edit changed
// it), the slide is shown anew; other slides leave the preview alone.
//
// Main thread only.

#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "toolkit/ProgressView.h"
#include "toolkit/WarningView.h"
#include "views/SlideViewWidget.h"
#include "windows/presenting/PresentationViewController.h"

#include <QObject>
#include <QPointer>

namespace sm {

class PreviewModeViewController : public QObject, public PresentationViewController {
    Q_OBJECT
public:
    explicit PreviewModeViewController(QObject* parent = nullptr);
    ~PreviewModeViewController() override;

    // PresentationViewController
    void updateForSlide(const SlidePtr& slide, std::uint64_t buildStep) override;
    QWidget* view() override;
    Presentation* presentation() const override { return m_presentation; }
    // Also follows the presentation's new slide pictures.
    void setPresentation(Presentation* presentation) override;
    PresentationState* presentationState() const override { return m_presentationState; }
    void setPresentationState(PresentationState* presentationState) override { m_presentationState = presentationState; }

    // The slide's picture was rendered again.
    void updatedSlideAtIndex(std::size_t index);

    SlideViewWidget* slideView() const { return m_slideView; }
    ProgressView* progressView() const { return m_progressView; }
    // Null while the slide has no warnings.
    WarningView* warningContainer() const { return m_warningContainer; }

private:
    void buildView();
    void addNewSlideView();
    void updateWarningsForSlide(const SlidePtr& slide);
    void addWarningViewIfNeeded();

    QPointer<Presentation> m_presentation;
    QMetaObject::Connection m_thumbnailConnection;
    QPointer<PresentationState> m_presentationState;
    QPointer<QWidget> m_view;
    QPointer<SlideViewWidget> m_slideView;
    QPointer<ProgressView> m_progressView;
    QPointer<WarningView> m_warningContainer;
};

} // namespace sm

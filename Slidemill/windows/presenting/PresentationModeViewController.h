#pragma once
// The slide controller of presentation mode's audience view: one live
// slide view in full-screen presentation mode, showing each slide at its
// build step. The slide view stays for the whole presentation; each slide
// reconfigures it.
//
// Main thread only.

#include "views/SlideViewWidget.h"
#include "windows/presenting/PresentationViewController.h"

#include <QPointer>

namespace sm {

class PresentationModeViewController : public PresentationViewController {
public:
    PresentationModeViewController() = default;
    ~PresentationModeViewController() override;

    // PresentationViewController
    void updateForSlide(const SlidePtr& slide, std::uint64_t buildStep) override;
    QWidget* view() override;
    Presentation* presentation() const override { return m_presentation; }
    void setPresentation(Presentation* presentation) override { m_presentation = presentation; }
    PresentationState* presentationState() const override { return m_presentationState; }
    void setPresentationState(PresentationState* presentationState) override { m_presentationState = presentationState; }

    // Null until the view is made.
    SlideViewWidget* slideView() const { return m_slideView; }
    // What the last update showed.
    const SlidePtr& shownSlide() const { return m_shownSlide; }

private:
    void buildView();
    void addSlideView();

    Presentation* m_presentation = nullptr;
    PresentationState* m_presentationState = nullptr;
    QPointer<QWidget> m_view;
    QPointer<SlideViewWidget> m_slideView;
    SlidePtr m_shownSlide;
};

} // namespace sm

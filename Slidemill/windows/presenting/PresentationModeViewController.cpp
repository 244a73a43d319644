/*
 * Keeps one slide view inside a plain container widget and reconfigures it for each slide. Both
 * widgets are made by view() when there is no container yet. updateForSlide calls view() itself,
 * so a caller may show a slide before asking for the widget.
 */
#include "windows/presenting/PresentationModeViewController.h"

#include "document/Presentation.h"
#include "model/SlideDisplayMode.h"
#include "themes/PresenterNotesStylesheet.h"
#include "toolkit/ViewHelpers.h"
#include "views/SlideViewWidget.h"

namespace sm {

PresentationModeViewController::~PresentationModeViewController()
{
    // A parent widget may have destroyed the view already; the guarded pointer is null then, and
    // deleting null does nothing.
    delete m_view.data();
}

QWidget* PresentationModeViewController::view()
{
    if (!m_view) {
        buildView();
        addSlideView();
    }
    return m_view;
}

void PresentationModeViewController::buildView()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("presentationSlideView"));
    m_view->setGeometry(QRect());
}

void PresentationModeViewController::addSlideView()
{
    m_slideView = new SlideViewWidget(m_view);
    m_slideView->setObjectName(QStringLiteral("slideView"));
    m_slideView->setGeometry(QRect());
    SlideView& slideView = m_slideView->slideView();
    if (m_presentation)
        slideView.setPresentationReferenceSize(m_presentation->referenceSize());
    slideView.setDisplayMode(SlideDisplayMode::Presentation);
    ConstraintHelpers::addConstraintsFittingToSuperview(*m_slideView);
    m_slideView->show();
}

void PresentationModeViewController::updateForSlide(const SlidePtr& slide, std::uint64_t buildStep)
{
    view();
    m_shownSlide = slide;
    // Without a presentation the slide is remembered in m_shownSlide but not drawn.
    if (!m_presentation)
        return;
    SlideView& slideView = m_slideView->slideView();
    // A new aspect ratio reaches the slide view here: the presentation view
    // shows the slide again after its container was rebuilt for it.
    slideView.setPresentationReferenceSize(m_presentation->referenceSize());
    slideView.configureForSlide(slide, *m_presentation, buildStep);
}

} // namespace sm

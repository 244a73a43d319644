#include "rendering/items/SlideElementContainerView.h"

namespace sm {

SlideElementContainerView::SlideElementContainerView(QObject* slideView)
    : SlideElementView(nullptr, slideView)
{
    // A container is never shrunk; layout rules that read its scale see it unshrunk.
    setContentScale(1.0);
}

} // namespace sm

#pragma once
// An item that only holds other items: the slide view's common, background
// and foreground containers. Its children's frames are read with y growing
// upwards from its bottom-left corner, as the slide layout computes them.

#include "rendering/items/SlideElementView.h"

namespace sm {

class SlideElementContainerView : public SlideElementView {
    Q_OBJECT
public:
    explicit SlideElementContainerView(QObject* slideView = nullptr);

    bool isFlipped() const override { return false; }
};

} // namespace sm

#pragma once
// The child widgets that show one item's live content over a slide (a
// playing movie, its play button, the notice that it plays elsewhere).
// The widget that shows the slide makes one set per item that hosts live
// content whenever its items are replaced, and places every set after
// each layout pass; a set removes its widgets when it goes.

#include <memory>

namespace sm {

class SlideElementView;
class SlideView;

class LiveContentWidgets {
public:
    virtual ~LiveContentWidgets() = default;
    // Puts the widgets over the item as the slide view has laid it out,
    // shown only while the item is.
    virtual void place(const SlideView& slideView) = 0;
};

} // namespace sm

#pragma once
// What presentation mode's full-screen windows hand to the slides window
// they came from: the commands none of their views acts on. Esc's cancel
// operation is the one that matters; it ends presenting.

namespace sm {

class PresentationModeWindowDelegate {
public:
    virtual ~PresentationModeWindowDelegate() = default;

    virtual void cancelOperation() = 0;
};

} // namespace sm

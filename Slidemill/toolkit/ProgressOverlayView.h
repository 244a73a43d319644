#pragma once
// A dimming overlay with a white spinning indicator in its centre, faded in
// while something is being prepared and faded out when it is done.

#include "toolkit/BackgroundViews.h"

namespace sm {

class SpinningProgressIndicator;

class ProgressOverlayView : public ViewWithBackgroundColor {
    Q_OBJECT
public:
    static constexpr float fadeDuration = 0.25f;

    explicit ProgressOverlayView(QWidget* parent = nullptr);

    // Shows and starts the indicator and fades the overlay in.
    void showProgress();
    // Fades the overlay out; then hides and stops the indicator.
    void hideProgress();

    SpinningProgressIndicator& progressIndicator() const { return *m_indicator; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    SpinningProgressIndicator* m_indicator;
};

} // namespace sm

#pragma once
// The zoom between a slides window's grid and its single-slide preview: a
// picture of the grid and one of the preview's slide, moved and faded over
// the slide area from the chosen thumbnail to the slide's place (or back).
// While it runs the window refuses another change of state. Without the
// geometry to zoom (no thumbnail in view, no slide shown, no duration) the
// completion runs at once. Main thread only.

#include <QRectF>

#include <chrono>
#include <functional>

class QWidget;

namespace sm {

class PreviewTransition {
public:
    enum class Direction { IntoPreview,
                           OutToGrid };

    // What the zoom moves between; all widgets in the slide area.
    struct Scene {
        QWidget* slideArea = nullptr;
        // The grid's visible part, and how far the grid is scrolled.
        QWidget* gridViewport = nullptr;
        QPointF gridScrollOffset;
        // The preview's slide.
        QWidget* slideContainer = nullptr;
        // The thumbnail, in the grid's content coordinates; empty: none.
        QRectF thumbnail;
    };

    bool isRunning() const { return m_running; }
    // Zero changes at once.
    void setDuration(std::chrono::milliseconds duration) { m_duration = duration; }
    std::chrono::milliseconds duration() const { return m_duration; }

    // Starts the zoom (or runs the completion at once); the completion runs
    // when it ends, and the transition is running until then.
    void run(Direction direction, const Scene& scene, std::function<void()> completion);

private:
    bool m_running = false;
    std::chrono::milliseconds m_duration{250};
};

} // namespace sm

/*
 * Turns a scene of widgets into one zoom played by an overlay, or finishes on the spot when there
 * is nothing to zoom. run() first brings the geometry into slide area coordinates, then grabs both
 * pictures and hands them to the overlay. Both ways end in the same finish step.
 */
#include "windows/slides/PreviewTransition.h"

#include "toolkit/AppStylesheet.h"
#include "windows/preview/PreviewZoomOverlay.h"

#include <QWidget>

#include <optional>

namespace sm {

void PreviewTransition::run(Direction direction, const Scene& scene, std::function<void()> completion)
{
    m_running = true;
    // The flag falls only after the completion returns, so isRunning() is still true inside it.
    auto finish = [this, completion = std::move(completion)] {
        completion();
        m_running = false;
    };
    std::optional<PreviewZoomTransforms> transforms;
    QRectF S;
    QPointF gridOrigin;
    if (scene.slideArea && scene.gridViewport && scene.slideContainer && m_duration.count() > 0) {
        S = QRectF(scene.slideContainer->mapTo(scene.slideArea, QPoint()), QSizeF(scene.slideContainer->size()));
        gridOrigin = scene.gridViewport->mapTo(scene.slideArea, QPoint());
        // From grid content to slide area: a thumbnail at y 500, scrolled by 400 in a viewport at
        // y 30, lands at 500 - 400 + 30 = 130.
        const QRectF c = scene.thumbnail.translated(-scene.gridScrollOffset + gridOrigin);
        transforms = previewZoomTransforms(scene.thumbnail, S, c);
    }
    if (!transforms) {
        finish();
        return;
    }
    const QPixmap gridPicture = scene.gridViewport->grab();
    const QPixmap slidePicture = scene.slideContainer->grab();
    auto* overlay = new PreviewZoomOverlay(*scene.slideArea, gridPicture, gridOrigin, slidePicture, S,
                                           appStyle().windowBackgroundColor());
    overlay->run(direction == Direction::IntoPreview ? PreviewZoomOverlay::Direction::IntoPreview
                                                     : PreviewZoomOverlay::Direction::OutToGrid,
                 *transforms, m_duration, std::move(finish));
}

} // namespace sm

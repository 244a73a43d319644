#pragma once
// The geometry of the zoom between the slides grid and the single-slide
// preview. The zoom factor s is the slide container's width over the
// thumbnail's. P shrinks the preview's slide container onto the thumbnail's
// place: scale by 1/s, then move by (c.x − S.x, c.y − S.y), acting about the
// container's own top-left corner. G enlarges the grid so that the thumbnail
// lands on the slide container: scale by s, then move by (S.x − c.x·s,
// S.y − c.y·s), acting about the slide area's top-left corner.
//
// r is the thumbnail's rectangle in the grid's content, S the slide
// container's frame and c the thumbnail's rectangle, both in the slide
// area's coordinates (top-down, as Qt counts). Without a thumbnail or a
// slide container of some size there is no zoom: the state changes at once.

#include <QRectF>
#include <QTransform>

#include <optional>

namespace sm {

struct PreviewZoomTransforms {
    double zoomFactor = 1;
    // The preview at thumbnail size (P) and the grid zoomed in (G).
    QTransform previewAtThumbnail;
    QTransform gridZoomedIn;
};

std::optional<PreviewZoomTransforms> previewZoomTransforms(const QRectF& r, const QRectF& S, const QRectF& c);

} // namespace sm

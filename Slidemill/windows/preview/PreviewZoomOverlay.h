#pragma once
// The picture of the zoom between the slides grid and the single-slide
// preview. Widgets have no layer transforms, so for the length of the zoom
// this overlay lies over the slide area and paints what the two states
// look like: the grid's picture under its transform, and over it the
// preview (window background and the slide's picture under its own
// transform) fading in or out. It removes itself when done.

#include "windows/preview/PreviewZoomGeometry.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

class QParallelAnimationGroup;

namespace sm {

// A picture at a place, drawn under a transform that acts about an anchor
// point; the transform is the animated property.
class ZoomLayerView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QTransform transform READ transform WRITE setTransform)
public:
    explicit ZoomLayerView(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture, const QPointF& origin, const QPointF& anchor);
    QTransform transform() const { return m_transform; }
    void setTransform(const QTransform& transform);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QPointF m_origin;
    QPointF m_anchor;
    QTransform m_transform;
};

class PreviewZoomOverlay : public QWidget {
    Q_OBJECT
public:
    enum class Direction { IntoPreview,
                           OutToGrid };

    // Covers the parent (the slide area).
    PreviewZoomOverlay(QWidget& slideArea, const QPixmap& grid, const QPointF& gridOrigin, const QPixmap& slide,
                       const QRectF& slideContainerFrame, const QColor& background);

    // Runs the zoom over the duration, easing in and out; then calls the
    // completion and goes.
    void run(Direction direction, const PreviewZoomTransforms& transforms, std::chrono::milliseconds duration,
             std::function<void()> completion);

    ZoomLayerView& gridLayer() const { return *m_gridLayer; }
    ZoomLayerView& slideLayer() const { return *m_slideLayer; }

private:
    ZoomLayerView* m_gridLayer;
    QWidget* m_previewLayer;
    QWidget* m_backgroundLayer;
    ZoomLayerView* m_slideLayer;
    QParallelAnimationGroup* m_group = nullptr;
};

} // namespace sm

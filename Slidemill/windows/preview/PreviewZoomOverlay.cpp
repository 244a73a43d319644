/*
 * Paints and animates the zoom from still pictures, without touching the real widgets beneath. The
 * constructor stacks a grid layer, a plain background and a preview layer that contains the slide
 * picture; run then animates two transforms and two opacities together in one group. When the
 * group finishes, the overlay hides, schedules its own deletion and calls the completion.
 */
#include "windows/preview/PreviewZoomOverlay.h"

#include "toolkit/BackgroundViews.h"
#include "toolkit/ViewHelpers.h"

#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace sm {

ZoomLayerView::ZoomLayerView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZoomLayerView::setPicture(const QPixmap& picture, const QPointF& origin, const QPointF& anchor)
{
    m_picture = picture;
    m_origin = origin;
    m_anchor = anchor;
    update();
}

void ZoomLayerView::setTransform(const QTransform& transform)
{
    m_transform = transform;
    update();
}

void ZoomLayerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moves the anchor to the origin, transforms, and moves it back, so the anchor is the fixed
    // point of a scale. With the anchor at (100, 50) and a scale of 0.25, the point (500, 50)
    // becomes (400, 0), then (100, 0), then (200, 50).
    painter.setTransform(QTransform::fromTranslate(-m_anchor.x(), -m_anchor.y()) * m_transform
                         * QTransform::fromTranslate(m_anchor.x(), m_anchor.y()));
    painter.drawPixmap(m_origin, m_picture);
}

PreviewZoomOverlay::PreviewZoomOverlay(QWidget& slideArea, const QPixmap& grid, const QPointF& gridOrigin, const QPixmap& slide,
                                       const QRectF& slideContainerFrame, const QColor& background)
    : QWidget(&slideArea)
    , m_gridLayer(new ZoomLayerView(this))
    , m_previewLayer(new QWidget(this))
    , m_slideLayer(nullptr)
{
    setObjectName(QStringLiteral("previewZoomOverlay"));
    setGeometry(slideArea.rect());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);

    m_gridLayer->setGeometry(rect());
    // The empty anchor point makes the grid scale about the top-left corner of the slide area,
    // which is what gridZoomedIn expects.
    m_gridLayer->setPicture(grid, gridOrigin, QPointF());
    // The background beside the preview's layer, not inside it: fading
    // widgets nested in fading widgets do not paint.
    auto* backgroundLayer = new ViewWithBackgroundColor(this);
    backgroundLayer->setBackgroundColor(background);
    backgroundLayer->setGeometry(rect());
    m_backgroundLayer = backgroundLayer;
    m_previewLayer->setGeometry(rect());
    // The background was created later and so lies above the preview layer; raising restores the
    // order of grid, background, slide.
    m_previewLayer->raise();
    m_slideLayer = new ZoomLayerView(m_previewLayer);
    m_slideLayer->setGeometry(rect());
    // The slide's own corner serves as both place and anchor, matching the way previewAtThumbnail
    // is worked out.
    m_slideLayer->setPicture(slide, slideContainerFrame.topLeft(), slideContainerFrame.topLeft());
    raise();
    show();
}

void PreviewZoomOverlay::run(Direction direction, const PreviewZoomTransforms& transforms, std::chrono::milliseconds duration,
                             std::function<void()> completion)
{
    // Going in, the fades run from 0 to 1 and the grid from identity to zoomed in; going out, each
    // pair of end values is swapped.
    const bool in = direction == Direction::IntoPreview;
    const QTransform identity;
    m_group = new QParallelAnimationGroup(this);
    const QList<QPropertyAnimation*> animations = {
        AnimationExtras::brk_animationFromTransform(*m_slideLayer, in ? transforms.previewAtThumbnail : identity,
                                                    in ? identity : transforms.previewAtThumbnail),
        AnimationExtras::brk_animationFromAlpha(*m_previewLayer, in ? 0.0 : 1.0, in ? 1.0 : 0.0),
        AnimationExtras::brk_animationFromAlpha(*m_backgroundLayer, in ? 0.0 : 1.0, in ? 1.0 : 0.0),
        AnimationExtras::brk_animationFromTransform(*m_gridLayer, in ? identity : transforms.gridZoomedIn,
                                                    in ? transforms.gridZoomedIn : identity),
    };
    for (QPropertyAnimation* animation : animations) {
        animation->setDuration(int(duration.count()));
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        m_group->addAnimation(animation);
    }
    // Hiding comes first so that the completion finds the slide area uncovered. The deletion is
    // deferred because the group sending this signal is a child of the overlay. If the overlay is
    // destroyed before the end, the completion is not called.
    connect(m_group, &QAbstractAnimation::finished, this, [this, completion = std::move(completion)] {
        hide();
        deleteLater();
        if (completion)
            completion();
    });
    m_group->start();
}

} // namespace sm

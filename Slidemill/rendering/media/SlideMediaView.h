#pragma once
// One picture, GIF, movie or online video in a row of a media group. The
// group gives it its frame and a scale (the slide view's magnification);
// the view's own coordinates are its frame divided by that scale, so that
// it places and draws its content in reference points. Where the content
// lies in those bounds follows from four values fixed at creation: the
// display mode, the fill mode, the alignment and the media scale.
//
// Media views are items of the slide's tree without an element of their
// own; they draw clipped to their frame, so a picture that fills its frame
// is cropped by it.

#include "model/SlideDisplayMode.h"
#include "rendering/items/SlideElementView.h"

#include <QSizeF>

#include <cstdint>

namespace sm {

class SlideMediaView : public SlideElementView {
    Q_OBJECT
public:
    SlideMediaView(SlideDisplayMode displayMode, std::int64_t fillMode, std::uint64_t alignment, double scale);

    SlideDisplayMode displayMode() const { return m_displayMode; }
    std::int64_t fillMode() const { return m_fillMode; }
    std::uint64_t alignment() const { return m_alignment; }
    double mediaScale() const { return m_mediaScale; }

    // The size the content takes at its media scale; zero in the base.
    virtual QSizeF contentSize() const { return {}; }
    // Where the content lies, in whole points, when the bounds are that
    // rectangle: relative to its size, y growing upwards (centred
    // vertically, so the same either way up but for rounding).
    QRectF contentRectForBoundsRect(const QRectF& rect) const;

    // The size of one unit of the view's own coordinates in its parent's.
    QSizeF scale() const { return m_scale; }
    // Nothing when equal to the current scale or when a component is zero,
    // subnormal, infinite or not a number.
    void setScale(QSizeF scale);
    // The frame's size divided by the scale, at the origin.
    QRectF scaledBounds() const;

    // Scales to the view's own coordinates, clips to its bounds and paints
    // the content there.
    void paint(QPainter& painter) const final;
    bool paintsOnlyAbove(double height) const final { return bounds().bottom() <= height; }

protected:
    // Paints in the view's own coordinates (scaledBounds), y growing downwards.
    virtual void paintContent(QPainter& painter) const;
    // Whether the content stays within scaledBounds, so that it need not
    // be clipped there (each clip a PDF page writes out again).
    virtual bool paintsContentWithinBounds() const { return false; }

private:
    SlideDisplayMode m_displayMode;
    std::int64_t m_fillMode;
    std::uint64_t m_alignment;
    double m_mediaScale;
    QSizeF m_scale{1.0, 1.0};
};

// Marks the start of a new row in a media group; it takes no room and
// draws nothing.
class SlideMediaLineBreakView : public SlideMediaView {
    Q_OBJECT
public:
    using SlideMediaView::SlideMediaView;
};

// Stands in for media that cannot be shown: a light grey surface with a
// small picture icon at its natural size in the middle.
class SlideImagePlaceholderView : public SlideMediaView {
    Q_OBJECT
public:
    static constexpr double ContentSide = 50.0;
    // The view of a medium that cannot be shown: fill, centred, scale 1.
    explicit SlideImagePlaceholderView(SlideDisplayMode displayMode);

    // 50 x 50 points, whatever the scale.
    QSizeF contentSize() const override { return {ContentSide, ContentSide}; }

protected:
    bool paintsContentWithinBounds() const override;
    void paintContent(QPainter& painter) const override;
};

} // namespace sm

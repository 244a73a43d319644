#pragma once
// A still picture in a media group, drawn where its fill mode and alignment
// put it, optionally through the theme's image filter.
//
// The picture is drawn from a bitmap made for the pixels it covers on the
// painter's device: the decoded picture scaled down to them and, with a
// filter, filtered at that size. That bitmap is kept and made again only
// when the picture's rectangle, the bounds or the scale change, so a blur
// over a full-size photo runs once, not on every paint; it is also kept in
// a process-wide cache, so the views a slide gets on every save reuse it.

#include "model/SlideDisplayMode.h"
#include "rendering/assets/DecodedPictureCache.h"
#include "rendering/media/SlideMediaView.h"
#include "themes/ImageFilter.h"

#include <QImage>

#include <memory>

namespace sm {

class SlideMediaImageView : public SlideMediaView {
    Q_OBJECT
public:
    SlideMediaImageView(DecodedPicturePtr picture, std::shared_ptr<const ImageFilter> filter, SlideDisplayMode displayMode,
                        std::int64_t fillMode, std::uint64_t alignment, double scale);

    // Null when the file could not be read: the view then draws nothing.
    const DecodedPicturePtr& picture() const { return m_picture; }
    const std::shared_ptr<const ImageFilter>& filter() const { return m_filter; }

    // The picture's size in points times the media scale; zero without one.
    QSizeF contentSize() const override;
    // Where the picture is drawn in the view's own coordinates, y growing
    // downwards.
    QRectF imageRect() const;

    // What the filter is told for a picture of `extent` pixels drawn into
    // imageRect of a view with those bounds: pixels per drawn point (the
    // extent's height over the drawn height) and the part of the picture
    // inside the bounds, in its pixels.
    static FilterGeometry filterGeometry(QSizeF extent, const QRectF& imageRect, const QRectF& bounds);

    // How many times the drawn bitmap was made (not taken from a cache).
    int drawnBitmapCount() const { return m_drawnBitmapCount; }

protected:
    void paintContent(QPainter& painter) const override;

private:
    // The bitmap for the picture drawn at that many device pixels per point.
    const QImage& drawnBitmap(double deviceScale, bool vector) const;

    DecodedPicturePtr m_picture;
    std::shared_ptr<const ImageFilter> m_filter;
    mutable QString m_drawnKey;
    mutable QImage m_drawn;
    mutable int m_drawnBitmapCount = 0;
};

} // namespace sm

#pragma once
// A picture in a line of text drawn with an opacity and moved off the
// baseline: a typeset formula, whose baseline lies above the picture's
// bottom edge. The picture is a bitmap or a vector drawing; a vector
// drawing stays vector on a PDF page and is drawn on screens through a
// cache of bitmaps, one per name and device pixel size.

#include "foundation/ImageExtras.h"
#include "platform/TextAttributes.h"

#include <QImage>

#include <memory>

class QPainter;

namespace sm {

class ImageTextAttachment : public TextAttachment {
public:
    // `baselineOffset`: where the picture's bottom edge sits relative to the
    // baseline, y up (-6 puts it 6 points below the baseline).
    static std::shared_ptr<const ImageTextAttachment> attachmentWithImage(QImage image, double alpha, double baselineOffset = 0.0);
    // A vector drawing shown in a cell of that size. `pixmapName` names the
    // drawing in the screen bitmap cache; drawings of one name must look alike.
    static std::shared_ptr<const ImageTextAttachment> attachmentWithVectorImage(Image image, QSizeF cellSize, double alpha,
                                                                                double baselineOffset, QString pixmapName);
    // An attachment with no picture: a cell of no size that draws nothing.
    static std::shared_ptr<const ImageTextAttachment> emptyAttachment();

    ImageTextAttachment(QImage image, double alpha, double baselineOffset)
        : m_image(std::move(image))
        , m_alpha(alpha)
        , m_baselineOffset(baselineOffset)
    {
    }

    const QImage& image() const { return m_image; }
    const Image& vectorImage() const { return m_vectorImage; }
    const QString& pixmapName() const { return m_pixmapName; }
    double alpha() const { return m_alpha; }
    double baselineOffset() const { return m_baselineOffset; }
    bool hasPicture() const { return !m_image.isNull() || !m_vectorImage.isNull(); }

    // The picture's size (device-independent pixels as points, or the vector
    // drawing's cell); none without a picture.
    QSizeF cellSize() const override;
    QPointF cellBaselineOffset() const override { return {0.0, m_baselineOffset}; }

    // The same picture in a cell `height` points high, proportions kept,
    // its bottom on the baseline.
    std::shared_ptr<const ImageTextAttachment> withCellHeight(double height) const;

    // Draws the picture into the cell at the attachment's opacity: vector
    // drawings as vectors on anything but a raster device, else through the
    // bitmap cache at the device's pixel size.
    void draw(QPainter& painter, const QRectF& cell) const;

private:
    QImage m_image;
    Image m_vectorImage;
    QSizeF m_vectorCellSize;
    QString m_pixmapName;
    double m_alpha;
    double m_baselineOffset;
};

} // namespace sm

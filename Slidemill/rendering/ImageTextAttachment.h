#pragma once
// A picture in a line of text drawn with an opacity and moved off the
// baseline: a typeset formula, whose baseline lies above the picture's
// bottom edge.

#include "platform/TextAttributes.h"

#include <QImage>

#include <memory>

namespace sm {

class ImageTextAttachment : public TextAttachment {
public:
    // `baselineOffset`: where the picture's bottom edge sits relative to the
    // baseline, y up (-6 puts it 6 points below the baseline).
    static std::shared_ptr<const ImageTextAttachment> attachmentWithImage(QImage image, double alpha, double baselineOffset = 0.0);

    ImageTextAttachment(QImage image, double alpha, double baselineOffset)
        : m_image(std::move(image)), m_alpha(alpha), m_baselineOffset(baselineOffset) {}

    const QImage& image() const { return m_image; }
    double alpha() const { return m_alpha; }
    double baselineOffset() const { return m_baselineOffset; }

    // The picture's size (device-independent pixels as points); none without one.
    QSizeF cellSize() const override { return m_image.isNull() ? QSizeF() : m_image.deviceIndependentSize(); }
    QPointF cellBaselineOffset() const override { return {0.0, m_baselineOffset}; }

private:
    QImage m_image;
    double m_alpha;
    double m_baselineOffset;
};

} // namespace sm

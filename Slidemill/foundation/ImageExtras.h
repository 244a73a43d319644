#pragma once
// An image as the interface and the snapshots use it: one size in points
// and one or more representations that draw it (bitmaps at several pixel
// densities, or a one-page PDF drawing that stays vector), plus the
// helpers that pick, encode and tint them.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPicture>
#include <QSizeF>

#include <optional>
#include <vector>

class QPainter;
class QRectF;

namespace sm {

// One way of drawing an image: a bitmap, or a vector drawing kept both as
// PDF data (for export and the clipboard) and as a replayable picture (for
// painting). Its size is in points.
struct ImageRepresentation {
    QImage bitmap;
    QByteArray pdfData;
    QPicture picture;
    QSizeF size;

    bool isBitmap() const { return !bitmap.isNull(); }

    static ImageRepresentation fromBitmap(QImage bitmap, QSizeF pointSize);
};

class Image {
public:
    Image() = default;
    explicit Image(QSizeF size) : m_size(size) {}

    QSizeF size() const { return m_size; }
    void setSize(QSizeF size) { m_size = size; }
    bool isNull() const { return m_representations.empty(); }

    // A template image is a shape whose colour the user of the image picks
    // (tinting clears the flag).
    bool isTemplate() const { return m_template; }
    void setTemplate(bool isTemplate) { m_template = isTemplate; }

    const std::vector<ImageRepresentation>& representations() const { return m_representations; }
    void addRepresentation(ImageRepresentation representation) { m_representations.push_back(std::move(representation)); }

    // Draws the whole image into the target: the vector drawing when there
    // is one, else the smallest bitmap that covers the target's pixels on
    // the painter's device (the largest when none does).
    void draw(QPainter& painter, const QRectF& target) const;

private:
    QSizeF m_size;
    bool m_template = false;
    std::vector<ImageRepresentation> m_representations;
};

namespace ImageExtras {

// The bitmap representation of the greatest width in points (the earlier
// one on equal widths); nothing without a bitmap of positive width.
std::optional<ImageRepresentation> brk_largestBitmapImageRepresentation(const Image& image);

// PNG data of that bitmap, with no text chunks; nothing without one.
std::optional<QByteArray> brk_pngData(const Image& image);

// A copy of the image. With a colour the copy is no longer a template and
// the colour covers exactly the opaque parts of every representation,
// keeping their transparency (vector drawings become bitmaps at twice
// their size, since tinting needs the pixels).
Image brk_imageTintedWithColor(const Image& image, const std::optional<QColor>& color);

} // namespace ImageExtras

} // namespace sm

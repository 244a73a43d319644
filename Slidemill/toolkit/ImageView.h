#pragma once
// Shows an image at its own size in points, centred in the view; never
// scaled. An empty image shows nothing (the parent's background shows).

#include "foundation/ImageExtras.h"

#include <QWidget>

namespace sm {

class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    const Image& image() const { return m_image; }
    void setImage(const Image& image);

    // Where the image is drawn, in the view's coordinates.
    QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image m_image;
};

} // namespace sm

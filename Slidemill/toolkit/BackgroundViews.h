#pragma once
// Views filled with a background colour, and a view that shows an image
// over its whole bounds.

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

class QPropertyAnimation;

namespace sm {

class ViewWithBackgroundColor : public QWidget {
    Q_OBJECT
public:
    explicit ViewWithBackgroundColor(QWidget* parent = nullptr);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    // The view's opacity, 1 by default.
    double alphaValue() const;
    void setAlphaValue(double alpha);
    // Fades the opacity to the alpha over the duration (seconds), then
    // calls the completion. A newer fade replaces one still running; the
    // replaced one's completion is not called.
    void setAlphaValue(double alpha, float duration, std::function<void()> completion = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backgroundColor;
    QPropertyAnimation* m_fade = nullptr;
};

// Shows an image stretched over its bounds. The image is held as a value
// (Qt images share their pixels), so it stays valid however long it is set.
class LayerContentsView : public QWidget {
    Q_OBJECT
public:
    explicit LayerContentsView(QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

} // namespace sm

#pragma once
// An indeterminate spinner: twelve spokes whose brightness runs round while
// it animates. Drawn in one colour (white on the program's dark overlays).

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace sm {

class SpinningProgressIndicator : public QWidget {
    Q_OBJECT
public:
    explicit SpinningProgressIndicator(QWidget* parent = nullptr);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_timer.isActive(); }

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_timer;
    int m_step = 0;
    QColor m_color = Qt::white;
};

} // namespace sm

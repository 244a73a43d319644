#pragma once
// The thin line over the bottom edge of a table row: a rectangle filled
// with one colour, so that screen, pictures and PDF pages draw it alike.

#include "rendering/items/SlideElementView.h"

#include <QColor>

namespace sm {

class SlideElementTableSeparatorView : public SlideElementView {
    Q_OBJECT
public:
    explicit SlideElementTableSeparatorView(QObject* slideView)
        : SlideElementView(nullptr, slideView)
    {
    }

    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

    void paint(QPainter& painter) const override;

private:
    QColor m_color = Qt::transparent;
};

} // namespace sm

/*
 * Draws a ring of spokes and advances its brightest one with each timer tick. A tick moves m_step
 * and requests a repaint; paintEvent derives the picture from m_step, the colour and the widget's
 * size. Stopping leaves m_step alone, so the spokes stay visible and a later start goes on from
 * there.
 */
#include "toolkit/SpinningProgressIndicator.h"

#include <QPainter>

#include <algorithm>

namespace sm {

namespace {
constexpr int spokes = 12;
// One full turn takes 12 steps of 80 ms, 960 ms.
constexpr int stepIntervalMs = 80;
} // namespace

SpinningProgressIndicator::SpinningProgressIndicator(QWidget* parent)
    : QWidget(parent)
{
    m_timer.setInterval(stepIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokes;
        update();
    });
}

void SpinningProgressIndicator::startAnimation() { m_timer.start(); }
void SpinningProgressIndicator::stopAnimation() { m_timer.stop(); }

void SpinningProgressIndicator::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void SpinningProgressIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    const double outer = side / 2.0;
    const double inner = outer * 0.45;
    QPen pen(m_color, std::max(1.5, side / 12.0), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < spokes; ++i) {
        // The spoke at the current step is brightest; those behind it fade.
        const int age = (m_step - i + spokes) % spokes;
        QColor c = m_color;
        // At step 2, spoke 11 has age (2 - 11 + 12) % 12 = 3 and alpha 0.75. At age 11 the result,
        // about 0.08, is raised to 0.15 so that the spoke stays visible.
        c.setAlphaF(std::max(0.15, 1.0 - age / double(spokes)));
        pen.setColor(c);
        painter.setPen(pen);
        painter.save();
        painter.rotate(i * 360.0 / spokes);
        // The outer end is drawn in by half the pen width, so that the round cap stays within the
        // radius.
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + pen.widthF() / 2));
        painter.restore();
    }
}

} // namespace sm

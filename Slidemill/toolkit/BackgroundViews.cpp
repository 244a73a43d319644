/*
 * Paints a solid colour or a stretched image over a widget's bounds, and sets or fades the opacity
 * of the coloured view. Setters store the value and ask for a repaint; the paint handlers read it
 * later. One fade runs at a time, held in m_fade.
 */
#include "toolkit/BackgroundViews.h"

#include "toolkit/ViewHelpers.h"

#include <QPainter>
#include <QPropertyAnimation>

namespace sm {

ViewWithBackgroundColor::ViewWithBackgroundColor(QWidget* parent)
    : QWidget(parent)
{
}

void ViewWithBackgroundColor::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

double ViewWithBackgroundColor::alphaValue() const { return viewAlpha(*this); }

void ViewWithBackgroundColor::setAlphaValue(double alpha)
{
    // A fade left running would overwrite the new opacity on its next step. Stopping it early does
    // not emit finished, so its completion stays uncalled.
    if (m_fade)
        m_fade->stop();
    setViewAlpha(*this, alpha);
}

void ViewWithBackgroundColor::setAlphaValue(double alpha, float duration, std::function<void()> completion)
{
    if (m_fade) {
        m_fade->stop();
        m_fade->deleteLater();
    }
    m_fade = AnimationExtras::brk_animationFromAlpha(*this, alphaValue(), alpha);
    m_fade->setDuration(int(duration * 1000));
    QPropertyAnimation* fade = m_fade;
    // m_fade is cleared before the completion runs, so the completion may start another fade.
    connect(fade, &QAbstractAnimation::finished, this, [this, fade, completion = std::move(completion)] {
        if (m_fade == fade)
            m_fade = nullptr;
        fade->deleteLater();
        if (completion)
            completion();
    });
    fade->start();
}

void ViewWithBackgroundColor::paintEvent(QPaintEvent* event)
{
    // A default-constructed QColor is invalid, so nothing is painted until a colour is set.
    if (m_backgroundColor.isValid())
        QPainter(this).fillRect(rect(), m_backgroundColor);
}

LayerContentsView::LayerContentsView(QWidget* parent)
    : QWidget(parent)
{
}

void LayerContentsView::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void LayerContentsView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), m_image);
}

} // namespace sm

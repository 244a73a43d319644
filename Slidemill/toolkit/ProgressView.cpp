/*
 * Turns progress notifications into the width of a child bar and the opacity of the whole view. A
 * notification from the chosen emitter leads to setFractionCompleted, which cancels what is
 * running, stores the fraction and grows the bar; growth that ends at exactly 1 starts a fade.
 * m_grow and m_fadeOut point to the running animations and are null otherwise, which is how the
 * event handler knows whether it may place the bar itself.
 */
#include "toolkit/ProgressView.h"

#include "toolkit/AppStylesheet.h"
#include "toolkit/ViewHelpers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPropertyAnimation>

#include <cmath>

namespace sm {

ProgressView::ProgressView(QWidget* parent, NotificationCenter* center)
    : QWidget(parent)
    , m_bar(new ViewWithBackgroundColor(this))
{
    NotificationCenter& notifications = center ? *center : NotificationCenter::defaultCenter();
    m_observation = notifications.addObserver(QString::fromLatin1(SlideAssetDownloadProgressNotification), nullptr,
                                              [this](const Notification& n) { updateForProgress(n); });
    m_bar->setBackgroundColor(appStyle().selectionColor());
    m_bar->setGeometry(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setViewAlpha(*this, 0.0);
}

double ProgressView::alphaValue() const { return viewAlpha(*this); }

void ProgressView::updateForProgress(const Notification& notification)
{
    // The null test comes first: without an emitter, a notification posted with a null object
    // would otherwise match.
    if (!m_emitter || notification.object != m_emitter.get())
        return;
    const float progress = notification.userInfo.value(QStringLiteral("progress")).toFloat();
    setFractionCompleted(progress, true);
}

QRect ProgressView::progressBarFrame() const
{
    // A fraction of 0.25 in a view 200 wide gives a bar of 50.
    return QRect(0, 0, int(std::lround(m_fraction * width())), height());
}

void ProgressView::stopAnimations()
{
    // Neither a grow nor a fade of earlier progress may finish over this one.
    for (QPropertyAnimation** animation : {&m_grow, &m_fadeOut}) {
        if (*animation) {
            (*animation)->stop();
            (*animation)->deleteLater();
            *animation = nullptr;
        }
    }
}

void ProgressView::setFractionCompleted(double fraction, bool animated)
{
    stopAnimations();
    m_fraction = fraction;
    // A fade stopped halfway leaves a partial opacity, so the opacity is set afresh each time.
    setViewAlpha(*this, fraction > 0 ? 1.0 : 0.0);
    if (!animated) {
        // The bar is placed later, when the event loop delivers this request to event(); m_grow is
        // already null by then unless new growth has begun.
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        return;
    }
    // With no start value set, Qt starts from the bar's current geometry, so growth continues from
    // where a stopped animation left it.
    m_grow = new QPropertyAnimation(m_bar, "geometry", this);
    m_grow->setDuration(growDurationMs);
    m_grow->setEndValue(progressBarFrame());
    QPropertyAnimation* grow = m_grow;
    connect(grow, &QAbstractAnimation::finished, this, [this, grow] {
        // Cleared so that later resizes place the bar again. The animation is still emitting its
        // signal, hence deleteLater.
        m_grow = nullptr;
        grow->deleteLater();
        if (m_fraction != 1.0)
            return;
        m_fadeOut = AnimationExtras::brk_animationFromAlpha(*this, alphaValue(), 0.0);
        m_fadeOut->setDuration(fadeOutDurationMs);
        QPropertyAnimation* fade = m_fadeOut;
        connect(fade, &QAbstractAnimation::finished, this, [this, fade] {
            if (m_fadeOut == fade)
                m_fadeOut = nullptr;
            fade->deleteLater();
        });
        fade->start();
    });
    grow->start();
}

void ProgressView::updateProgressBarFrame()
{
    // During growth the geometry belongs to the animation; writing it here would make the bar jump
    // to its final width.
    if (!m_grow)
        m_bar->setGeometry(progressBarFrame());
}

bool ProgressView::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
        updateProgressBarFrame();
    return QWidget::event(event);
}

} // namespace sm

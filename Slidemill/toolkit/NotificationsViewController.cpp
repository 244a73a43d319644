/*
 * Opening and closing animate only the height of the outer view, while the bar inside it is
 * filled, shown and hidden. showNotificationItem opens a closed bar directly; with another item up
 * it dismisses that one and passes itself as the completion. Completions and requests made during
 * a closing gather in m_afterClosing, which finishClosing runs in order once the height is 0.
 */
#include "toolkit/NotificationsViewController.h"

#include "toolkit/FlatButton.h"
#include "toolkit/TextField.h"
#include "toolkit/ViewHelpers.h"

#include <QHBoxLayout>
#include <QVariantAnimation>

namespace sm {

NotificationsView::NotificationsView(QWidget* parent)
    : ViewWithBackgroundColor(parent)
    , m_textLabel(new TextField(this))
    , m_button(new NotificationButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 8, 6);
    layout->setSpacing(12);
    // The message's own width is ignored, so a long text cannot widen the window; it gets what the
    // button leaves.
    m_textLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(m_textLabel, 1, Qt::AlignVCenter);
    layout->addWidget(m_button, 0, Qt::AlignVCenter);
}

NotificationsViewController::NotificationsViewController(QWidget* parent)
    : QObject(parent)
    , m_view(new QWidget(parent))
    , m_notificationsView(new NotificationsView(m_view))
{
    m_view->setFixedHeight(0);
    m_view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The bar keeps its full height and is uncovered as the view grows.
    ConstraintHelpers::addConstraintsAligningLeftAndRightEdges(*m_notificationsView);
    ConstraintHelpers::addConstraintsAligningTopEdge(*m_notificationsView);
    ConstraintHelpers::addConstraintForHeight(*m_notificationsView, openHeight);
    m_notificationsView->hide();
}

void NotificationsViewController::showNotificationItem(const NotificationItem& item, bool animated)
{
    if (m_closing) {
        // Also the item that is closing: it is shown again once closed.
        m_afterClosing.push_back([this, item, animated] { showNotificationItem(item, animated); });
        return;
    }
    if (m_currentItem == item)
        return;
    if (m_currentItem) {
        dismissCurrentNotification(animated, [this, item, animated] { showNotificationItem(item, animated); });
        return;
    }

    // An item without a configuration gets default attributes and an invalid background colour.
    const auto configuration = item.configuration.value_or(NotificationsViewControllerConfiguration{});
    m_notificationsView->show();
    m_notificationsView->setBackgroundColor(configuration.backgroundColor);
    m_notificationsView->textLabel().setAttributedStringValue(item.title, configuration.textAttributes);
    NotificationButton& button = m_notificationsView->button();
    button.setText(item.buttonTitle);
    button.setAction(item.action);
    // Lay out at once, so the bar opens with its new content in place.
    m_notificationsView->layout()->activate();
    m_currentItem = item;
    setHeight(openHeight, animated, {});
}

void NotificationsViewController::dismissCurrentNotification(bool animated, std::function<void()> completion)
{
    if (!m_currentItem)
        return;
    if (completion)
        m_afterClosing.push_back(std::move(completion));
    // A second dismissal during a closing adds its completion but starts no second animation.
    if (m_closing)
        return;
    // Set before setHeight, which without animation runs finishClosing before it returns.
    m_closing = true;
    setHeight(0, animated, [this] { finishClosing(); });
}

void NotificationsViewController::finishClosing()
{
    // The state is reset before the waiting calls run; otherwise a waiting showNotificationItem
    // would only queue itself again.
    m_closing = false;
    m_notificationsView->hide();
    m_currentItem.reset();
    // The list is taken out first because the calls may add to it. With B and C waiting, B opens,
    // then C finds B shown, dismisses it and waits for that closing.
    const auto waiting = std::exchange(m_afterClosing, {});
    for (const auto& next : waiting)
        next();
}

void NotificationsViewController::setHeight(int height, bool animated, std::function<void()> done)
{
    // Stopping midway does not emit finished, so the old done is not called. Only an opening can
    // be cut off here, since callers return early during a closing, and an opening has no done.
    if (m_animation)
        m_animation->stop();
    if (!animated) {
        m_view->setFixedHeight(height);
        if (done)
            done();
        return;
    }
    auto* animation = new QVariantAnimation(this);
    // Starting from the present height avoids a jump: a bar dismissed at 20 closes from 20 to 0.
    animation->setStartValue(m_view->height());
    animation->setEndValue(height);
    animation->setDuration(animationDurationMs);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (m_view)
            m_view->setFixedHeight(value.toInt());
    });
    connect(animation, &QAbstractAnimation::finished, this, [done = std::move(done)] {
        if (done)
            done();
    });
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace sm

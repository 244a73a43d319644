#pragma once
// A thin bar at the edge of a window that shows one message at a time: a
// line of text, one button and a background colour. It slides open to 40
// points and closed to 0, optionally animated; showing another message
// first closes the current one.
//
// States: closed (height 0, bar hidden, no item) -> open (height 40, item
// shown) -> closing -> closed. The current item is set when an opening
// starts and cleared when a closing has finished. Whatever is asked while a
// closing runs waits for it, so nothing asked for is lost.

#include "toolkit/BackgroundViews.h"
#include "toolkit/NotificationItem.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace sm {

class NotificationButton;
class TextField;

// The bar itself: the message on the left, the button on the right.
class NotificationsView : public ViewWithBackgroundColor {
    Q_OBJECT
public:
    explicit NotificationsView(QWidget* parent = nullptr);
    TextField& textLabel() const { return *m_textLabel; }
    NotificationButton& button() const { return *m_button; }

private:
    TextField* m_textLabel;
    NotificationButton* m_button;
};

class NotificationsViewController : public QObject {
    Q_OBJECT
public:
    static constexpr int openHeight = 40;
    // How long the bar takes to open or close.
    static constexpr int animationDurationMs = 250;

    // Makes the controller's view (height 0, the bar hidden) under the parent.
    explicit NotificationsViewController(QWidget* parent = nullptr);

    // The view to place in a window; its height is the bar's.
    QWidget& view() const { return *m_view; }
    NotificationsView& notificationsView() const { return *m_notificationsView; }
    const std::optional<NotificationItem>& currentItem() const { return m_currentItem; }
    bool isClosing() const { return m_closing; }

    // Nothing for the item already shown; another shown item is closed
    // first (with the same animation flag) and the item shown afterwards.
    void showNotificationItem(const NotificationItem& item, bool animated);
    // Closes the bar, then calls the completion. Nothing, and no call, when
    // no item is shown.
    void dismissCurrentNotification(bool animated, std::function<void()> completion = {});

private:
    void setHeight(int height, bool animated, std::function<void()> done);
    void finishClosing();

    QPointer<QWidget> m_view;
    NotificationsView* m_notificationsView;
    std::optional<NotificationItem> m_currentItem;
    bool m_closing = false;
    std::vector<std::function<void()>> m_afterClosing;
    QPointer<QVariantAnimation> m_animation;
};

} // namespace sm

#pragma once
// What the notification bar shows: a message, a button title, the button's
// action (a method name on the button's target) and the look.

#include "toolkit/AppStylesheet.h"

#include "SlidemillLib/Hash.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <optional>

namespace sm {

struct NotificationsViewControllerConfiguration {
    // For the message and for the button's title.
    AppTextAttributes textAttributes;
    QColor backgroundColor;

    // White medium text on the warning orange: a folder permission is missing.
    static NotificationsViewControllerConfiguration missingPermissionsConfiguration();

    bool operator==(const NotificationsViewControllerConfiguration&) const = default;
    Hash hash() const { return hashMembers(textAttributes, backgroundColor); }
};

struct NotificationItem {
    QString title;
    QString buttonTitle;
    QByteArray action;
    std::optional<NotificationsViewControllerConfiguration> configuration;

    bool operator==(const NotificationItem&) const = default;
    Hash hash() const { return hashMembers(title, buttonTitle, QString::fromLatin1(action), configuration); }
};

} // namespace sm

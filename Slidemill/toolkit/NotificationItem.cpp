/*
 * Pairs the stylesheet's sandbox text attributes with its warning colour, read afresh on each
 * call.
 */
#include "toolkit/NotificationItem.h"

namespace sm {

NotificationsViewControllerConfiguration NotificationsViewControllerConfiguration::missingPermissionsConfiguration()
{
    return {appStyle().sandboxNotificationAttributes(), appStyle().notificationWarningColor()};
}

} // namespace sm

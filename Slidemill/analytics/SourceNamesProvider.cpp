/*
 * Sorts the sender of a command by its class into a short source name, with "unknown" wherever no
 * name can be found.
 */
#include "analytics/SourceNamesProvider.h"

#include "analytics/AnalyticsSource.h"

#include <QObject>

namespace sm {

QString SourceNamesProvider::sourceNameForSender(const QObject* sender) const
{
    if (!sender)
        return QStringLiteral("unknown");
    // By class name: this layer does not link the widget classes.
    if (sender->inherits("QAction"))
        return QStringLiteral("menu");
    if (sender->inherits("QAbstractButton"))
        return QStringLiteral("toolbar");
    // Tried last, so a button or action that also implements AnalyticsSource keeps "toolbar" or
    // "menu" and its own name is not asked for.
    if (const auto* source = dynamic_cast<const AnalyticsSource*>(sender))
        return sourceNameForSender(*source);
    return QStringLiteral("unknown");
}

QString SourceNamesProvider::sourceNameForSender(const AnalyticsSource& sender) const
{
    const QString name = sender.analyticsSourceName();
    return name.isEmpty() ? QStringLiteral("unknown") : name;
}

} // namespace sm

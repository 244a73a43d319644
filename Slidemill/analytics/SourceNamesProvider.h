#pragma once
// Where a command came from, as usage events name it: "menu" for an action
// (a menu item), "toolbar" for a button (a toolbar sends the button that
// shows the shared action), a controller's own name, else "unknown".

#include <QString>

class QObject;

namespace sm {

class AnalyticsSource;

class SourceNamesProvider {
public:
    // Subclasses count as their base; nothing gives "unknown".
    QString sourceNameForSender(const QObject* sender) const;
    QString sourceNameForSender(const AnalyticsSource& sender) const;
};

} // namespace sm

#pragma once
// The client of the outside analytics service as its service sees it: it
// takes one event for a collection, or says why it will not.

#include <QString>
#include <QVariantMap>

#include <optional>

namespace sm {

class AnalyticsEventPorter {
public:
    virtual ~AnalyticsEventPorter() = default;
    // Nothing when the event was taken; else the reason it was refused.
    // Called from any thread.
    virtual std::optional<QString> addEvent(const QString& collection, const QVariantMap& event) = 0;
};

} // namespace sm

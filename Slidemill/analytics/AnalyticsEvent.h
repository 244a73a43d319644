#pragma once
// One usage event: a name within a collection, with optional properties.
// Property values are strings, numbers, booleans or maps and lists of these,
// so that an event can be stored in the settings and written as JSON.

#include "SlidemillLib/Hash.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace sm {

class AnalyticsEvent {
public:
    AnalyticsEvent(QString name, QString collection, std::optional<QVariantMap> properties = std::nullopt)
        : m_name(std::move(name)), m_collection(std::move(collection)), m_properties(std::move(properties))
    {
    }

    const QString& name() const { return m_name; }
    const QString& collection() const { return m_collection; }
    // Nothing when the event has no properties (not the same as an empty map
    // for the outside service; the collector stores both as {}).
    const std::optional<QVariantMap>& properties() const { return m_properties; }

    bool operator==(const AnalyticsEvent& other) const = default;
    Hash hash() const;

private:
    QString m_name;
    QString m_collection;
    std::optional<QVariantMap> m_properties;
};

} // namespace sm

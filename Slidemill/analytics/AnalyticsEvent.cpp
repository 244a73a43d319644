#include "analytics/AnalyticsEvent.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace sm {

Hash AnalyticsEvent::hash() const
{
    Hash h = 0;
    h = combineHash(h, hashValue(m_name));
    h = combineHash(h, hashValue(m_collection));
    // The compact JSON of a map lists its keys in order: a stable text.
    h = combineHash(h, m_properties ? hashValue(QJsonDocument(QJsonObject::fromVariantMap(*m_properties))
                                                    .toJson(QJsonDocument::Compact))
                                    : Hash(0));
    return h;
}

} // namespace sm

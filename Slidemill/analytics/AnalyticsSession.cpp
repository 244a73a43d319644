/*
 * Each session draws a random UUID, so equal start dates still give different identifiers.
 */
#include "analytics/AnalyticsSession.h"

#include <QUuid>

namespace sm {

AnalyticsSession::AnalyticsSession(QDateTime startDate)
    : m_identifier(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
    , m_startDate(std::move(startDate))
{
}

} // namespace sm

/*
 * Takes the UTC clock once and copies that moment, relying on the start date being declared first.
 */
#include "document/PresentationStateTimer.h"

namespace sm {

PresentationStateTimer::PresentationStateTimer(QObject* presentationState)
    : m_presentationState(presentationState)
    , m_presentationStartDate(QDateTime::currentDateTimeUtc())
    , m_currentSlideStartDate(m_presentationStartDate)
{
}

} // namespace sm

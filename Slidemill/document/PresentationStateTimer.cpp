#include "document/PresentationStateTimer.h"

#include "document/PresentationState.h"

namespace sm {

PresentationStateTimer::PresentationStateTimer(PresentationState* presentationState)
    : m_presentationState(presentationState)
    , m_presentationStartDate(QDateTime::currentDateTimeUtc())
    , m_currentSlideStartDate(m_presentationStartDate)
{
}

PresentationState* PresentationStateTimer::presentationState() const
{
    return static_cast<PresentationState*>(m_presentationState.data());
}

} // namespace sm

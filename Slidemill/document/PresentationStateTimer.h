#pragma once
// When a presentation or rehearsal started, for the usage report of its
// duration. Made when presenting starts and dropped when it ends.

#include <QDateTime>
#include <QPointer>

namespace sm {

class PresentationState;

class PresentationStateTimer {
public:
    // Both dates are now.
    explicit PresentationStateTimer(PresentationState* presentationState);

    // Held weakly: null once the state is gone.
    PresentationState* presentationState() const;
    const QDateTime& presentationStartDate() const { return m_presentationStartDate; }
    // The same moment as the start; it is not moved on with the slides.
    const QDateTime& currentSlideStartDate() const { return m_currentSlideStartDate; }

private:
    QPointer<QObject> m_presentationState;
    QDateTime m_presentationStartDate;
    QDateTime m_currentSlideStartDate;
};

} // namespace sm

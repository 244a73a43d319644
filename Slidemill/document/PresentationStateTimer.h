#pragma once
// When a presentation or rehearsal started, for the usage report of its
// duration. Made when presenting starts and dropped when it ends.

#include <QDateTime>
#include <QObject>
#include <QPointer>

namespace sm {

class PresentationStateTimer {
public:
    // Both dates are now. The state is the PresentationState that owns the
    // timer, known only as an object here so that the state's header can
    // hold the timer.
    explicit PresentationStateTimer(QObject* presentationState);

    // Held weakly: null once the state is gone.
    QObject* presentationState() const { return m_presentationState.data(); }
    const QDateTime& presentationStartDate() const { return m_presentationStartDate; }
    // The same moment as the start; it is not moved on with the slides.
    const QDateTime& currentSlideStartDate() const { return m_currentSlideStartDate; }

private:
    QPointer<QObject> m_presentationState;
    QDateTime m_presentationStartDate;
    QDateTime m_currentSlideStartDate;
};

} // namespace sm

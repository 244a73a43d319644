#pragma once
// One run of the program as the analytics see it: an identifier (a new
// upper-case UUID, 36 characters) and the time it began.

#include <QDateTime>
#include <QString>

namespace sm {

class AnalyticsSession {
public:
    explicit AnalyticsSession(QDateTime startDate);

    const QString& identifier() const { return m_identifier; }
    const QDateTime& startDate() const { return m_startDate; }

private:
    QString m_identifier;
    QDateTime m_startDate;
};

} // namespace sm

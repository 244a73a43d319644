/*
 * Both log entry points lead to one private step, which drops all but error lines and passes the
 * scrubbed message, file name and line to the analytics hub.
 */
#include "analytics/KeenLogwrightLogger.h"

#include "analytics/Analytics.h"
#include "analytics/ErrorMessageScrubber.h"

#include <QFileInfo>

namespace sm {

KeenLogwrightLogger::KeenLogwrightLogger(Analytics& analytics)
    : m_analytics(analytics)
{
}

// No source place is known here: the empty path yields an empty file name, and the line is 0.
void KeenLogwrightLogger::log(LogLevel level, const QString& message) { report(level, message, "", 0); }

void KeenLogwrightLogger::logAt(LogLevel level, const QString& message, const SourceLocation& where)
{
    report(level, message, where.file_name(), where.line());
}

void KeenLogwrightLogger::report(LogLevel level, const QString& message, const char* file, quint64 line)
{
    if (level != LogLevel::Error)
        return;
    // The base name only: the full path would name the build machine's folders.
    const QString fileName = QFileInfo(QString::fromUtf8(file)).fileName();
    m_analytics.logGenericError(ErrorMessageScrubber::scrubbed(message), fileName, line);
}

} // namespace sm

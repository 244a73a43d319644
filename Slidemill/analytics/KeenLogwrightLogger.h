#pragma once
// The logger that turns every error-level log line into a "generic" event of
// the "Error" collection: the message scrubbed of paths and URLs, the base
// name of the source file that wrote it and its line. Other levels are
// ignored; the analytics code itself writes only debug lines and warnings,
// so an error event never causes another.

#include "platform/Log.h"

namespace sm {

class Analytics;

class KeenLogwrightLogger : public Logger {
public:
    // The hub must outlive the logger's registration with the log.
    explicit KeenLogwrightLogger(Analytics& analytics);

    void log(LogLevel level, const QString& message) override;
    void logAt(LogLevel level, const QString& message, const SourceLocation& where) override;

private:
    void report(LogLevel level, const QString& message, const char* file, quint64 line);

    Analytics& m_analytics;
};

} // namespace sm

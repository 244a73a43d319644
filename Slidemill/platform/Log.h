#pragma once
// Levelled logging with pluggable loggers. Nothing is printed until a logger
// is added (the program adds a console logger when its configuration asks).
// Messages are delivered synchronously, from any thread, together with the
// source file and line of the code that wrote them.

#include <QString>

#include "platform/SourceLocation.h"
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace sm {

enum class LogLevel { Error = 0,
                      Warning = 1,
                      Info = 2,
                      Debug = 3 };

QString logLevelName(LogLevel level);

class Logger {
public:
    virtual ~Logger() = default;
    virtual void log(LogLevel level, const QString& message) = 0;
    // With the writer's location; loggers that do not need it see log().
    virtual void logAt(LogLevel level, const QString& message, const SourceLocation& where)
    {
        log(level, message);
    }
};

// Writes "LEVEL: message" lines to standard error, up to a maximum level.
class ConsoleLogger : public Logger {
public:
    explicit ConsoleLogger(LogLevel maximum = LogLevel::Debug)
        : m_maximum(maximum)
    {
    }
    void log(LogLevel level, const QString& message) override;

private:
    LogLevel m_maximum;
};

// Calls a function for each message (tests, analytics).
class FunctionLogger : public Logger {
public:
    explicit FunctionLogger(std::function<void(LogLevel, const QString&)> f)
        : m_f(std::move(f))
    {
    }
    void log(LogLevel level, const QString& message) override { m_f(level, message); }

private:
    std::function<void(LogLevel, const QString&)> m_f;
};

class Log {
public:
    // The process-wide log.
    static Log& shared();

    void addLogger(std::shared_ptr<Logger> logger);
    void removeLogger(const std::shared_ptr<Logger>& logger);
    void log(LogLevel level, const QString& message,
             const SourceLocation& where = SourceLocation::current());

private:
    std::mutex m_mutex;
    std::vector<std::shared_ptr<Logger>> m_loggers;
};

// The default argument records the caller's file and line.
inline void logError(const QString& message, const SourceLocation& where = SourceLocation::current())
{
    Log::shared().log(LogLevel::Error, message, where);
}
inline void logWarning(const QString& message, const SourceLocation& where = SourceLocation::current())
{
    Log::shared().log(LogLevel::Warning, message, where);
}
inline void logInfo(const QString& message, const SourceLocation& where = SourceLocation::current())
{
    Log::shared().log(LogLevel::Info, message, where);
}
inline void logDebug(const QString& message, const SourceLocation& where = SourceLocation::current())
{
    Log::shared().log(LogLevel::Debug, message, where);
}

// The plain system log, without a level (what foundation helpers write to).
void systemLog(const QString& message);

} // namespace sm

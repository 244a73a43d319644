/*
 * Passes each message to the registered loggers on the calling thread, and gives the console
 * logger its line format. The logger list is shared between threads, so a mutex guards its changes
 * and the copy that delivery works from.
 */
#include "platform/Log.h"

#include <QDebug>

#include <algorithm>
#include <cstdio>

namespace sm {

QString logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Error: return QStringLiteral("ERROR");
    case LogLevel::Warning: return QStringLiteral("WARNING");
    case LogLevel::Info: return QStringLiteral("INFO");
    case LogLevel::Debug: return QStringLiteral("DEBUG");
    }
    return QString();
}

void ConsoleLogger::log(LogLevel level, const QString& message)
{
    // Higher numbers mean more detail: a maximum of Warning (1) lets Error (0) and Warning through
    // and drops Info (2) and Debug (3).
    if (int(level) > int(m_maximum))
        return;
    const QByteArray line = (logLevelName(level) + QStringLiteral(": ") + message + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

Log& Log::shared()
{
    static Log log;
    return log;
}

void Log::addLogger(std::shared_ptr<Logger> logger)
{
    std::lock_guard lock(m_mutex);
    m_loggers.push_back(std::move(logger));
}

void Log::removeLogger(const std::shared_ptr<Logger>& logger)
{
    std::lock_guard lock(m_mutex);
    m_loggers.erase(std::remove(m_loggers.begin(), m_loggers.end(), logger), m_loggers.end());
}

void Log::log(LogLevel level, const QString& message, const SourceLocation& where)
{
    std::vector<std::shared_ptr<Logger>> loggers;
    {
        std::lock_guard lock(m_mutex);
        // The copied pointers keep a logger alive until this delivery ends, even if it is removed
        // meanwhile; it may then still get this message.
        loggers = m_loggers;
    }
    // Outside the lock, so a logger may itself log or add loggers.
    for (const auto& logger : loggers)
        logger->logAt(level, message, where);
}

void systemLog(const QString& message)
{
    qInfo().noquote() << message;
}

} // namespace sm

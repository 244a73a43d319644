#pragma once
// Helpers of the asset tests: waiting for the event loop with a bound, and
// catching the log lines written meanwhile.

#include "common/EventLoop.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>

namespace sm::test {

// Log lines may come from worker threads.
class CapturedLog {
public:
    CapturedLog()
    {
        m_logger = std::make_shared<FunctionLogger>([state = m_state](LogLevel, const QString& message) {
            std::lock_guard lock(state->mutex);
            state->lines.append(message);
        });
        Log::shared().addLogger(m_logger);
    }
    ~CapturedLog() { Log::shared().removeLogger(m_logger); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    QStringList lines() const
    {
        std::lock_guard lock(m_state->mutex);
        return m_state->lines;
    }
    bool contains(const QString& text) const
    {
        const QStringList all = lines();
        return std::any_of(all.begin(), all.end(), [&](const QString& line) { return line.contains(text); });
    }

private:
    struct State {
        std::mutex mutex;
        QStringList lines;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::shared_ptr<Logger> m_logger;
};

} // namespace sm::test

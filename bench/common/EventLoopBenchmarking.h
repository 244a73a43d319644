#pragma once
// What the benchmarks of windows and documents share: writing a talk,
// turning the event loop until something has happened, and reporting
// the median of times measured by hand.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QString>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace sm::bench {

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

inline void writeFile(const QString& path, const QString& text) { writeFile(path, text.toUtf8()); }

// Runs the event loop, sleeping between events (a busy loop would take the
// processor from reading and rendering threads), until the condition holds;
// false when it still does not after the time.
inline bool runUntil(const std::function<bool()>& condition, int milliseconds = 20000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The median and the largest of the times, as counters of the run.
inline void reportMedian(benchmark::State& state, std::vector<double>& milliseconds)
{
    if (milliseconds.empty())
        return;
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["max_ms"] = milliseconds.back();
}

} // namespace sm::bench

#pragma once
// The memory of this process as the kernel counts it, for benchmarks that
// report it: one field of /proc/self/status (VmRSS now, VmHWM at peak).

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace sm::bench {

// The field ("VmRSS", "VmHWM", ...) in megabytes; none when unknown.
inline std::optional<double> processStatusMegabytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray prefix = field + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith(prefix))
            continue;
        // "VmRSS:     12345 kB"
        bool ok = false;
        const double kilobytes = line.mid(prefix.size()).trimmed().split(' ').first().toDouble(&ok);
        return ok ? std::optional<double>(kilobytes / 1024.0) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace sm::bench

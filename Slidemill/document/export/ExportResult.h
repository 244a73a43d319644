#pragma once
// How an export or one of its steps ended: written, stopped on request, or
// failed at a named place (a path) for a reason a person can read. Warnings
// are things the export left out on purpose and wants said.

#include <QString>
#include <QStringList>

namespace sm {

struct ExportResult {
    enum class Status { Written,
                        Cancelled,
                        Failed };

    Status status = Status::Written;
    QString path;   // where it failed
    QString reason; // why
    QStringList warnings;

    static ExportResult written() { return {}; }
    static ExportResult cancelled() { return {Status::Cancelled, {}, {}, {}}; }
    static ExportResult failed(QString path, QString reason) { return {Status::Failed, std::move(path), std::move(reason), {}}; }

    bool ok() const { return status == Status::Written; }
    // "cannot write /tmp/talk.pdf: No space left on device"
    QString message() const { return path.isEmpty() ? reason : QStringLiteral("%1: %2").arg(path, reason); }

    friend bool operator==(const ExportResult&, const ExportResult&) = default;
};

} // namespace sm

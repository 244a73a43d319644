#include "foundation/RegularFile.h"

#include "foundation/SystemErrors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sm {

namespace {

bool refuse(QString* problem, const QString& reason)
{
    if (problem)
        *problem = reason;
    return false;
}

} // namespace

QString largerThanText(qint64 bytes)
{
    constexpr qint64 kibibyte = 1024;
    constexpr qint64 mebibyte = kibibyte * 1024;
    if (bytes >= mebibyte && bytes % mebibyte == 0)
        return QStringLiteral("larger than %1 MiB").arg(bytes / mebibyte);
    if (bytes >= kibibyte && bytes % kibibyte == 0)
        return QStringLiteral("larger than %1 KiB").arg(bytes / kibibyte);
    return QStringLiteral("larger than %1 bytes").arg(bytes);
}

bool openRegularFile(QFile& file, const QString& path, qint64 maximumSize, QString* problem)
{
    if (path.isEmpty())
        return refuse(problem, systemErrorText(ENOENT));
    // Without blocking: a FIFO's open would otherwise wait for a writer.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return refuse(problem, systemErrorText(errno));
    struct stat status { };
    QString reason;
    if (::fstat(descriptor, &status) != 0)
        reason = systemErrorText(errno);
    else if (!S_ISREG(status.st_mode))
        reason = QStringLiteral("not a regular file");
    else if (status.st_size > maximumSize)
        reason = largerThanText(maximumSize);
    // A regular file reads the same either way; reads may then wait on a
    // slow disk as any read does.
    else if (const int flags = ::fcntl(descriptor, F_GETFL); flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
        reason = systemErrorText(errno);
    if (!reason.isEmpty()) {
        ::close(descriptor);
        return refuse(problem, reason);
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return refuse(problem, file.errorString());
    }
    return true;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maximumSize, QString* problem)
{
    QFile file;
    if (!openRegularFile(file, path, maximumSize, problem))
        return std::nullopt;
    // The size it had when opened, then whatever it grew by, up to one byte
    // beyond the limit: a file that grew past it is refused too.
    QByteArray bytes = file.read(std::min(file.size(), maximumSize) + 1);
    while (bytes.size() <= maximumSize && file.error() == QFileDevice::NoError) {
        const QByteArray more = file.read(std::min<qint64>(maximumSize + 1 - bytes.size(), 1024 * 1024));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    if (file.error() != QFileDevice::NoError) {
        refuse(problem, file.errorString());
        return std::nullopt;
    }
    if (bytes.size() > maximumSize) {
        refuse(problem, largerThanText(maximumSize));
        return std::nullopt;
    }
    return bytes;
}

} // namespace sm

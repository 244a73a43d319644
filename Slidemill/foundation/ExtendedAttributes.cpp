/*
 * Wraps the Linux xattr calls in Qt types, turning paths into the file system's encoding and names
 * into UTF-8. Values of unknown length are fetched in two steps, first asking for the size and
 * then filling a buffer of that size. Failures come back as return values, and read alone can also
 * pass on the reason as text.
 */
#include "foundation/ExtendedAttributes.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

namespace sm::ExtendedAttributes {

namespace {
// The text of strerror can vary with the locale, so absence has a fixed text of its own that
// isAbsentError can compare whole.
const QString kAbsent = QStringLiteral("No data available");

QString reason(int error)
{
    // ENODATA is the one absence code; keep its text stable for isAbsentError().
    return error == ENODATA ? kAbsent : QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

std::optional<QByteArray> read(const QString& path, const QString& name, QString* error)
{
    const QByteArray p = QFile::encodeName(path);
    const QByteArray n = name.toUtf8();
    // The size can change between the two calls: try again a few times.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::getxattr(p.constData(), n.constData(), nullptr, 0);
        if (size < 0)
            break;
        QByteArray value(qsizetype(size), Qt::Uninitialized);
        const ssize_t got = ::getxattr(p.constData(), n.constData(), value.data(), size_t(size));
        if (got >= 0) {
            // The value may have shrunk since the size was asked for; the cut drops the bytes that
            // were never filled. An empty attribute is a success and gives an empty array.
            value.truncate(qsizetype(got));
            return value;
        }
        // ERANGE means that the value outgrew the buffer, so a new size is worth asking for. Other
        // errors would just repeat.
        if (errno != ERANGE)
            break;
    }
    if (error)
        *error = reason(errno);
    return std::nullopt;
}

bool isAbsentError(const QString& error) { return error == kAbsent; }

std::optional<QString> readText(const QString& path, const QString& name)
{
    if (auto bytes = read(path, name))
        return QString::fromUtf8(*bytes);
    return std::nullopt;
}

bool write(const QString& path, const QString& name, const QByteArray& value)
{
    // Flags of 0 let the call create the attribute or replace it.
    return ::setxattr(QFile::encodeName(path).constData(), name.toUtf8().constData(), value.constData(),
                      size_t(value.size()), 0) == 0;
}

bool writeText(const QString& path, const QString& name, const QString& value)
{
    return write(path, name, value.toUtf8());
}

bool remove(const QString& path, const QString& name)
{
    return ::removexattr(QFile::encodeName(path).constData(), name.toUtf8().constData()) == 0;
}

QStringList list(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    const ssize_t size = ::listxattr(p.constData(), nullptr, 0);
    if (size <= 0)
        return {};
    QByteArray names(qsizetype(size), Qt::Uninitialized);
    const ssize_t got = ::listxattr(p.constData(), names.data(), size_t(size));
    if (got <= 0)
        return {};
    QStringList result;
    // Names arrive with a NUL after each, so "user.a\0user.b\0" splits into three pieces, the last
    // one empty and dropped.
    for (const QByteArray& n : names.left(qsizetype(got)).split('\0'))
        if (!n.isEmpty())
            result << QString::fromUtf8(n);
    return result;
}

} // namespace sm::ExtendedAttributes

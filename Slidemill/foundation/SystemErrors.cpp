/*
 * Turns error numbers into message text, keeps an oversized write from ending the process, and
 * compares files by identity rather than by path.
 */
#include "foundation/SystemErrors.h"

#include <QFile>

#include <csignal>
#include <cstring>
#include <sys/stat.h>

namespace sm {

QString errorClause(QString text)
{
    // "EOF …" and other words in capitals stay as they are.
    if (text.size() >= 2 && text.front().isUpper() && !text.at(1).isUpper())
        text.front() = text.front().toLower();
    return text;
}

QString systemErrorText(int error)
{
    char buffer[256];
    // The returned pointer is read, not buffer itself, because the GNU strerror_r may return a
    // fixed string and leave buffer untouched.
    return errorClause(QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer)));
}

void reportFileSizeLimitAsWriteErrors()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

bool isSameFile(const QString& first, const QString& second)
{
    struct stat a { };
    struct stat b { };
    if (first.isEmpty() || second.isEmpty() || ::stat(QFile::encodeName(first).constData(), &a) != 0
        || ::stat(QFile::encodeName(second).constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace sm

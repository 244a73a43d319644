/*
 * Contents travel from device() through a 64 KB buffer into a hidden file, which commit() moves
 * into place. The order is open(), writes, then commit(), which flushes, syncs if asked, closes
 * and renames. The device keeps the first write error, and after it further writes and flushes
 * fail at once, so a caller may write a whole document and check only at commit(). discard() is
 * the common way out: failures in open() and commit(), a new open() and the destructor all go
 * through it.
 */
#include "foundation/OutputFile.h"

#include "foundation/SystemErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace sm {

namespace {

QString randomSuffix()
{
    // The size less one leaves out the string's closing zero byte; bounded() itself excludes its
    // upper limit.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 8; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return suffix;
}

constexpr qsizetype bufferSize = 64 * 1024;

} // namespace

// Writes to the descriptor through a buffer of its own and keeps the system's
// reason for the first write that failed.
class OutputFile::Device : public QIODevice {
public:
    // Takes over the descriptor. The destructor closes it but does not write what is still
    // buffered, which is what discard() wants; contents to be kept need flushBuffer() or
    // closeDescriptor() first.
    explicit Device(int descriptor)
        : m_descriptor(descriptor)
        , m_buffer(std::make_unique<char[]>(std::size_t(bufferSize)))
    {
    }
    ~Device() override
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }

    int descriptor() const { return m_descriptor; }
    const QString& failure() const { return m_failure; }

    bool flushBuffer()
    {
        if (!writeAll(m_buffer.get(), m_buffered))
            return false;
        m_buffered = 0;
        return true;
    }

    bool closeDescriptor()
    {
        const bool flushed = flushBuffer();
        QIODevice::close();
        const int descriptor = m_descriptor;
        // Cleared before closing so the destructor cannot close the same number again, when it may
        // already belong to another file. An error from closing is recorded only if the flush went
        // well, so the earlier reason survives.
        m_descriptor = -1;
        if (::close(descriptor) != 0 && flushed) {
            m_failure = systemErrorText(errno);
            return false;
        }
        return flushed;
    }

    bool isSequential() const override { return false; }
    bool seek(qint64 position) override
    {
        // Buffered bytes belong at the old position, so they must go out before the descriptor
        // moves.
        if (!flushBuffer() || ::lseek(m_descriptor, off_t(position), SEEK_SET) < 0)
            return false;
        return QIODevice::seek(position);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (!m_failure.isEmpty())
            return -1;
        // With 60000 bytes waiting, a piece of 10000 would pass 65536, so the buffer is emptied
        // first and the piece starts it anew. A piece of 65536 or more exceeds the limit as soon
        // as one byte is waiting, so the direct write below never overtakes earlier data.
        if (m_buffered + length > bufferSize && !flushBuffer())
            return -1;
        // Large pieces go straight to the file.
        if (length >= bufferSize)
            return writeAll(data, length) ? length : -1;
        // Qt's writers hand over many small pieces: copied, no more.
        std::memcpy(m_buffer.get() + m_buffered, data, std::size_t(length));
        m_buffered += length;
        return length;
    }

private:
    bool writeAll(const char* data, qint64 size)
    {
        if (!m_failure.isEmpty())
            return false;
        qint64 done = 0;
        // The system may take only part of the data: after 4096 of 10000 bytes the next round
        // offers the other 5904. An interrupted call is repeated. A count of zero sets no errno
        // and would loop for ever, so it is treated as a full disk.
        while (done < size) {
            const ssize_t count = ::write(m_descriptor, data + done, std::size_t(size - done));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                m_failure = systemErrorText(count < 0 ? errno : ENOSPC);
                setErrorString(m_failure);
                return false;
            }
            done += count;
        }
        return true;
    }

    int m_descriptor;
    std::unique_ptr<char[]> m_buffer;
    qint64 m_buffered = 0;
    QString m_failure;
};

OutputFile::OutputFile(QString destination)
    : m_destination(QFileInfo(destination).absoluteFilePath())
{
}

OutputFile::~OutputFile() { discard(); }

QIODevice& OutputFile::device()
{
    Q_ASSERT(m_device);
    return *m_device;
}

QString OutputFile::errorString() const
{
    if (!m_error.isEmpty() || !m_device)
        return m_error;
    return m_device->failure();
}

bool OutputFile::fail(const QString& reason)
{
    // The reason is copied before discard(), since it may be a reference to the device's own
    // failure text, which discard() destroys.
    m_error = reason;
    discard();
    return false;
}

bool OutputFile::open()
{
    discard();
    m_error.clear();
    const QFileInfo destination(m_destination);
    // For "/a/deck.pdf" the name is "/a/.deck.pdf." plus eight random characters. Being in the
    // same folder, it can be renamed onto the destination without crossing file systems.
    const QString prefix = destination.absolutePath() + QStringLiteral("/.") + destination.fileName() + QLatin1Char('.');
    int descriptor = -1;
    QString path;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        path = prefix + randomSuffix();
        // A name no one has used: O_EXCL also refuses a link put there.
        descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
        // Only a name already taken is worth another try; other errors would come back each time.
        if (descriptor < 0 && errno != EEXIST)
            return fail(systemErrorText(errno));
    }
    if (descriptor < 0)
        return fail(systemErrorText(EEXIST));
    // Recorded only once the file has been created here, so that a failure above cannot make
    // discard() unlink someone else's file.
    m_temporaryPath = path;
    // The file it replaces keeps its permissions, as a save in place would.
    struct stat existing { };
    // lstat looks at a link itself, not at what it points to, so a link at the destination passes
    // on no permissions.
    if (::lstat(QFile::encodeName(m_destination).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        (void)::fchmod(descriptor, existing.st_mode & 07777);
    m_device = std::make_unique<Device>(descriptor);
    m_device->open(QIODevice::WriteOnly);
    return true;
}

bool OutputFile::flush()
{
    // After a failed open() its reason is kept in place of the general "not open".
    if (!m_device)
        return fail(m_error.isEmpty() ? QStringLiteral("not open") : m_error);
    if (!m_device->flushBuffer()) {
        m_error = m_device->failure();
        return false;
    }
    return true;
}

bool OutputFile::commit()
{
    if (!flush()) {
        // flush() alone leaves the hidden file in place after a failed write, so it is removed
        // here.
        discard();
        return false;
    }
    // Full disks and quotas may only show when the data goes to the disk.
    if (m_syncsToDisk && ::fsync(m_device->descriptor()) != 0)
        return fail(systemErrorText(errno));
    if (!m_device->closeDescriptor())
        return fail(m_device->failure());
    if (::rename(QFile::encodeName(m_temporaryPath).constData(), QFile::encodeName(m_destination).constData()) != 0)
        return fail(systemErrorText(errno));
    // The hidden name no longer exists after the rename; clearing it leaves the destructor nothing
    // to unlink.
    m_temporaryPath.clear();
    m_device.reset();
    return true;
}

void OutputFile::discard()
{
    // May be called repeatedly or before open(). m_error is left alone, so the reason can still be
    // read afterwards.
    m_device.reset();
    if (!m_temporaryPath.isEmpty())
        ::unlink(QFile::encodeName(m_temporaryPath).constData());
    m_temporaryPath.clear();
}

} // namespace sm

/*
 * Two watchers, one on the file and one on its folder, feed the same handlers. Each detected
 * change first checks which file object the path leads to, then announces the event and restarts a
 * single-shot timer. When that timer fires, the burst ends and settled() goes out.
 */
#include "document/SourceFileFollower.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>

namespace sm {

namespace {
// Device and inode together tell one file object from another, whatever its name. A failed stat,
// as for a missing file, gives nullopt.
std::optional<std::pair<quint64, quint64>> fileIdentity(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return std::make_pair(quint64(status.st_dev), quint64(status.st_ino));
}
} // namespace

SourceFileFollower::SourceFileFollower(const QString& path, QObject* parent)
    : QObject(parent)
    , m_path(path)
    , m_fileName(QFileInfo(path).fileName())
{
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_settleTimer, &QTimer::timeout, this, [this] {
        // Invalid means no burst is open. It is cleared before the signal, so an event handled
        // during settled() opens a new burst.
        m_burstStart.invalidate();
        emit settled();
    });
    m_folderWatcher = std::make_unique<FileWatcher>(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    connect(m_folderWatcher.get(), &FileWatcher::didDetectChange, this, &SourceFileFollower::handleEvent);
    connect(m_folderWatcher.get(), &FileWatcher::didFinishWriting, this,
            [this](FileWatcher*, const QString& entryName) {
                if (entryName == m_fileName)
                    handleFinishedWriting();
            });
    watchFileIfReplaced();
}

SourceFileFollower::~SourceFileFollower() = default;

bool SourceFileFollower::isWatchingFile() const
{
    return m_fileWatcher && m_fileWatcher->isWatching();
}

void SourceFileFollower::handleEvent()
{
    watchFileIfReplaced();
    emit eventArrived();
    if (!m_burstStart.isValid())
        m_burstStart.start();
    const auto waited = std::chrono::milliseconds(m_burstStart.elapsed());
    const auto left = std::max(std::chrono::milliseconds(0), LongestWait - waited);
    // Each event postpones the end, but never past the longest wait: 95 ms into a burst the timer
    // gets min(10, 5) = 5 ms, and at 120 ms it gets 0.
    m_settleTimer.start(std::min(SettleTime, left));
}

void SourceFileFollower::handleFinishedWriting()
{
    // On the next turn rather than now: the file's and the folder's watchers
    // both report the same close, and the burst's other reports may follow in
    // this very batch.
    if (m_burstStart.isValid())
        m_settleTimer.start(0);
}

void SourceFileFollower::watchFileIfReplaced()
{
    const auto identity = fileIdentity(m_path);
    if (isWatchingFile() && identity == m_watchedFile)
        return;
    if (m_fileWatcher) {
        // This may run inside the old watcher's own report: let it finish.
        m_fileWatcher->disconnect(this);
        m_fileWatcher.release()->deleteLater();
    }
    m_watchedFile = identity;
    // With nothing at the path no file watcher is left, and the folder's reports bring the next
    // try.
    if (!identity)
        return;
    m_fileWatcher = std::make_unique<FileWatcher>(QUrl::fromLocalFile(m_path));
    connect(m_fileWatcher.get(), &FileWatcher::didDetectChange, this, &SourceFileFollower::handleEvent);
    connect(m_fileWatcher.get(), &FileWatcher::didFinishWriting, this, &SourceFileFollower::handleFinishedWriting);
}

} // namespace sm

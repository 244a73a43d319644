#pragma once
// Notices that a presentation file may have changed, following its path
// rather than the file object: editors save by writing in place, by
// truncating and writing, by writing a new file and renaming it over the old
// one, or by renaming the old one away first (vim keeps it as "talk.md~" until
// the new one is written). The file is watched for writes, its folder for
// files created, deleted and renamed; the file's watcher is made again
// whenever the path leads to another file object, since a watcher goes
// silent once its file is replaced.
//
// Events come in bursts. settled() is emitted once no event came for the
// settle time, and at the latest the longest wait after the first event of
// the burst. A burst that ends with the writer done with the file at the
// path (closed after writing, or renamed there) settles at once: the file is
// whole, and waiting would only delay the new slides. Later events of the
// same save start a new burst. Main thread only.

#include "foundation/FileWatcher.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace sm {

class SourceFileFollower : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds SettleTime{10};
    static constexpr std::chrono::milliseconds LongestWait{100};

    explicit SourceFileFollower(const QString& path, QObject* parent = nullptr);
    ~SourceFileFollower() override;

    const QString& path() const { return m_path; }
    // Whether the file itself (not only its folder) is watched now.
    bool isWatchingFile() const;

signals:
    // A watcher reported something (at once, for every report).
    void eventArrived();
    // The burst of events is over: time to look at the file.
    void settled();

private:
    void handleEvent();
    void handleFinishedWriting();
    void watchFileIfReplaced();

    QString m_path;
    QString m_fileName;
    std::unique_ptr<FileWatcher> m_folderWatcher;
    std::unique_ptr<FileWatcher> m_fileWatcher;
    std::optional<std::pair<quint64, quint64>> m_watchedFile; // device, inode
    QTimer m_settleTimer;
    QElapsedTimer m_burstStart;
};

} // namespace sm

#pragma once
// Watches one file or folder and says, on the main thread, that it was
// written to, deleted or renamed. A folder counts as written to when an
// entry is created, deleted or renamed in it (so an editor's save by writing
// a new file and renaming it over the old one is seen by a watcher of the
// folder). Changes of permissions or extended attributes, and writes to
// files inside a watched folder, give no call. Which event happened is not
// said; events that arrive together make one call.
//
// Apart from that, a watcher says when a writer is done with a file, for
// those who want to look at a file as soon as it is whole: the watched file
// was closed after writing, or an entry of a watched folder was closed after
// writing or renamed into the folder. Such reports come after the change
// report of the same events.
//
// The watch follows the file-system object, not the path: after the object
// is deleted or replaced by a rename, the watcher stays silent; the delegate
// makes a new watcher for the new file. A path that does not exist gives an
// inert watcher that never calls and logs nothing.
//
// All watchers of the process share one inotify descriptor (each watched
// object is one inotify watch, reference-counted over its watchers).
// Create and destroy watchers on the main thread. Destroying a watcher ends
// the watch at once: an event already read reaches no one.

#include <QObject>
#include <QUrl>

#include <cstdint>
#include <memory>

namespace sm {

class FileWatcher;

class FileWatcherDelegate {
public:
    virtual ~FileWatcherDelegate() = default;
    virtual void fileWatcherDidDetectChange(FileWatcher& watcher) = 0;
};

class FileWatcher : public QObject {
    Q_OBJECT
public:
    // Starts watching the URL's path at once.
    explicit FileWatcher(const QUrl& url, QObject* parent = nullptr);
    ~FileWatcher() override;

    const QUrl& url() const { return m_url; }
    // False for an inert watcher, and once the watched object has gone.
    bool isWatching() const { return m_watch >= 0; }

    // Held weakly; told of each change (as is the didDetectChange signal).
    void setDelegate(std::weak_ptr<FileWatcherDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<FileWatcherDelegate> delegate() const { return m_delegate.lock(); }

    // The process's shared inotify descriptor; -1 before the first watcher.
    static int sharedDescriptor();

signals:
    void didDetectChange(sm::FileWatcher* watcher);
    // A writer is done: with the entry of that name in the watched folder, or
    // with the watched file itself (an empty name). Events that arrive
    // together make one call per name.
    void didFinishWriting(sm::FileWatcher* watcher, const QString& entryName);

private:
    friend class InotifyHub;
    void deliver();
    void deliverFinishedWriting(const QString& entryName);

    QUrl m_url;
    std::weak_ptr<FileWatcherDelegate> m_delegate;
    int m_watch = -1;           // the inotify watch descriptor
    std::uint64_t m_serial = 0; // identifies this watcher in the hub
};

} // namespace sm

/*
 * Turns inotify events into calls on FileWatcher objects. A watcher's constructor registers it
 * with the process-wide hub, which files it under the kernel's watch number and under a serial of
 * its own. When the descriptor becomes readable, the hub drains it, gathers serials under its
 * mutex, then delivers with the mutex released, change reports first. Looking the serial up again
 * before a delivery lets callbacks destroy watchers, since the destructor takes a watcher out of
 * the hub.
 */
#include "foundation/FileWatcher.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <sys/inotify.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace sm {

namespace {
// Writes, deletion and renaming of the object itself, and entry changes of a
// folder. IN_ATTRIB (permissions, extended attributes, link counts) is left out.
constexpr std::uint32_t kSelfEvents = IN_MODIFY | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kEntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// A file closed after writing, or an entry renamed into a folder: a writer
// is done with it.
constexpr std::uint32_t kFinishedEvents = IN_CLOSE_WRITE | IN_MOVED_TO;
} // namespace

// The one inotify descriptor of the process and the watchers of each watch.
// Lives for the rest of the process once made (never destroyed, so that no
// watcher outlives it at exit).
class InotifyHub {
public:
    // With create false the hub is not made, so null means that no watcher of a local path has
    // been constructed yet.
    static InotifyHub* instance(bool create)
    {
        static InotifyHub* hub = nullptr;
        static std::once_flag once;
        if (create)
            std::call_once(once, [] { hub = new InotifyHub; });
        return hub;
    }

    int descriptor() const { return m_fd; }

    int add(FileWatcher* watcher, const QString& path)
    {
        if (m_fd < 0)
            return -1;
        // Adding an object that is already watched returns the same number, and its new mask
        // replaces the old one. Using one mask for all watchers keeps a later one from narrowing
        // what an earlier one receives.
        const int wd = ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(),
                                           kSelfEvents | kEntryEvents | kFinishedEvents);
        if (wd < 0)
            return -1;
        std::lock_guard lock(m_mutex);
        // Serials start at 1, so 0 marks a watcher that was never registered. The destructor
        // relies on this.
        watcher->m_serial = ++m_nextSerial;
        m_watchers[wd].push_back(watcher);
        m_bySerial[watcher->m_serial] = watcher;
        return wd;
    }

    void remove(FileWatcher* watcher)
    {
        std::lock_guard lock(m_mutex);
        // Comes before the check of the watch number: a watcher whose object has gone has m_watch
        // -1 but is still listed by serial, and would leave a dangling pointer there.
        m_bySerial.erase(watcher->m_serial);
        if (watcher->m_watch < 0)
            return;
        auto it = m_watchers.find(watcher->m_watch);
        if (it == m_watchers.end())
            return;
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), watcher), list.end());
        // Watchers of one object share the kernel watch, so it ends with the last of them. The
        // IN_IGNORED event this causes finds no entry in m_watchers and is skipped.
        if (list.empty()) {
            ::inotify_rm_watch(m_fd, it->first);
            m_watchers.erase(it);
        }
    }

private:
    InotifyHub()
    {
        // Non-blocking mode is what lets the loop in readEvents end once the queue is empty,
        // instead of stalling the thread.
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd < 0)
            return;
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read);
        // Delivery happens on the main thread.
        if (auto* app = QCoreApplication::instance(); app && app->thread() != QThread::currentThread())
            m_notifier->moveToThread(app->thread());
        // The notifier is also the context object, so readEvents runs on the thread the notifier
        // lives in.
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { readEvents(); });
    }

    void readEvents()
    {
        // Holds serials and not pointers, because a callback may destroy a watcher that is still
        // waiting here. Duplicates are dropped, so a burst of events makes one call.
        std::vector<std::uint64_t> toNotify;
        auto notify = [&](const std::vector<FileWatcher*>& list) {
            for (FileWatcher* w : list)
                if (std::find(toNotify.begin(), toNotify.end(), w->m_serial) == toNotify.end())
                    toNotify.push_back(w->m_serial);
        };
        std::vector<std::pair<std::uint64_t, QString>> finished;
        auto noteFinished = [&](const std::vector<FileWatcher*>& list, const QString& name) {
            for (FileWatcher* w : list) {
                std::pair<std::uint64_t, QString> entry(w->m_serial, name);
                if (std::find(finished.begin(), finished.end(), entry) == finished.end())
                    finished.push_back(std::move(entry));
            }
        };
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break; // EAGAIN: drained
            std::lock_guard lock(m_mutex);
            for (ssize_t offset = 0; offset < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                // Advances before any continue, or the loop would read the same event again. The
                // length covers the padded name: "a.txt" padded to 16 bytes after a 16-byte header
                // makes a step of 32.
                offset += ssize_t(sizeof(inotify_event) + event->len);
                // Tested before the lookup, as an overflow event belongs to no watch.
                if (event->mask & IN_Q_OVERFLOW) {
                    // Events were lost: tell everyone.
                    for (const auto& [wd, list] : m_watchers)
                        notify(list);
                    continue;
                }
                auto it = m_watchers.find(event->wd);
                if (it == m_watchers.end())
                    continue;
                // A name is present when the event is about an entry of a watched folder. A write
                // to such an entry is IN_MODIFY with a name, which passes neither half of the next
                // test; closing it afterwards still makes a finished report.
                const bool aboutEntry = event->len > 0;
                if ((aboutEntry && (event->mask & kEntryEvents)) || (!aboutEntry && (event->mask & kSelfEvents)))
                    notify(it->second);
                if ((event->mask & IN_CLOSE_WRITE) || (aboutEntry && (event->mask & IN_MOVED_TO)))
                    noteFinished(it->second, aboutEntry ? QFile::decodeName(event->name) : QString());
                if (event->mask & IN_IGNORED) {
                    // The watched object is gone; the kernel may reuse the number.
                    for (FileWatcher* w : it->second)
                        w->m_watch = -1;
                    m_watchers.erase(it);
                }
            }
        }
        // A watcher destroyed by an earlier call of this batch is skipped.
        for (std::uint64_t serial : toNotify) {
            if (FileWatcher* watcher = watcherWithSerial(serial))
                watcher->deliver();
        }
        // Looked up afresh, since a change callback just made may have destroyed the watcher. The
        // mutex must be free during these calls, because the destructor locks it in remove().
        for (const auto& [serial, name] : finished) {
            if (FileWatcher* watcher = watcherWithSerial(serial))
                watcher->deliverFinishedWriting(name);
        }
    }

    FileWatcher* watcherWithSerial(std::uint64_t serial)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_bySerial.find(serial);
        return it != m_bySerial.end() ? it->second : nullptr;
    }

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::mutex m_mutex;
    // A list here is never left empty: the entry goes with its last watcher.
    std::unordered_map<int, std::vector<FileWatcher*>> m_watchers;
    std::unordered_map<std::uint64_t, FileWatcher*> m_bySerial;
    std::uint64_t m_nextSerial = 0;
};

FileWatcher::FileWatcher(const QUrl& url, QObject* parent)
    : QObject(parent)
    , m_url(url)
{
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    if (path.isEmpty())
        return;
    m_watch = InotifyHub::instance(true)->add(this, path);
}

FileWatcher::~FileWatcher()
{
    // Tests the serial and not m_watch, which falls back to -1 when the object goes while the hub
    // still knows the watcher.
    if (m_serial != 0)
        InotifyHub::instance(false)->remove(this);
}

int FileWatcher::sharedDescriptor()
{
    InotifyHub* hub = InotifyHub::instance(false);
    return hub ? hub->descriptor() : -1;
}

void FileWatcher::deliverFinishedWriting(const QString& entryName)
{
    emit didFinishWriting(this, entryName);
}

void FileWatcher::deliver()
{
    // The delegate may destroy this watcher during its call; the guarded pointer then turns null
    // and the signal is not sent.
    QPointer<FileWatcher> self(this);
    if (auto delegate = m_delegate.lock())
        delegate->fileWatcherDidDetectChange(*this);
    if (self)
        emit didDetectChange(this);
}

} // namespace sm

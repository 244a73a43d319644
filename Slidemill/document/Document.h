#pragma once
// The read-only document of one Markdown presentation file. It turns the
// file's text into a deck, compares each new deck with the previous one and
// applies both to its presentation on the main thread; it follows the file's path
// and reads it again whenever the file there changed; it finds the local
// media files its slides name that the program may not read; and it answers
// the scripting accessors of a presentation document. It never opens the
// file for writing.
//
// Reading: the first read runs on the main thread (read()), every later one
// on the document's own reading queue, one at a time. A read replaces the
// deck reference at once (an atomic swap), so the next read compares with
// it, and queues a hand-off carrying that deck and its diff; hand-offs are
// applied in order on the main thread.
//
// Following (followFile()): a change is looked at once the events settled;
// a file whose signature (device, inode, size, modification time) is the one
// last read is left alone, and bytes equal to the last read apply nothing
// (the presentation only writes back the attributes an editor dropped).
// A read that finds the file empty after it had text is applied only when no
// further event came within the empty-file wait: editors truncate first and
// write a moment later.
//
// A file that cannot be read never replaces a good deck: the document keeps
// its last deck (on a first read, the deck of an empty file) and sets its read
// problem, the exact sentence to show the user; the next good read clears it.

#include "document/DocumentWindowController.h"
#include "document/MissingPermissionsNotificationTitleFactory.h"
#include "document/SourceFile.h"
#include "platform/NotificationCenter.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace sm {

class Analytics;
class Presentation;
class SandboxURLAccess;
class SourceFileFollower;

class Document : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds EmptyFileWait{100};

    // The folder grants are the process's own unless given.
    explicit Document(const QUrl& fileURL, SandboxURLAccess* sandboxURLAccess = nullptr, QObject* parent = nullptr);
    ~Document() override;

    const QUrl& fileURL() const { return m_fileURL; }
    // The file name without its extension.
    QString baseFilename() const;

    // Where the usage event of every applied read goes (the process's hub
    // unless set).
    void setAnalytics(Analytics& analytics) { m_analytics = &analytics; }

    // The presentation every window and view of this document shows; made
    // from the last read's deck on first use (a document nobody shows, such
    // as the library's, never makes one and never touches the file's
    // attributes). Every later deck is applied to it, in order. Never null.
    const std::shared_ptr<Presentation>& presentation();

    // Held strongly: the document owns its one window. Null: no window.
    void setWindowController(std::shared_ptr<DocumentWindowController> windowController);
    const std::shared_ptr<DocumentWindowController>& windowController() const { return m_windowController; }

    // The first read, on the main thread; its hand-off is queued like every
    // other. Reading never fails: a refusal leaves an empty deck and a read
    // problem.
    void read();
    // Starts following the file's path (after read()).
    void followFile();
    bool isFollowingFile() const { return m_follower != nullptr; }
    // Queues a read of the file, whatever its signature says.
    void reread();
    // Waits until the reading queue is idle (the hand-offs still wait for
    // the main thread's event loop).
    void waitForPendingReads();

    // The deck of the last read; any thread.
    SlideDeckPtr slideDeck() const { return m_slideDeck.load(); }
    // The deck of the last hand-off applied on the main thread.
    const SlideDeckPtr& appliedSlideDeck() const { return m_appliedDeck; }
    // The text of the last good read.
    QString contents() const;
    // The part of the text in the range; "" when the range runs past its end.
    QString sourceTextForRange(std::uint64_t location, std::uint64_t length) const;
    // What the last read could not do, as the user is told; empty when fine.
    const QString& readProblem() const { return m_readProblem; }
    bool finishedInitialLoad() const { return m_finishedInitialLoad; }
    // How many times the file was read (opened and looked at).
    std::uint64_t readCount() const { return m_readCount.load(); }
    // The signature of the file as last read; nothing when it was missing.
    std::optional<SourceFileSignature> lastReadSignature() const;

    // Folder permissions (main thread). A URL lacks permission when it is a
    // local file that exists and the folder grants say it cannot be read.
    void enumerateURLsWithoutPermission(const std::function<void(const QList<QUrl>& urls, std::size_t slideIndex)>& block) const;
    // Every such URL once, in the order first named.
    QList<QUrl> URLsWithoutPermission() const;
    std::vector<std::size_t> slideIndexesOfSlidesWithoutPermission() const;
    const std::vector<std::size_t>& slideIndexesOfSlidesWithoutPermissionBeforeAskingPermission() const
    {
        return m_slideIndexesWithoutPermissionBeforeAsking;
    }
    void updateForMissingImages();
    void askForImagePermissionIfNeeded();
    QString missingPermissionsNotificationTitle() const;
    const MissingPermissionsNotificationTitleFactory& missingPermissionsNotificationTitleFactory() const
    {
        return m_titleFactory;
    }

    // Scripting (main thread), through the window.
    // Selects the slide holding the character position (none: nothing).
    void setPosition(std::uint64_t position);
    std::optional<std::uint64_t> slideIndex() const;
    void setSlideIndex(std::uint64_t index);
    std::vector<ScriptSlide> slides() const;
    void scriptPresentCommand();
    void scriptRehearseCommand();

signals:
    // A hand-off was applied; the modification time is the file's as read
    // (nanoseconds since 1970), for measuring from the save.
    void slideDeckApplied(const sm::SlideDeckPtr& slideDeck, const sm::SlideDeckDiff& diff, qint64 modificationTimeNs);
    // A read could not use the file; the message is the read problem.
    void readFailed(const QString& problem);
    void readProblemChanged();

private:
    struct HandOff;
    void performRead(bool acceptEmptyAfterText);
    void queueRead(bool acceptEmptyAfterText);
    void handOff(std::shared_ptr<HandOff> handOff);
    void apply(const HandOff& handOff);
    void fileMayHaveChanged();
    void sandboxURLsChanged();
    bool lacksPermission(const QUrl& url) const;

    QUrl m_fileURL;
    QString m_path;
    QUrl m_baseURL;
    SandboxURLAccess& m_sandboxURLAccess;
    Analytics* m_analytics;
    MissingPermissionsNotificationTitleFactory m_titleFactory;
    // Goes after the window, whose views show it.
    std::shared_ptr<Presentation> m_presentation;
    std::shared_ptr<DocumentWindowController> m_windowController;

    // Written by the read in progress, read anywhere.
    std::atomic<std::shared_ptr<const SlideDeck>> m_slideDeck;
    mutable std::mutex m_readMutex;
    QByteArray m_lastBytes;
    QString m_contents;
    std::optional<SourceFileSignature> m_lastSignature;
    bool m_hasReadText = false;
    std::atomic<std::uint64_t> m_readCount{0};

    // Main thread.
    SlideDeckPtr m_appliedDeck;
    QString m_readProblem;
    bool m_finishedInitialLoad = false;
    std::vector<std::size_t> m_slideIndexesWithoutPermissionBeforeAsking;
    std::unique_ptr<SourceFileFollower> m_follower;
    QTimer m_emptyFileTimer;
    Observation m_sandboxObservation;

    QThreadPool m_readingQueue;
};

} // namespace sm

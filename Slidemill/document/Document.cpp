/*
 * Turns the file into decks and brings each result to the main thread as a HandOff. File events
 * pass through fileMayHaveChanged(), which drops those with an unchanged signature; performRead()
 * then weighs the bytes against the last ones, and apply() updates the presentation and emits the
 * signals. m_readMutex guards the last bytes, text and signature, while the deck pointer is
 * atomic. read() has to come before followFile() and reread(), because it runs performRead() on
 * the calling thread, outside the queue that keeps reads apart. Media permissions and script
 * positions work from the applied deck.
 */
#include "document/Document.h"

#include "analytics/Analytics.h"
#include "document/Presentation.h"
#include "document/SourceFileFollower.h"
#include "foundation/SandboxURLAccess.h"
#include "foundation/Services.h"
#include "model/SlideDeckReading.h"

#include <QFileInfo>
#include <QPointer>

namespace sm {

// What one read hands to the main thread.
struct Document::HandOff {
    // Null when the read applies no deck (a refusal, or the same bytes).
    SlideDeckPtr deck;
    // The file changed on disk, yet holds the bytes last applied.
    bool sameBytes = false;
    // Set whenever deck is set; apply() dereferences it without a check once it has a deck.
    std::optional<SlideDeckDiff> diff;
    // The read's problem; empty clears the last one.
    QString problem;
    qint64 modificationTimeNs = 0;
    // The file was found empty after it had text: wait before applying.
    bool emptyAfterText = false;
};

Document::Document(const QUrl& fileURL, SandboxURLAccess* sandboxURLAccess, QObject* parent)
    : QObject(parent)
    , m_fileURL(fileURL)
    , m_path(fileURL.toLocalFile())
    , m_baseURL(QUrl::fromLocalFile(QFileInfo(fileURL.toLocalFile()).absolutePath() + QLatin1Char('/')))
    , m_sandboxURLAccess(sandboxURLAccess ? *sandboxURLAccess : SandboxURLAccess::sharedInstance())
    , m_analytics(&Services::current().analytics())
{
    // One thread keeps reads in order, so each compares with the deck and bytes the one before it
    // stored. The negative expiry keeps that thread alive between reads.
    m_readingQueue.setMaxThreadCount(1);
    m_readingQueue.setExpiryTimeout(-1);
    m_emptyFileTimer.setSingleShot(true);
    m_emptyFileTimer.setInterval(EmptyFileWait);
    connect(&m_emptyFileTimer, &QTimer::timeout, this, [this] { queueRead(/*acceptEmptyAfterText*/ true); });
    m_sandboxObservation = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(SandboxURLAccessChangedNotification), nullptr,
        [this](const Notification&) { sandboxURLsChanged(); });
}

Document::~Document()
{
    // The follower goes first so that no event queues another read. Reads not yet started are then
    // dropped, and the running one is waited for because it uses this object's members. Hand-offs
    // still posted to this object are discarded by QObject's destructor.
    m_follower.reset();
    m_readingQueue.clear();
    m_readingQueue.waitForDone();
}

QString Document::baseFilename() const
{
    return QFileInfo(m_path).completeBaseName();
}

const std::shared_ptr<Presentation>& Document::presentation()
{
    // Built from the last read's deck, which may be newer than the applied one; the hand-off still
    // on its way then updates the presentation with that same deck.
    if (!m_presentation)
        m_presentation = Presentation::presentationWithSlideDeck(slideDeck(), m_fileURL);
    return m_presentation;
}

void Document::setWindowController(std::shared_ptr<DocumentWindowController> windowController)
{
    m_windowController = std::move(windowController);
}

void Document::read()
{
    performRead(/*acceptEmptyAfterText*/ false);
}

void Document::followFile()
{
    if (m_follower)
        return;
    m_follower = std::make_unique<SourceFileFollower>(m_path);
    // An event while an empty file waits means the editor is still writing.
    connect(m_follower.get(), &SourceFileFollower::eventArrived, this, [this] { m_emptyFileTimer.stop(); });
    connect(m_follower.get(), &SourceFileFollower::settled, this, &Document::fileMayHaveChanged);
    // A save between the first read and the watch would go unseen.
    if (m_slideDeck.load())
        fileMayHaveChanged();
}

void Document::reread()
{
    // Skips only the signature check: performRead() still compares bytes, so an unchanged file
    // builds no new deck.
    queueRead(/*acceptEmptyAfterText*/ false);
}

void Document::waitForPendingReads()
{
    m_readingQueue.waitForDone();
}

void Document::fileMayHaveChanged()
{
    // Two empty signatures count as equal, so a file that stays missing is not read again and
    // again.
    const std::optional<SourceFileSignature> signature = sourceFileSignature(m_path);
    if (signature == lastReadSignature())
        return;
    queueRead(/*acceptEmptyAfterText*/ false);
}

void Document::queueRead(bool acceptEmptyAfterText)
{
    m_readingQueue.start([this, acceptEmptyAfterText] { performRead(acceptEmptyAfterText); });
}

void Document::performRead(bool acceptEmptyAfterText)
{
    // A file written while it was read is read again; an editor that never
    // stops writing gets what the last attempt saw.
    SourceFileRead read;
    // The signature taken after the read must match the one that came with the bytes. A file
    // written during the first two attempts but not the third is read three times, and m_readCount
    // grows by 3.
    for (int attempt = 0; attempt < 5; ++attempt) {
        read = readSourceFile(m_path);
        ++m_readCount;
        if (!read.isRead() || sourceFileSignature(m_path) == read.signature)
            break;
    }

    auto handOff = std::make_shared<HandOff>();
    const SlideDeckPtr previous = m_slideDeck.load();
    if (!read.isRead()) {
        handOff->problem = read.problem;
        {
            const std::lock_guard lock(m_readMutex);
            // Nothing to compare with once the file is gone, so that a new
            // file at the path is read; a refused file is left alone until
            // it changes.
            m_lastSignature = read.outcome == SourceFileRead::Outcome::Missing ? std::nullopt : sourceFileSignature(m_path);
        }
        // A first read that fails still needs a deck to hand over, so one is made from empty text.
        // m_hasReadText stays false, so a later good read of an empty file is applied, although
        // its bytes equal the still empty m_lastBytes.
        if (!previous) {
            handOff->deck = slideDeckFromText(QString(), m_baseURL);
            handOff->diff = SlideDeckDiffer::diffBetweenFirstSlideDeck(nullptr, *handOff->deck);
            m_slideDeck.store(handOff->deck);
        }
        this->handOff(std::move(handOff));
        return;
    }

    {
        const std::lock_guard lock(m_readMutex);
        m_lastSignature = read.signature;
        handOff->modificationTimeNs = read.signature.modificationTimeNs;
        if (previous && m_hasReadText && read.bytes == m_lastBytes) {
            handOff->sameBytes = true;
            this->handOff(std::move(handOff));
            return;
        }
        // m_lastBytes keeps the old text here. If a file goes from "A" to empty and back to "A"
        // before the timer fires, the last read finds the same bytes and the presentation never
        // shows the empty state.
        if (previous && read.bytes.isEmpty() && !m_lastBytes.isEmpty() && !acceptEmptyAfterText) {
            // Not the last bytes: the read that applies it compares again.
            m_lastSignature.reset();
            handOff->emptyAfterText = true;
            this->handOff(std::move(handOff));
            return;
        }
    }

    // Parsing and diffing run without the lock, so contents() and lastReadSignature() do not wait
    // for them.
    handOff->deck = slideDeckFromText(read.text, m_baseURL);
    handOff->diff = SlideDeckDiffer::diffBetweenFirstSlideDeck(previous.get(), *handOff->deck);
    m_slideDeck.store(handOff->deck);
    {
        const std::lock_guard lock(m_readMutex);
        m_lastBytes = read.bytes;
        m_contents = read.text;
        m_hasReadText = true;
    }
    this->handOff(std::move(handOff));
}

void Document::handOff(std::shared_ptr<HandOff> handOff)
{
    // Queued even when called on the main thread, so the result of read() arrives after it has
    // returned and hand-offs keep the order of their reads. It only posts, so performRead() may
    // call it while holding m_readMutex.
    QMetaObject::invokeMethod(
        this, [this, handOff] { apply(*handOff); }, Qt::QueuedConnection);
}

void Document::apply(const HandOff& handOff)
{
    // Starts the wait, or starts it over. The read problem is left as it was, since nothing has
    // been decided about the file yet.
    if (handOff.emptyAfterText) {
        m_emptyFileTimer.start();
        return;
    }
    // The same problem twice in a row emits readProblemChanged() once but readFailed() both times.
    if (handOff.problem != m_readProblem) {
        m_readProblem = handOff.problem;
        emit readProblemChanged();
    }
    if (!handOff.problem.isEmpty())
        emit readFailed(handOff.problem);
    // Nothing to apply, but an editor that saves by writing a new file
    // leaves a file without the attributes the presentation keeps there.
    if (handOff.sameBytes && m_presentation)
        m_presentation->restoreLostFileAttributes();
    // Unchanged bytes and later refusals end here. A refused first read goes on, as it carries
    // both a problem and the empty deck.
    if (!handOff.deck)
        return;
    m_appliedDeck = handOff.deck;
    m_analytics->logPresentationAtURLDidUpdate(m_fileURL);
    // The presentation is updated before slideDeckApplied() goes out, so listeners already find it
    // on the new deck.
    if (m_presentation)
        m_presentation->updateForSlideDeck(handOff.deck, *handOff.diff);
    updateForMissingImages();
    m_finishedInitialLoad = true;
    emit slideDeckApplied(handOff.deck, *handOff.diff, handOff.modificationTimeNs);
}

QString Document::contents() const
{
    const std::lock_guard lock(m_readMutex);
    return m_contents;
}

QString Document::sourceTextForRange(std::uint64_t location, std::uint64_t length) const
{
    const QString text = contents();
    // The second test catches a sum that wraps around. With 10 characters, location 8 and length 2
    // is accepted and length 3 is not; the largest 64-bit location with length 2 adds up to 1,
    // which passes the first test but is less than the location.
    if (location + length > std::uint64_t(text.size()) || location + length < location)
        return QStringLiteral("");
    return text.mid(qsizetype(location), qsizetype(length));
}

std::optional<SourceFileSignature> Document::lastReadSignature() const
{
    const std::lock_guard lock(m_readMutex);
    return m_lastSignature;
}

bool Document::lacksPermission(const QUrl& url) const
{
    return url.isLocalFile() && QFileInfo::exists(url.toLocalFile()) && !m_sandboxURLAccess.canAccessURL(url);
}

void Document::enumerateURLsWithoutPermission(
    const std::function<void(const QList<QUrl>& urls, std::size_t slideIndex)>& block) const
{
    if (!m_appliedDeck)
        return;
    const std::vector<std::vector<QUrl>> perSlide = m_appliedDeck->permissionRequiringURLsPerSlide();
    for (std::size_t index = 0; index < perSlide.size(); ++index) {
        QList<QUrl> unreadable;
        for (const QUrl& url : perSlide[index]) {
            if (lacksPermission(url))
                unreadable << url;
        }
        if (!unreadable.isEmpty())
            block(unreadable, index);
    }
}

QList<QUrl> Document::URLsWithoutPermission() const
{
    QList<QUrl> all;
    enumerateURLsWithoutPermission([&](const QList<QUrl>& urls, std::size_t) {
        for (const QUrl& url : urls) {
            if (!all.contains(url))
                all << url;
        }
    });
    return all;
}

std::vector<std::size_t> Document::slideIndexesOfSlidesWithoutPermission() const
{
    std::vector<std::size_t> indexes;
    enumerateURLsWithoutPermission([&](const QList<QUrl>&, std::size_t index) { indexes.push_back(index); });
    return indexes;
}

void Document::updateForMissingImages()
{
    const bool missing = !URLsWithoutPermission().isEmpty();
    if (m_windowController)
        m_windowController->setShouldAskForSandboxPermission(missing);
    // Overwritten only while something is missing, so the list survives the moment access is
    // granted and sandboxURLsChanged() can still use it.
    if (missing)
        m_slideIndexesWithoutPermissionBeforeAsking = slideIndexesOfSlidesWithoutPermission();
}

void Document::askForImagePermissionIfNeeded()
{
    const QList<QUrl> urls = URLsWithoutPermission();
    if (urls.isEmpty())
        return;
    m_sandboxURLAccess.askForPermissionToAccessPaths(urls, m_titleFactory.permissionsExtendedExplanationWithURLs(urls),
                                                     m_windowController ? m_windowController->window() : nullptr);
}

QString Document::missingPermissionsNotificationTitle() const
{
    return m_titleFactory.notificationTitleForURLsWithoutPermissions(URLsWithoutPermission());
}

void Document::sandboxURLsChanged()
{
    // Copied first, because updateForMissingImages() may replace the list. If slides 2 and 5
    // lacked access and only slide 2 gains it, the member becomes {5}, while the update below must
    // still cover both.
    const std::vector<std::size_t> stored = m_slideIndexesWithoutPermissionBeforeAsking;
    updateForMissingImages();
    SlideDiffResult changes;
    // The deck is the same as before; the slides that lacked access are passed as inserted so that
    // the diff names them.
    changes.insertedIndexes = stored;
    const SlideDeckDiff diff = SlideDeckDiff::diffWithSlidesDeltaChanges(changes, false, false);
    if (m_presentation && m_appliedDeck)
        m_presentation->updateForSlideDeck(m_appliedDeck, diff);
}

void Document::setPosition(std::uint64_t position)
{
    // Looks the position up in the applied deck, not in a newer one whose hand-off is still
    // waiting.
    const SlideDeckPtr deck = m_appliedDeck;
    if (m_windowController && deck)
        m_windowController->setSlideIndex(deck->indexOfSlideForCharacterPosition(position));
}

std::optional<std::uint64_t> Document::slideIndex() const
{
    if (!m_windowController)
        return std::nullopt;
    return m_windowController->slideIndex();
}

void Document::setSlideIndex(std::uint64_t index)
{
    if (m_windowController)
        m_windowController->setSlideIndex(std::size_t(index));
}

std::vector<ScriptSlide> Document::slides() const
{
    return m_windowController ? m_windowController->scriptSlides() : std::vector<ScriptSlide>();
}

void Document::scriptPresentCommand()
{
    if (m_windowController)
        m_windowController->startSlideshow();
}

void Document::scriptRehearseCommand()
{
    if (m_windowController)
        m_windowController->rehearseSlideshow();
}

} // namespace sm

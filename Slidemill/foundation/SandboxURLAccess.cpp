/*
 * Remembers the folders a user granted as small JSON records in the user defaults, and tells from
 * them whether a URL is covered. A grant begins in the panel's completion, passes through
 * storeBookmarkForURL and is written under its cleaned path. A lookup scans the stored keys for
 * one that covers the path, then lets a pool thread resolve that record while the caller waits for
 * a limited time. Whether a file can be read is asked of the probe alone and does not depend on
 * grants. Lookups and writes fetch the dictionary from the store each time.
 */
#include "foundation/SandboxURLAccess.h"

#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include "SlidemillLib/Collections.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QThreadPool>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace sm {

namespace {

PathStatus fileSystemStatus(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    // Any failure of stat counts as "does not exist", including a parent folder that may not be
    // searched. Symbolic links are followed, so a dangling link is reported as missing too.
    if (::stat(native.constData(), &info) != 0)
        return {};
    return {true, ::access(native.constData(), R_OK) == 0};
}

// The identity of the file or folder now at a path, so that a record can
// tell when its folder was replaced by another one of the same name.
std::optional<std::pair<qint64, qint64>> fileIdentity(const QString& path, QString* error)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    return std::pair{qint64(info.st_dev), qint64(info.st_ino)};
}

QString filePath(const QUrl& url)
{
    // Keys and looked-up paths both pass through here, which is what lets them be compared as
    // plain text: "/talks/../pics/" becomes "/pics" on either side.
    return QDir::cleanPath(url.toLocalFile());
}

} // namespace

QString sandboxKeyForURL(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    return filePath(url);
}

bool sandboxKeyCoversPath(const QString& key, const QString& path)
{
    if (key.isEmpty() || !path.startsWith(key))
        return false;
    // With key "/talks", "/talks/a.png" has "/" at index 6 and is covered, while "/talks2" has "2"
    // there and is not. The key "/" already ends in the separator, so the character after it is
    // not checked and it covers every absolute path.
    return path.size() == key.size() || key.endsWith(QLatin1Char('/')) || path[key.size()] == QLatin1Char('/');
}

SandboxURLAccess& SandboxURLAccess::sharedInstance()
{
    // Allocated once and never deleted, so callers that run late in the process's exit still find
    // it. It starts without a panel.
    static SandboxURLAccess* instance = new SandboxURLAccess(UserDefaults::standard(), NotificationCenter::defaultCenter());
    return *instance;
}

SandboxURLAccess::SandboxURLAccess(UserDefaults& defaults, NotificationCenter& center, PathProbe probe, FolderAccessPanel panel)
    : m_defaults(defaults)
    , m_center(center)
    , m_probe(probe ? std::move(probe) : PathProbe(fileSystemStatus))
    , m_panel(std::move(panel))
{
    // Must stay in the body, after the members are set: the conversion reads m_defaults and
    // resolves the old records through m_probe.
    migrateBookmarkArrayToDictionary();
}

bool SandboxURLAccess::canAccessURL(const QUrl& url) const
{
    if (!url.isLocalFile())
        return false;
    const PathStatus status = m_probe(filePath(url));
    return status.exists && status.readable;
}

void SandboxURLAccess::storeBookmarkForURL(const QUrl& url)
{
    // A covering grant counts only if it still resolves. When its folder is gone or the answer is
    // late, the URL gets a record of its own.
    if (!bookmarkedURLForURL(url))
        storeBookmarkDataForURL(url);
}

void SandboxURLAccess::startAccessingURL(const QUrl&) const {}

void SandboxURLAccess::stopAccessingURL(const QUrl&) const {}

std::optional<QUrl> SandboxURLAccess::bookmarkedURLForURL(const QUrl& url) const
{
    if (!url.isLocalFile())
        return std::nullopt;
    const QString path = filePath(url);
    const QVariantMap dictionary = bookmarkDataDictionary();
    // The map iterates in key order, so an outer folder such as "/talks" is met before "/talks/a",
    // and the first covering key decides the answer.
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        if (sandboxKeyCoversPath(it.key(), path))
            return URLByResolvingBookmarkData(it.value().toByteArray());
    }
    return std::nullopt;
}

std::optional<QByteArray> SandboxURLAccess::makeBookmarkData(const QString& path, QString* error)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const auto identity = fileIdentity(absolute, error);
    if (!identity)
        return std::nullopt;
    QJsonObject record;
    record.insert(QStringLiteral("path"), absolute);
    record.insert(QStringLiteral("device"), identity->first);
    record.insert(QStringLiteral("inode"), identity->second);
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

SandboxURLAccess::Resolution SandboxURLAccess::resolve(const QByteArray& data, const PathProbe& probe)
{
    Resolution result;
    // Malformed data gives an empty object and so an empty path, which the check below turns into
    // an error instead of a URL.
    const QJsonObject record = QJsonDocument::fromJson(data).object();
    const QString path = record.value(QStringLiteral("path")).toString();
    if (path.isEmpty()) {
        result.error = QStringLiteral("not a folder grant record");
        return result;
    }
    if (!probe(path).exists) {
        result.error = QStringLiteral("no file or folder at %1").arg(path);
        return result;
    }
    // The identity comes from the real file system even when a custom probe is set. If it cannot
    // be read, the record is not called stale and the URL is still returned. A record lacking the
    // device or inode number reads it as 0 and so normally counts as stale.
    if (const auto identity = fileIdentity(path, nullptr)) {
        result.stale = record.value(QStringLiteral("device")).toInteger() != identity->first
            || record.value(QStringLiteral("inode")).toInteger() != identity->second;
    }
    result.url = QUrl::fromLocalFile(path);
    return result;
}

std::optional<QUrl> SandboxURLAccess::URLByResolvingBookmarkData(const QByteArray& data) const
{
    if (data.isEmpty())
        return std::nullopt;

    // The worker owns its share of this state: an answer that comes after
    // the caller stopped waiting lands here and is dropped with it.
    struct Pending {
        QSemaphore finished;
        Resolution result;
    };
    auto pending = std::make_shared<Pending>();
    // The task captures copies of the data and the probe, not this object, because it may still be
    // running after the caller has given up or the keeper is gone.
    QThreadPool::globalInstance()->start([pending, data, probe = m_probe] {
        pending->result = resolve(data, probe);
        pending->finished.release();
    });
    // The result may be read only after the semaphore is acquired; on a timeout the worker may
    // still be writing it.
    if (!pending->finished.tryAcquire(1, int(resolutionTimeout.count())))
        return std::nullopt;

    const Resolution& result = pending->result;
    if (!result.error.isEmpty())
        systemLog(QStringLiteral("Error resolving bookmark data: %1").arg(result.error));
    // The folder at the path is another one than was recorded, so the record is rewritten with the
    // present identity and the next lookup finds it fresh.
    if (result.url && result.stale)
        writeBookmarkDataForURL(*result.url);
    return result.url;
}

void SandboxURLAccess::storeBookmarkDataForURL(const QUrl& url)
{
    writeBookmarkDataForURL(url);
}

// Lookups refresh stale records as they go, so writing is not limited to
// the storing operations: the store lives in the user defaults, not here.
void SandboxURLAccess::writeBookmarkDataForURL(const QUrl& url) const
{
    const QString key = sandboxKeyForURL(url);
    // This is the reason logged for a URL without a key; for a file URL makeBookmarkData replaces
    // it with the system's own text.
    QString error = QStringLiteral("not a file URL");
    std::optional<QByteArray> data;
    if (!key.isEmpty())
        data = makeBookmarkData(key, &error);
    if (!data)
        systemLog(QStringLiteral("Error creating bookmark data for URL %1: %2").arg(url.toString(), error));
    if (key.isEmpty())
        return;

    // The dictionary is stored as one value, so a change reads it whole, alters one entry and
    // writes it back.
    QVariantMap dictionary = bookmarkDataDictionary();
    if (data)
        dictionary.insert(key, *data);
    else
        dictionary.remove(key);
    m_defaults.setValue(QString::fromLatin1(bookmarksDictionaryKey), dictionary);
}

QVariantMap SandboxURLAccess::bookmarkDataDictionary() const
{
    return m_defaults.dictionaryForKey(QString::fromLatin1(bookmarksDictionaryKey));
}

void SandboxURLAccess::setBookmarkDataDictionary(const QVariantMap& dictionary)
{
    m_defaults.setValue(QString::fromLatin1(bookmarksDictionaryKey), dictionary);
}

void SandboxURLAccess::migrateBookmarkArrayToDictionary()
{
    const QString arrayKey = QString::fromLatin1(bookmarksArrayKey);
    const QVariant stored = m_defaults.value(arrayKey);
    // Once converted, the array key is removed, so later constructions stop here.
    if (stored.typeId() != QMetaType::QVariantList)
        return;

    QVariantMap dictionary;
    for (const QVariant& entry : stored.toList()) {
        const QByteArray data = entry.toByteArray();
        // Records that do not resolve are left out. Two that lead to the same path share a key,
        // and the later one wins.
        if (const auto url = URLByResolvingBookmarkData(data))
            dictionary.insert(sandboxKeyForURL(QUrl::fromLocalFile(url->toLocalFile())), data);
    }
    setBookmarkDataDictionary(dictionary);
    m_defaults.removeValue(arrayKey);
    m_defaults.synchronize();
}

void SandboxURLAccess::askForPermissionToAccessPaths(const QList<QUrl>& urls, const QString& message, QObject* window)
{
    if (urls.isEmpty())
        return;
    if (!m_panel) {
        systemLog(QStringLiteral("Error asking for access to %1 path(s): no folder panel is set").arg(urls.size()));
        return;
    }
    QStringList paths;
    for (const QUrl& url : urls)
        paths << (url.isLocalFile() ? filePath(url) : url.path());
    const QString commonFolder = commonAncestorDirectory(paths).value_or(QString());

    // The panel's remembered folder is borrowed while it is open.
    const QString lastRootKey = QString::fromLatin1(lastRootDirectoryKey);
    const QVariant remembered = m_defaults.value(lastRootKey);
    m_defaults.setValue(lastRootKey, commonFolder);
    m_defaults.synchronize();

    m_panel({commonFolder, message, window}, [this, remembered, lastRootKey](const std::optional<QString>& chosen) {
        if (chosen) {
            // A confirmation with nothing selected stores no grant but still posts the
            // notification; a cancel does neither.
            if (!chosen->isEmpty())
                storeBookmarkForURL(QUrl::fromLocalFile(*chosen));
            dispatchAsyncMain([this] { m_center.post(QString::fromLatin1(SandboxURLAccessChangedNotification)); });
        }
        // Runs after a cancel as well, so the folder remembered before the request comes back
        // either way. If there was none, nothing is put back.
        if (remembered.isValid()) {
            dispatchAsyncMain([this, remembered, lastRootKey] {
                m_defaults.setValue(lastRootKey, remembered);
                m_defaults.synchronize();
            });
        }
    });
}

} // namespace sm

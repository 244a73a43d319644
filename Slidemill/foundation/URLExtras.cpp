#include "foundation/URLExtras.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QUrlQuery>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace sm {

namespace {

QString pathOf(const QUrl& url) { return url.isLocalFile() ? url.toLocalFile() : QString(); }

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The user database's home folder for the uid or the name.
QString homeFromPasswd(const passwd* entry) { return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString(); }

QString homeOfUid(uid_t uid)
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    while (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &result) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return homeFromPasswd(result);
}

bool copyItem(const QString& source, const QString& destination, QString* error)
{
    const QFileInfo info(source);
    if (!info.exists() && !info.isSymLink()) {
        *error = QStringLiteral("No such file or directory");
        return false;
    }
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink()) {
        *error = QStringLiteral("File exists");
        return false;
    }
    if (info.isSymLink()) {
        if (!QFile::link(info.symLinkTarget(), destination)) {
            *error = QStringLiteral("Could not create the symbolic link");
            return false;
        }
        return true;
    }
    if (info.isDir()) {
        if (!QDir().mkdir(destination)) {
            *error = QStringLiteral("Could not create the folder");
            return false;
        }
        const QDir dir(source);
        for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!copyItem(dir.filePath(name), destination + QLatin1Char('/') + name, error))
                return false;
        return true;
    }
    QFile file(source);
    if (!file.copy(destination)) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool removeItem(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// Whether the MIME type, one of its ancestors or aliases is the wanted type
// or, for "media/*", of that media type.
// The names a MIME type answers to: its own, its ancestors' and its
// aliases. Kept by type for the life of the program: asking the database
// for them costs as much as finding the type of a name, and a deck asks
// once for each of its pictures.
QStringList namesOfMimeType(const QMimeType& type)
{
    static std::mutex mutex;
    static QHash<QString, QStringList> known;
    const QString name = type.name();
    {
        const std::lock_guard lock(mutex);
        if (const auto found = known.constFind(name); found != known.cend())
            return *found;
    }
    QStringList names = type.allAncestors();
    names.prepend(name);
    names += type.aliases();
    const std::lock_guard lock(mutex);
    known.insert(name, names);
    return names;
}

bool conforms(const QMimeType& type, const QString& wanted)
{
    const QStringList names = namesOfMimeType(type);
    const bool wildcard = wanted.endsWith(QLatin1String("/*"));
    const QStringView mediaType = wildcard ? QStringView(wanted).chopped(1) : QStringView(); // "video/"
    for (const QString& name : names) {
        if (wildcard ? name.startsWith(mediaType) : name == wanted)
            return true;
    }
    return false;
}

// The name patterns of every MIME type that conforms to one of a list of
// types: a name that matches none of them cannot be given such a type by
// its name. Finding the type of a name walks all the database's patterns,
// under its lock; a deck of many pictures asks once for each picture, and
// most of its names end in a plain extension of another kind.
class MimeNamePatterns {
public:
    MimeNamePatterns(const QMimeDatabase& database, const QStringList& mimeTypes)
    {
        QStringList others;
        for (const QMimeType& type : database.allMimeTypes()) {
            if (!std::any_of(mimeTypes.begin(), mimeTypes.end(), [&](const QString& wanted) { return conforms(type, wanted); }))
                continue;
            for (const QString& pattern : type.globPatterns()) {
                const QStringView extension = QStringView(pattern).mid(1);
                if (pattern.startsWith(QLatin1String("*.")) && !extension.contains(QLatin1Char('*'))
                    && !extension.contains(QLatin1Char('?')) && !extension.contains(QLatin1Char('[')))
                    m_extensions.insert(extension.toString().toLower());
                else
                    others << QRegularExpression::wildcardToRegularExpression(pattern);
            }
        }
        // One expression for all the other patterns: a name is matched once.
        if (!others.isEmpty())
            m_others = QRegularExpression(others.join(QLatin1Char('|')), QRegularExpression::CaseInsensitiveOption);
    }

    // Matching without regard to case, as the database may: a name that
    // matches here may still be of another type, never the reverse.
    bool mayMatch(const QString& name) const
    {
        for (qsizetype dot = name.indexOf(QLatin1Char('.')); dot >= 0; dot = name.indexOf(QLatin1Char('.'), dot + 1))
            if (m_extensions.contains(name.mid(dot).toLower()))
                return true;
        return m_others && m_others->match(name).hasMatch();
    }

private:
    QSet<QString> m_extensions; // ".mp4"
    std::optional<QRegularExpression> m_others;
};

constexpr int DirectMimeLookups = 2000;

// Whether a name (of no file that is there) may be given one of the types, or of a
// type that conforms to one, by the database.
bool mayNameMatchMimeTypes(const QMimeDatabase& database, const QString& path, const QStringList& mimeTypes)
{
    // A name of a folder is given the folder's type, not by its patterns.
    if (path.endsWith(QLatin1Char('/')))
        return true;
    // Gathering the patterns costs as much as a few thousand look-ups: a talk
    // of a few pictures asks the database itself.
    static std::atomic<int> asked = 0;
    if (asked.load(std::memory_order_relaxed) < DirectMimeLookups) {
        asked.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    static std::mutex mutex;
    static std::map<QStringList, std::shared_ptr<const MimeNamePatterns>> known;
    std::shared_ptr<const MimeNamePatterns> patterns;
    {
        const std::lock_guard lock(mutex);
        if (const auto found = known.find(mimeTypes); found != known.end())
            patterns = found->second;
    }
    if (!patterns) {
        patterns = std::make_shared<const MimeNamePatterns>(database, mimeTypes);
        const std::lock_guard lock(mutex);
        known.emplace(mimeTypes, patterns);
    }
    return patterns->mayMatch(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

} // namespace

namespace URLExtras {

bool brk_isReadable(const QUrl& url)
{
    const QString path = pathOf(url);
    return !path.isEmpty() && ::access(QFile::encodeName(path).constData(), R_OK) == 0;
}

std::optional<QDateTime> brk_modificationDate(const QUrl& url)
{
    const QString path = pathOf(url);
    struct stat st { };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) {
        const QString error = path.isEmpty() ? QStringLiteral("not a file URL") : errnoText(errno);
        systemLog(QStringLiteral("Error reading file attributes at URL %1: %2").arg(url.toString(), error));
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000, Qt::UTC);
}

bool brk_isDirectory(const QUrl& url)
{
    const QString path = pathOf(url);
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString brk_enclosingFolderName(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveFilename | QUrl::StripTrailingSlash).fileName();
}

std::optional<QString> brk_valueForQueryParameter(const QUrl& url, const QString& name)
{
    if (!url.hasQuery())
        return std::nullopt;
    const QString query = url.query(QUrl::FullyDecoded);
    for (const QString& piece : query.split(QLatin1Char('&'))) {
        const QStringList parts = piece.split(QLatin1Char('='));
        if (parts.size() == 2 && parts[0] == name)
            return parts[1];
    }
    return std::nullopt;
}

QUrl brk_applicationSupportDirectory()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty() || !QDir().mkpath(base))
        systemLog(QStringLiteral("Error locating application support directory: %1")
                      .arg(QStringLiteral("no writable data folder")));
    const QString folder = base + QLatin1Char('/') + BundleExtras::mainBundleIdentifier();
    if (!QDir().mkpath(folder))
        systemLog(QStringLiteral("Error creating directory at URL %1: %2")
                      .arg(QUrl::fromLocalFile(folder).toString(), errnoText(errno)));
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    return QUrl::fromLocalFile(resolved.isEmpty() ? folder : resolved);
}

void brk_enumerateContentsIncludingPropertiesForKeys(const QUrl& folder, const QStringList& keys,
                                                     EnumerationOptions options,
                                                     const std::function<void(const QUrl&, bool& stop)>& block)
{
    const QString root = QFileInfo(pathOf(folder)).canonicalFilePath();
    if (root.isEmpty()) {
        systemLog(QStringLiteral("Error enumerating %1: %2").arg(folder.toString(), QStringLiteral("No such file or directory")));
        return;
    }
    QDir::Filters filters = QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot;
    if (!(options & SkipsHiddenFiles))
        filters |= QDir::Hidden;
    // Depth first, pre-order: a folder before its contents.
    std::function<bool(const QString&)> walk = [&](const QString& dirPath) -> bool {
        QDir dir(dirPath);
        if (!dir.isReadable()) {
            systemLog(QStringLiteral("Error enumerating %1: %2")
                          .arg(QUrl::fromLocalFile(dirPath).toString(), QStringLiteral("Permission denied")));
            return true;
        }
        const QFileInfoList entries = dir.entryInfoList(filters, QDir::Name);
        for (const QFileInfo& entry : entries) {
            const QString path = entry.filePath();
            if (path == root)
                continue;
            bool stop = false;
            block(QUrl::fromLocalFile(path), stop);
            if (stop)
                return false;
            if (entry.isDir() && !entry.isSymLink() && !(options & SkipsSubdirectoryDescendants))
                if (!walk(path))
                    return false;
        }
        return true;
    };
    walk(root);
}

bool brk_copyToURL(const QUrl& source, const QUrl& destination)
{
    QString error;
    if (!copyItem(pathOf(source), pathOf(destination), &error)) {
        systemLog(QStringLiteral("Error copying file from %1 to %2: %3")
                      .arg(source.toString(), destination.toString(), error));
        return false;
    }
    return true;
}

bool brk_moveToURL(const QUrl& source, const QUrl& destination)
{
    const QString from = pathOf(source);
    const QString to = pathOf(destination);
    QString error;
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) {
        error = QStringLiteral("File exists");
    } else if (!QFileInfo::exists(from) && !QFileInfo(from).isSymLink()) {
        error = QStringLiteral("No such file or directory");
    } else if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) {
        return true;
    } else if (errno == EXDEV) {
        // Another file system: copy, then remove the original.
        if (copyItem(from, to, &error)) {
            if (removeItem(from))
                return true;
            error = QStringLiteral("Could not remove the original");
        }
    } else {
        error = errnoText(errno);
    }
    systemLog(QStringLiteral("Error moving file from %1 to %2: %3").arg(source.toString(), destination.toString(), error));
    return false;
}

bool brk_pathExtensionMatchesAnyOfMimeTypes(const QUrl& url, const QStringList& mimeTypes)
{
    static const QMimeDatabase database;
    if (!url.isLocalFile()) {
        const QString path = url.path();
        if (!mayNameMatchMimeTypes(database, path, mimeTypes))
            return false;
        const QMimeType type = database.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        return type.isValid() && !type.isDefault()
               && std::any_of(mimeTypes.begin(), mimeTypes.end(), [&](const QString& wanted) { return conforms(type, wanted); });
    }
    const QString path = url.toLocalFile();
    // A file that is not there has no content to tell its type: only its
    // name can, as for other URLs.
    struct stat entry { };
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0 && !mayNameMatchMimeTypes(database, path, mimeTypes))
        return false;
    const QMimeType type = database.mimeTypeForFile(path);
    if (!type.isValid() || type.isDefault())
        return false;
    for (const QString& wanted : mimeTypes)
        if (conforms(type, wanted))
            return true;
    return false;
}

bool brk_matchesAnyOfMimeTypes(const QUrl& url, const QStringList& mimeTypes)
{
    return brk_pathExtensionMatchesAnyOfMimeTypes(url, mimeTypes);
}

bool brk_pathExtensionIsMovie(const QUrl& url) { return brk_pathExtensionMatchesAnyOfMimeTypes(url, {QStringLiteral("video/*")}); }
bool brk_pathExtensionIsImage(const QUrl& url) { return brk_pathExtensionMatchesAnyOfMimeTypes(url, {QStringLiteral("image/*")}); }
bool brk_pathExtensionIsGIF(const QUrl& url) { return brk_pathExtensionMatchesAnyOfMimeTypes(url, {QStringLiteral("image/gif")}); }

std::optional<QUrl> brk_homeURLWithoutSandboxContainer()
{
    const QString home = homeOfUid(::getuid());
    if (home.isEmpty())
        return std::nullopt;
    return QUrl::fromLocalFile(home);
}

QString homeFolderOfUser(const QString& name)
{
    const QByteArray n = name.toLocal8Bit();
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    while (getpwnam_r(n.constData(), &entry, buffer.data(), buffer.size(), &result) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return homeFromPasswd(result);
}

bool brk_isAnchorLink(const QUrl& url) { return url.toString().startsWith(QLatin1Char('#')); }

} // namespace URLExtras

namespace BundleExtras {

QString mainBundleIdentifier() { return QStringLiteral("vov.brackenworks.slidemill"); }

std::optional<QString> brk_shortVersionString()
{
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        return std::nullopt;
    return version;
}

} // namespace BundleExtras

} // namespace sm

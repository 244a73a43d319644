/*
 * Copies the bundled example folders into the user's data folder, marks the copies with a date and
 * a theme, and lists them afterwards. The constructor runs the copying, which compares the version
 * kept in the user defaults with the current one to decide whether existing copies are replaced. A
 * replaced copy is renamed with the word "modified", and the example test looks for that word in
 * the enclosing folder's name, so the renaming and the listing must agree on it.
 */
#include "desktop/ExamplePresentationManager.h"

#include "foundation/PresentationFileAttributes.h"
#include "foundation/URLExtras.h"
#include "platform/Log.h"
#include "themes/ThemeResources.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

#include <algorithm>

namespace sm {

namespace {

struct ExampleTheme {
    const char* prefix;
    const char* theme;
    const char* scheme;
};

// Prefixes must be in lower case, because they are compared with the lower-cased file name. The
// first match wins, so a longer prefix has to stand before a shorter one that it begins with.
constexpr ExampleTheme exampleThemes[] = {
    {"working with images", "zurich", "scheme3"},
    {"slidemill basics", "business class", "scheme4"},
    {"big text", "letters from sweden", "scheme5"},
    {"education", "plain jane", "scheme7"},
    {"tables", "titillium", "scheme4"},
};

} // namespace

ExamplePresentationManager::Places ExamplePresentationManager::standardPlaces()
{
    Places places;
    places.resourceFolder = ThemeResources::resourcePath(QStringLiteral("example"));
    places.examplesFolder = QDir(URLExtras::brk_applicationSupportDirectory().toLocalFile()).filePath(QStringLiteral("example"));
    places.version = BundleExtras::brk_shortVersionString().value_or(QString());
    places.userDefaults = &UserDefaults::standard();
    return places;
}

ExamplePresentationManager::ExamplePresentationManager()
    : ExamplePresentationManager(standardPlaces())
{
}

// The places must be set before the body runs, as the copying reads them. File work is done before
// the constructor returns.
ExamplePresentationManager::ExamplePresentationManager(Places places)
    : m_places(std::move(places))
{
    copyExamplePresentationsIfNeeded();
}

bool ExamplePresentationManager::isMarkdownOrText(const QString& path)
{
    const QFileInfo file(path);
    // The extension settles this case without asking the MIME database, so it does not depend on
    // which types the system knows.
    if (file.suffix().compare(QLatin1String("md"), Qt::CaseInsensitive) == 0)
        return true;
    // MatchExtension goes by the file name alone, without reading the content. Types derived from
    // text/plain count as well.
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).inherits(QStringLiteral("text/plain"));
}

bool ExamplePresentationManager::isExamplePresentation(const QUrl& url) const
{
    // Inside the folder, whole names: "example-old/a.md" is not in "example".
    QString folder = m_places.examplesFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString path = url.toLocalFile();
    // The emptiness test is on the member and not on the local folder, which by now ends in a
    // slash: an empty setting would have become "/", the start of every absolute path.
    return url.isLocalFile() && !m_places.examplesFolder.isEmpty() && path.startsWith(folder) && isMarkdownOrText(path)
           && !URLExtras::brk_enclosingFolderName(url).contains(QLatin1String("modified"));
}

QList<QUrl> ExamplePresentationManager::examplePresentationURLs() const
{
    QList<QUrl> urls;
    if (!QFileInfo(m_places.examplesFolder).isDir())
        return urls;
    URLExtras::brk_enumerateContentsIncludingPropertiesForKeys(examplePresentationsDirectory(), {}, URLExtras::EnumerationNone,
                                                               [&](const QUrl& url, bool&) {
                                                                   if (QFileInfo(url.toLocalFile()).isFile() && isExamplePresentation(url))
                                                                       urls << url;
                                                               });
    // Only folder names are compared, so files of the same folder keep the order in which the walk
    // met them.
    std::stable_sort(urls.begin(), urls.end(), [](const QUrl& a, const QUrl& b) {
        return URLExtras::brk_enclosingFolderName(a) < URLExtras::brk_enclosingFolderName(b);
    });
    return urls;
}

// Without user defaults this is false, so existing copies are then moved aside on every refresh.
bool ExamplePresentationManager::examplePresentationsHaveBeenCopied() const
{
    return m_places.userDefaults && m_places.userDefaults->stringForKey(VersionKey) == m_places.version;
}

void ExamplePresentationManager::markAsCopied()
{
    if (m_places.userDefaults)
        m_places.userDefaults->setValue(VersionKey, m_places.version);
}

// With "Tables" already copied by an earlier version, the old folder becomes "Tables (modified 0)"
// and a fresh "Tables" is copied. With the same version it is left as it is, but an example folder
// the user deleted is copied again.
void ExamplePresentationManager::copyExamplePresentationsIfNeeded()
{
    QDir().mkpath(m_places.examplesFolder);
    const bool copiedBefore = examplePresentationsHaveBeenCopied();
    const QDir resources(m_places.resourceFolder);
    for (const QFileInfo& child : resources.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString destination = QDir(m_places.examplesFolder).filePath(child.fileName());
        if (QFileInfo::exists(destination)) {
            if (copiedBefore)
                continue;
            // The move frees the name for the fresh copy and keeps the user's changes.
            renameExistingExampleAtURL(QUrl::fromLocalFile(destination));
        }
        URLExtras::brk_copyToURL(QUrl::fromLocalFile(child.absoluteFilePath()), QUrl::fromLocalFile(destination));
        setExtendedAttributesForExampleAtURL(QUrl::fromLocalFile(destination));
    }
    // Recorded after the loop, so a run that is cut short is repeated by the next manager.
    markAsCopied();
}

void ExamplePresentationManager::renameExistingExampleAtURL(const QUrl& folder)
{
    const QFileInfo info(folder.toLocalFile());
    // Counting starts at 0: if "Tables (modified 0)" exists, "Tables (modified 1)" is tried next,
    // so earlier set-aside copies are not overwritten.
    for (unsigned long n = 0;; ++n) {
        const QString candidate = info.dir().filePath(QStringLiteral("%1 (%2 %3)").arg(info.fileName(), QStringLiteral("modified")).arg(n));
        if (!QFileInfo::exists(candidate)) {
            URLExtras::brk_moveToURL(folder, QUrl::fromLocalFile(candidate));
            return;
        }
    }
}

QUrl ExamplePresentationManager::urlForMarkdownFileInFolder(const QUrl& folder)
{
    QUrl found;
    if (!QFileInfo(folder.toLocalFile()).isDir())
        return found;
    URLExtras::brk_enumerateContentsIncludingPropertiesForKeys(folder, {}, URLExtras::EnumerationNone, [&](const QUrl& url, bool& stop) {
        if (QFileInfo(url.toLocalFile()).isFile() && isMarkdownOrText(url.toLocalFile())) {
            found = url;
            // Ends the walk, otherwise a later match would replace this one.
            stop = true;
        }
    });
    return found;
}

void ExamplePresentationManager::setExtendedAttributesForExampleAtURL(const QUrl& folder)
{
    const QUrl file = urlForMarkdownFileInFolder(folder);
    if (file.isEmpty())
        return;
    SlidemillAttributes::setSlidemillDate(file, QDateTime::currentDateTimeUtc());
    // The date is set on whichever file was found, the theme and variant only when its name has a
    // known beginning.
    if (const auto theme = themeForExampleFileName(QFileInfo(file.toLocalFile()).fileName())) {
        SlidemillAttributes::setSlidemillTheme(file, theme->first);
        SlidemillAttributes::setSlidemillVariant(file, theme->second);
    }
}

std::optional<std::pair<QString, QString>> ExamplePresentationManager::themeForExampleFileName(const QString& fileName)
{
    // "Big Text Demo.md" becomes "big text demo.md", matches "big text" and yields "letters from
    // sweden" with "scheme5".
    const QString lower = fileName.toLower();
    for (const ExampleTheme& entry : exampleThemes)
        if (lower.startsWith(QLatin1String(entry.prefix)))
            return std::make_pair(QString::fromLatin1(entry.theme), QString::fromLatin1(entry.scheme));
    return std::nullopt;
}

QString ExamplePresentationManager::titleForExampleURL(const QUrl& url)
{
    // Only the last extension is cut: "big TEXT.v2.md" gives "Big Text.v2". Double spaces yield
    // empty words, which are skipped below and restored by the join.
    QStringList words = QFileInfo(url.toLocalFile()).completeBaseName().split(QLatin1Char(' '));
    for (QString& word : words)
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(QLatin1Char(' '));
}

} // namespace sm

/*
 * Checks the URL helpers mostly against real files that a test writes into its own temporary
 * directory, so no fixture has to exist beforehand. Questions about file types get the widest
 * treatment: first a table written by hand, then names made from the patterns in Qt's MIME
 * database, with the database itself as the reference. The shared log and the application version
 * belong to the whole process, so the tests that change them put them back before they end.
 */
#include "foundation/URLExtras.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

using namespace sm;
using namespace sm::URLExtras;

namespace {

// The fatal assertion returns from this helper alone, so a calling test goes on after a failed
// open. The file is closed when f goes out of scope, which means the bytes are on disk for
// whatever the caller does next.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The smallest GIF file (a 1x1 image).
const QByteArray kGif = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");

} // namespace

TEST(URLExtras, QueryParameters)
{
    struct Case {
        const char* url;
        const char* name;
        std::optional<QString> expected;
    };
    // A name counts when its piece splits into exactly a name and a value: v=a=b and a bare v both
    // give nothing. Percent signs are decoded before the split, so v%3D1 is read as v=1 and gives
    // 1. Of repeated names the first wins, so v=2&v=3 gives 2.
    const Case cases[] = {
        {"https://www.youtube.com/watch?v=abc&t=10", "v", QStringLiteral("abc")},
        {"https://www.youtube.com/watch?v=abc&t=10", "t", QStringLiteral("10")},
        {"https://x/watch?v=a=b", "v", std::nullopt},
        {"https://x/watch?v%3D1", "v", QStringLiteral("1")},
        {"https://x/watch?v", "v", std::nullopt},
        {"https://x/watch?t=1&v=2&v=3", "v", QStringLiteral("2")},
        {"https://x/watch", "v", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(brk_valueForQueryParameter(QUrl(QString::fromLatin1(c.url)), QString::fromLatin1(c.name)), c.expected);
    }
}

TEST(URLExtras, AnchorLinksAndEnclosingFolder)
{
    // A URL that is nothing but a fragment is an anchor link; the same fragment behind a full
    // address is not.
    EXPECT_TRUE(brk_isAnchorLink(QUrl(QStringLiteral("#intro"))));
    EXPECT_FALSE(brk_isAnchorLink(QUrl(QStringLiteral("https://example.com/#intro"))));
    EXPECT_EQ(brk_enclosingFolderName(QUrl::fromLocalFile(QStringLiteral("/a/b/c.md"))), QStringLiteral("b"));
    // The parent of /c.md is the root, which has no name. QString() compares equal to any empty
    // string, so null and empty both pass here.
    EXPECT_EQ(brk_enclosingFolderName(QUrl::fromLocalFile(QStringLiteral("/c.md"))), QString());
}

TEST(URLExtras, ReadableDirectoryAndModificationDate)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.md"));
    writeBytes(file, "x");
    EXPECT_TRUE(brk_isReadable(QUrl::fromLocalFile(file)));
    EXPECT_FALSE(brk_isReadable(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing")))));
    EXPECT_FALSE(brk_isReadable(QUrl(QStringLiteral("https://example.com/a.md"))));
    // Mode 000: readable only to root.
    QFile::setPermissions(file, QFileDevice::Permissions());
    // Root reads files whatever their mode, so the expected answer comes from the effective user
    // id. A fixed false would fail wherever the tests run as root.
    EXPECT_EQ(brk_isReadable(QUrl::fromLocalFile(file)), ::geteuid() == 0);
    // Gives the owner access again before the same file serves the remaining checks.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    EXPECT_TRUE(brk_isDirectory(QUrl::fromLocalFile(dir.path())));
    EXPECT_FALSE(brk_isDirectory(QUrl::fromLocalFile(file)));
    EXPECT_FALSE(brk_isDirectory(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing")))));

    const auto date = brk_modificationDate(QUrl::fromLocalFile(file));
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(date);
    // The file has just been written, so its date must lie within a minute of now, on either side.
    // secsTo compares moments in time, so the time zone of the returned date does not matter.
    EXPECT_LE(qAbs(date->secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_FALSE(brk_modificationDate(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing")))));
}

TEST(URLExtras, CopyAndMove)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.md"));
    const QString b = dir.filePath(QStringLiteral("b.md"));
    const QString c = dir.filePath(QStringLiteral("c.md"));
    writeBytes(a, "a");
    writeBytes(b, "b");
    QStringList logged;
    // The lambda refers to the local list, so the logger has to leave the shared log before this
    // test returns. A fatal assertion placed between here and removeLogger would skip the removal
    // and leave a dangling reference behind.
    auto logger = std::make_shared<FunctionLogger>([&](LogLevel, const QString& m) { logged << m; });
    Log::shared().addLogger(logger);

    EXPECT_TRUE(brk_copyToURL(QUrl::fromLocalFile(a), QUrl::fromLocalFile(c)));
    // The target exists already, so the copy must refuse. That b kept its content is checked
    // further down, after the move has been refused too.
    EXPECT_FALSE(brk_copyToURL(QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)));
    // Moving onto an existing item fails and leaves both.
    EXPECT_FALSE(brk_moveToURL(QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)));
    EXPECT_TRUE(QFile::exists(a));
    QFile bf(b);
    bf.open(QIODevice::ReadOnly);
    // Still b and not a: neither the refused copy nor the refused move wrote to the target.
    EXPECT_EQ(bf.readAll(), "b");
    const QString d = dir.filePath(QStringLiteral("d.md"));
    // The same source moves without trouble once the target name is free, so the earlier refusal
    // was due to the existing file.
    EXPECT_TRUE(brk_moveToURL(QUrl::fromLocalFile(a), QUrl::fromLocalFile(d)));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(d));

    // Folders are copied with their contents.
    QDir().mkpath(dir.filePath(QStringLiteral("theme/images")));
    writeBytes(dir.filePath(QStringLiteral("theme/images/bg.png")), "png");
    EXPECT_TRUE(brk_copyToURL(QUrl::fromLocalFile(dir.filePath(QStringLiteral("theme"))),
                              QUrl::fromLocalFile(dir.filePath(QStringLiteral("copy")))));
    // The picture lies in a subfolder, so finding it shows that the copy went down the tree. The
    // target URL names the new folder itself, not a parent to put theme into.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("copy/images/bg.png"))));
    Log::shared().removeLogger(logger);
    // The system log gets the failures (through qInfo, not the levelled log).
}

TEST(URLExtras, TypeTests)
{
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("x.gif"));
    const QString png = dir.filePath(QStringLiteral("x.png"));
    writeBytes(gif, kGif);
    struct Case {
        QUrl url;
        bool image, gif, movie;
    };
    // Of the local paths here only x.gif exists; the others have to be answered by name. photo.JPG
    // shows that case is ignored, and anim.gif?x=1 that a query is not taken for part of the
    // extension.
    const Case cases[] = {
        {QUrl::fromLocalFile(gif), true, true, false},
        {QUrl::fromLocalFile(png), true, false, false}, // missing: by name
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("clip.mp4"))), false, false, true},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("clip.mov"))), false, false, true},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("photo.JPG"))), true, false, false},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("drawing.svg"))), true, false, false},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("talk.md"))), false, false, false},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("noextension"))), false, false, false},
        {QUrl(QStringLiteral("https://example.com/anim.gif?x=1")), true, true, false},
        {QUrl(QStringLiteral("https://example.com/movie.mp4")), false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        EXPECT_EQ(brk_pathExtensionIsImage(c.url), c.image);
        EXPECT_EQ(brk_pathExtensionIsGIF(c.url), c.gif);
        EXPECT_EQ(brk_pathExtensionIsMovie(c.url), c.movie);
    }
    // A local file without an extension is answered by its content.
    const QString unnamed = dir.filePath(QStringLiteral("animation"));
    // The same bytes as x.gif under a name that says nothing. The row noextension above has no
    // such file behind it and therefore matches no type.
    writeBytes(unnamed, kGif);
    EXPECT_TRUE(brk_pathExtensionIsGIF(QUrl::fromLocalFile(unnamed)));
    EXPECT_TRUE(brk_pathExtensionIsImage(QUrl::fromLocalFile(unnamed)));
    EXPECT_TRUE(brk_matchesAnyOfMimeTypes(QUrl::fromLocalFile(gif), {QStringLiteral("video/*"), QStringLiteral("image/*")}));
    EXPECT_TRUE(brk_pathExtensionMatchesAnyOfMimeTypes(QUrl::fromLocalFile(gif), {QStringLiteral("image/gif")}));
    // An empty list matches nothing; it does not mean that any type will do.
    EXPECT_FALSE(brk_pathExtensionMatchesAnyOfMimeTypes(QUrl::fromLocalFile(gif), {}));
    // A wildcard stands for a whole media type, never for part of a name.
    EXPECT_FALSE(brk_matchesAnyOfMimeTypes(QUrl::fromLocalFile(gif), {QStringLiteral("video/*"), QStringLiteral("image/g*")}));
    // Without the star this is an exact name, not a prefix, so image/gif does not match it.
    EXPECT_FALSE(brk_matchesAnyOfMimeTypes(QUrl::fromLocalFile(gif), {QStringLiteral("image/")}));
}

namespace {

// A name that the glob pattern matches: each wildcard stands for one plain
// character.
QString nameMatchedBy(const QString& pattern)
{
    QString name;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('*') || c == QLatin1Char('?')) {
            name += QLatin1Char('x');
        } else if (c == QLatin1Char('[')) {
            // A set in brackets is replaced by its first character, so *.[ch] becomes x.c. An
            // empty set, or a bracket that is never closed, gives an x instead.
            const qsizetype end = pattern.indexOf(QLatin1Char(']'), i + 1);
            name += end > i + 1 ? pattern[i + 1] : QLatin1Char('x');
            // Jumps to the closing bracket, which the loop's own step then passes. Without a
            // closing bracket the index stays, and the rest of the pattern is read as usual.
            i = end > i ? end : i;
        } else {
            name += c;
        }
    }
    return name;
}

// The reference answer, worked out from the QMimeType alone and without the helpers under test, so
// that a mistake in their shortcuts cannot hide in the expectation.
bool databaseSaysConforms(const QMimeType& type, const QString& wanted)
{
    // For a name it does not know the database returns its default type, which is valid but means
    // unknown. It must count as matching nothing.
    if (!type.isValid() || type.isDefault())
        return false;
    // A type also conforms to its ancestors and goes by its aliases, so all these names are
    // compared, not just its own.
    QStringList names = type.allAncestors() + type.aliases();
    names.prepend(type.name());
    return std::any_of(names.begin(), names.end(), [&](const QString& name) {
        // Chopping the star alone leaves video/ with its slash, so the prefix covers one whole
        // media type. Entries without a wildcard must be equal in full.
        return wanted.endsWith(QLatin1String("/*")) ? name.startsWith(wanted.chopped(1)) : name == wanted;
    });
}

} // namespace

// A deck of many pictures asks the type of many names: whatever shortcut
// answers them, the answer for a name of no file that is there stays the
// database's, for every name pattern the database knows, in any case.
TEST(URLExtras, TypesOfManyNamesAreTheDatabases)
{
    const QMimeDatabase database;
    // Fixed names for the shapes that are easy to get wrong: upper case, several dots, a leading
    // dot and no dot at all.
    QStringList names = {QStringLiteral("clip.MP4"), QStringLiteral("a.b.webm"), QStringLiteral("photo.png"), QStringLiteral("noextension"),
                         QStringLiteral("archive.tar.gz"), QStringLiteral(".mov"), QStringLiteral("Makefile")};
    for (const QMimeType& type : database.allMimeTypes())
        for (const QString& pattern : type.globPatterns())
            names << nameMatchedBy(pattern) << nameMatchedBy(pattern).toUpper();
    QTemporaryDir dir;
    // This folder is never created, so the local URLs below name no file and there is no content
    // to look at.
    const QString gone = dir.filePath(QStringLiteral("gone/"));
    const QStringList lists[] = {{QStringLiteral("video/*")}, {QStringLiteral("image/*")}, {QStringLiteral("image/gif")}, {QStringLiteral("video/*"), QStringLiteral("image/gif")}};
    // Asked twice over: the first answers may come another way than later ones.
    for (int round = 0; round < 2; ++round) {
        for (const QString& name : names) {
            // Set part by part instead of parsed from one string, so that a character such as # in
            // a generated name stays in the path and does not start a fragment.
            QUrl web;
            web.setScheme(QStringLiteral("https"));
            web.setHost(QStringLiteral("example.com"));
            web.setPath(QLatin1Char('/') + name);
            // MatchExtension keeps the database to the name; it does not open a file.
            const QMimeType type = database.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
            for (const QStringList& wanted : lists) {
                SCOPED_TRACE((name + QLatin1Char(' ') + wanted.join(QLatin1Char(','))).toStdString());
                const bool expected = std::any_of(wanted.begin(), wanted.end(), [&](const QString& one) { return databaseSaysConforms(type, one); });
                // Fatal, so the test ends at the first wrong name. One mistake in a shortcut could
                // otherwise fail for a great many names, lists and rounds.
                ASSERT_EQ(brk_pathExtensionMatchesAnyOfMimeTypes(web, wanted), expected);
                ASSERT_EQ(brk_pathExtensionMatchesAnyOfMimeTypes(QUrl::fromLocalFile(gone + name), wanted), expected);
            }
        }
    }
}

TEST(URLExtras, HomeFromTheUserDatabase)
{
    const auto home = brk_homeURLWithoutSandboxContainer();
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->isLocalFile());
    EXPECT_TRUE(QFileInfo(home->toLocalFile()).isAbsolute());
    // A user the system does not know gives an empty path, not some other user's home.
    EXPECT_TRUE(homeFolderOfUser(QStringLiteral("nosuchuser-slidemill")).isEmpty());
}

TEST(URLExtras, ApplicationSupportDirectoryIsStable)
{
    const QUrl first = brk_applicationSupportDirectory();
    const QUrl second = brk_applicationSupportDirectory();
    EXPECT_EQ(first, second);
    // The directory must exist once the call has returned, so a caller can write into it straight
    // away.
    EXPECT_TRUE(QFileInfo(first.toLocalFile()).isDir());
    EXPECT_EQ(first.fileName(), BundleExtras::mainBundleIdentifier());
    // Under the test's private data folder, never the user's own.
    EXPECT_TRUE(first.toLocalFile().startsWith(QFileInfo(qEnvironmentVariable("XDG_DATA_HOME")).canonicalFilePath()));
}

TEST(URLExtras, EnumerateContents)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("sub/deeper")));
    writeBytes(dir.filePath(QStringLiteral("a.md")), "");
    writeBytes(dir.filePath(QStringLiteral(".hidden")), "");
    writeBytes(dir.filePath(QStringLiteral("sub/b.md")), "");
    writeBytes(dir.filePath(QStringLiteral("sub/deeper/c.md")), "");
    // The walk is expected to report canonical paths. If the temporary folder is reached through a
    // symbolic link, dir.path() may differ in length from them, and cutting by its size would
    // garble the names.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    auto walk = [&](EnumerationOptions options) {
        QStringList seen;
        brk_enumerateContentsIncludingPropertiesForKeys(QUrl::fromLocalFile(dir.path()), {}, options,
                                                        [&](const QUrl& url, bool&) {
                                                            // Drops the root and the slash after it, so
                                                            // root/sub/b.md is noted as sub/b.md and the lists
                                                            // below hold on any machine.
                                                            seen << url.toLocalFile().mid(root.size() + 1);
                                                        });
        return seen;
    };
    // The order is part of the check: sorted by name, with a folder directly before its own
    // contents. Hidden files are included when no option is set.
    EXPECT_EQ(walk(EnumerationNone),
              (QStringList{QStringLiteral(".hidden"), QStringLiteral("a.md"), QStringLiteral("sub"),
                           QStringLiteral("sub/b.md"), QStringLiteral("sub/deeper"), QStringLiteral("sub/deeper/c.md")}));
    // The options combine. The folder sub is still reported itself, but nothing inside it.
    EXPECT_EQ(walk(SkipsHiddenFiles | SkipsSubdirectoryDescendants),
              (QStringList{QStringLiteral("a.md"), QStringLiteral("sub")}));
    int calls = 0;
    // Sets stop to false on the first call and to true on the second. Six entries are there to
    // visit, so a walk that ignored the flag would push the count past two.
    brk_enumerateContentsIncludingPropertiesForKeys(QUrl::fromLocalFile(dir.path()), {}, EnumerationNone,
                                                    [&](const QUrl&, bool& stop) { stop = ++calls == 2; });
    EXPECT_EQ(calls, 2);
}

TEST(BundleExtras, ShortVersionString)
{
    // The version belongs to the application object and not to this test, so it is kept and put
    // back at the end.
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QString());
    // An empty version counts as none: the result is no value, not an empty string.
    EXPECT_FALSE(BundleExtras::brk_shortVersionString());
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    EXPECT_EQ(BundleExtras::brk_shortVersionString(), QStringLiteral("1.2.3"));
    QCoreApplication::setApplicationVersion(saved);
}

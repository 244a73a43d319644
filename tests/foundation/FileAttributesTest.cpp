/*
 * Checks the settings kept beside a talk in extended file attributes, and the thumbnail kept in a
 * cache folder under the talk's identifier. Each fixture test gets a fresh talk file and first
 * probes whether the folder supports user attributes; tests that depend on them are skipped if it
 * does not. Values are written through the typed setters and read back through the getters, and in
 * places through the raw attribute calls, which shows the stored form. A log catcher tells silent
 * absence from reported failure, and one test starts this program again to read the values from
 * another process.
 */
#include "foundation/ExtendedAttributes.h"
#include "foundation/PresentationFileAttributes.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using namespace sm;
namespace A = sm::SlidemillAttributes;

namespace {

class FileAttributes : public ::testing::Test {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so the tests can rely on the
    // folder and the file being there.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("talk.md"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kText);
        // Closed at once so that the text is on disk before attributes are written and contents()
        // reads it back.
        f.close();
        url = QUrl::fromLocalFile(path);
        // The folder must support user extended attributes for most cases.
        supported = ExtendedAttributes::write(path, QStringLiteral("user.probe"), "1");
        // The probe is taken away again, so a test starts with a file that has no attributes from
        // the fixture.
        ExtendedAttributes::remove(path, QStringLiteral("user.probe"));
    }
    // Reads the file anew at each call, to show that writing attributes leaves the text itself
    // alone.
    QByteArray contents() const
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    static inline const QByteArray kText = "# Talk\n\n---\n\nSecond slide\n";
    QTemporaryDir dir;
    QString path;
    QUrl url;
    bool supported = false;
};

// Catches warning lines logged while it lives.
struct LogCatcher {
    // Each line is the level, a colon and the message, as in "WARNING: ...". The list is declared
    // before the logger because the logger's function writes into it.
    QStringList lines;
    std::shared_ptr<Logger> logger = std::make_shared<FunctionLogger>(
        [this](LogLevel level, const QString& m) { lines << logLevelName(level) + QStringLiteral(": ") + m; });
    LogCatcher() { Log::shared().addLogger(logger); }
    // The function captured this object's address, so it must be unregistered before the object
    // goes away. Otherwise a later message would write into freed memory.
    ~LogCatcher() { Log::shared().removeLogger(logger); }
};

} // namespace

TEST_F(FileAttributes, AFileWithoutAttributes)
{
    // Made before the first read, since the point is that missing attributes are ordinary and
    // leave no line in the log.
    LogCatcher log;
    EXPECT_FALSE(A::slidemillThumbnail(url));
    // Zero could not mark a missing ratio, because 0 is a ratio that can be stored. The marker is
    // the largest 64-bit signed number, and the next line pins that number itself, so a change of
    // the constant is noticed.
    EXPECT_EQ(A::slidemillAspectRatio(url), A::NotFound);
    EXPECT_EQ(A::slidemillAspectRatio(url), 9223372036854775807LL);
    EXPECT_FALSE(A::slidemillTheme(url));
    EXPECT_FALSE(A::slidemillVariant(url));
    EXPECT_FALSE(A::slidemillIdentifier(url));
    // A missing date reads as the start of 1970 and not as an invalid date.
    EXPECT_EQ(A::slidemillDate(url), QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FileAttributes, RoundTripWithUserPrefixedNames)
{
    if (!supported)
        GTEST_SKIP() << "no user extended attributes in " << dir.path().toStdString();
    A::setSlidemillTheme(url, QStringLiteral("zurich"));
    A::setSlidemillVariant(url, QStringLiteral("scheme3"));
    A::setSlidemillAspectRatio(url, 1);
    A::setSlidemillIdentifier(url, QStringLiteral("0F9C7B1E-8D2A-4C55-9A53-7E0C3A1B2D4F"));
    // 1700000000750 milliseconds are 1700000000 seconds and 750 milliseconds, which gives the
    // fraction something to lose.
    A::setSlidemillDate(url, QDateTime::fromMSecsSinceEpoch(1700000000750, Qt::UTC));

    EXPECT_EQ(A::slidemillTheme(url), QStringLiteral("zurich"));
    EXPECT_EQ(A::slidemillVariant(url), QStringLiteral("scheme3"));
    EXPECT_EQ(A::slidemillAspectRatio(url), 1);
    EXPECT_EQ(A::slidemillIdentifier(url), QStringLiteral("0F9C7B1E-8D2A-4C55-9A53-7E0C3A1B2D4F"));
    // The fraction of a second is dropped on reading.
    EXPECT_EQ(A::slidemillDate(url), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));

    // Stored under "user." + the name; the aspect ratio as the text "1".
    EXPECT_EQ(ExtendedAttributes::read(path, QStringLiteral("user.zid.ozodoreduzod.AspectRatio")), QByteArray("1"));
    EXPECT_EQ(ExtendedAttributes::read(path, QStringLiteral("user.zid.ozodoreduzod.Theme")), QByteArray("zurich"));
    // The variant is stored under the name ColorScheme, so the setter's name does not tell the
    // name on disk.
    EXPECT_TRUE(ExtendedAttributes::list(path).contains(QStringLiteral("user.zid.ozodoreduzod.ColorScheme")));
    EXPECT_EQ(contents(), kText);
}

TEST_F(FileAttributes, RawReadsTellAbsenceFromOtherFailures)
{
    QString error;
    if (supported) {
        EXPECT_FALSE(ExtendedAttributes::read(path, QStringLiteral("user.absent"), &error));
        EXPECT_TRUE(ExtendedAttributes::isAbsentError(error)) << error.toStdString();
    }
    // Here the file is missing and not the attribute. Both reads return nothing, so the error text
    // is what tells the two apart.
    EXPECT_FALSE(ExtendedAttributes::read(dir.filePath(QStringLiteral("missing")), QStringLiteral("user.x"), &error));
    EXPECT_FALSE(ExtendedAttributes::isAbsentError(error)) << error.toStdString();
    // Removing what is not there reports false. This stands outside the check for support because
    // it holds on either kind of folder.
    EXPECT_FALSE(ExtendedAttributes::remove(path, QStringLiteral("user.absent")));
    EXPECT_TRUE(ExtendedAttributes::list(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST_F(FileAttributes, AspectRatioTextIsReadAsALeadingInteger)
{
    if (!supported)
        GTEST_SKIP() << "no user extended attributes";
    struct Case {
        const char* stored;
        qint64 expected;
    };
    // Leading space and a sign are accepted, then digits are taken up to the first other
    // character, so "+7z" gives 7. Text without digits gives 0, and so does an empty attribute,
    // which exists and is therefore not NotFound. The 20-digit number is too large and is held at
    // the 64-bit maximum, the same number as NotFound.
    const Case cases[] = {{"1", 1}, {"1x", 1}, {"abc", 0}, {" 1", 1}, {"-2", -2}, {"", 0}, {"+7z", 7},
                          {"99999999999999999999", 9223372036854775807LL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(ExtendedAttributes::write(path, QStringLiteral("user.zid.ozodoreduzod.AspectRatio"), c.stored));
        EXPECT_EQ(A::slidemillAspectRatio(url), c.expected);
    }
}

TEST_F(FileAttributes, NothingRemovesIdentifierAndThumbnail)
{
    if (!supported)
        GTEST_SKIP() << "no user extended attributes";
    A::setSlidemillIdentifier(url, QStringLiteral("ABC"));
    // The length is given because the data is raw bytes: one for the escape and eight for "PNG
    // fake", nine in all. The first byte is not valid UTF-8, so a detour through text would damage
    // it.
    A::setSlidemillThumbnail(url, QByteArray("\x89PNG fake", 9));
    EXPECT_EQ(A::slidemillThumbnail(url), QByteArray("\x89PNG fake", 9));
    // The thumbnail goes first, while the identifier that leads to its cache file is still set.
    A::setSlidemillThumbnail(url, std::nullopt);
    EXPECT_FALSE(A::slidemillThumbnail(url));
    A::setSlidemillIdentifier(url, std::nullopt);
    EXPECT_FALSE(A::slidemillIdentifier(url));
    EXPECT_EQ(contents(), kText);
}

TEST_F(FileAttributes, ThumbnailLivesInTheCacheKeyedByIdentifier)
{
    if (!supported)
        GTEST_SKIP() << "no user extended attributes";
    // Larger than every attribute of a file may hold together on ext4.
    const QByteArray png(64 * 1024, 'x');
    // Stored before the large image, and read again at the end to show that the image did not push
    // it out.
    A::setSlidemillTheme(url, QStringLiteral("zurich"));
    A::setSlidemillThumbnail(url, png);
    // A file without an identifier was given one.
    const auto identifier = A::slidemillIdentifier(url);
    ASSERT_TRUE(identifier);
    // A UUID without braces: 32 hexadecimal digits and 4 hyphens. The next line wants its letters
    // in upper case.
    EXPECT_EQ(identifier->size(), 36);
    EXPECT_EQ(*identifier, identifier->toUpper());
    EXPECT_EQ(A::slidemillThumbnail(url), png);
    EXPECT_TRUE(QFile::exists(A::thumbnailCachePath(*identifier)));
    // The image is in the cache alone. No attribute of the file holds it.
    EXPECT_FALSE(ExtendedAttributes::list(path).contains(QStringLiteral("user.zid.ozodoreduzod.Thumbnail")));
    // The small attributes still fit.
    EXPECT_EQ(A::slidemillTheme(url), QStringLiteral("zurich"));
    // An identifier that is not a plain token cannot lead out of the cache folder.
    const QString odd = A::thumbnailCachePath(QStringLiteral("../../etc/passwd"));
    EXPECT_FALSE(odd.contains(QStringLiteral("..")));
    // The path for the odd identifier must begin with the folder that holds the ordinary
    // thumbnail.
    EXPECT_TRUE(odd.startsWith(QFileInfo(A::thumbnailCachePath(*identifier)).absolutePath()));
}

TEST_F(FileAttributes, UnreadableThumbnailIsLoggedAsWarning)
{
    if (!supported)
        GTEST_SKIP() << "no user extended attributes";
    // A fixed identifier lets the test work out the cache path and put an obstacle there before
    // the thumbnail is read.
    A::setSlidemillIdentifier(url, QStringLiteral("UNREADABLE-THUMB"));
    const QString cached = A::thumbnailCachePath(QStringLiteral("UNREADABLE-THUMB"));
    QDir().mkpath(QFileInfo(cached).absolutePath());
    // A folder where the file should be: it exists but cannot be read as one,
    // whether or not we run as root.
    ASSERT_TRUE(QDir().mkpath(cached));
    // Created after the preparations, so the single line counted below comes from the read.
    LogCatcher log;
    EXPECT_FALSE(A::slidemillThumbnail(url));
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].startsWith(QStringLiteral("WARNING: Warning: could not read data for slidemill thumbnail: ")));
    // The identifier is the same in each run, so a folder left here would still be in place for
    // the next one.
    QDir(cached).removeRecursively();
}

TEST_F(FileAttributes, FileSystemWithoutAttributesReadsUnsetAndIgnoresWrites)
{
    // A device node holds no user attributes (root included), and a missing
    // file holds none at all.
    for (const QString& p : {QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("missing.md"))}) {
        SCOPED_TRACE(p.toStdString());
        const QUrl u = QUrl::fromLocalFile(p);
        // The setters return nothing and must not fail loudly. That the writes had no effect shows
        // in the reads further down, which give the same answers as for a file without attributes.
        A::setSlidemillTheme(u, QStringLiteral("zurich"));
        A::setSlidemillAspectRatio(u, 1);
        A::setSlidemillIdentifier(u, std::nullopt);
        A::setSlidemillThumbnail(u, QByteArray("png"));
        A::setSlidemillDate(u, QDateTime::currentDateTimeUtc());
        EXPECT_FALSE(A::slidemillTheme(u));
        EXPECT_EQ(A::slidemillAspectRatio(u), A::NotFound);
        EXPECT_FALSE(A::slidemillIdentifier(u));
        EXPECT_FALSE(A::slidemillThumbnail(u));
        EXPECT_EQ(A::slidemillDate(u).toSecsSinceEpoch(), 0);
    }
    // A setter for a missing file must not create it.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.md"))));
    // A URL that is not a file is no file at all.
    EXPECT_FALSE(A::slidemillTheme(QUrl(QStringLiteral("https://example.com/talk.md"))));
}

TEST_F(FileAttributes, ASecondProcessReadsThem)
{
    if (!supported)
        GTEST_SKIP() << "no user extended attributes";
    // Written before the child starts, so what the child prints can come from the file alone and
    // not from memory shared with this process.
    A::setSlidemillTheme(url, QStringLiteral("fira"));
    A::setSlidemillAspectRatio(url, 0);
    A::setSlidemillIdentifier(url, QStringLiteral("SECOND-PROCESS"));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable does two jobs. It carries the path, and its presence is what makes the child's
    // test run instead of being skipped.
    env.insert(QStringLiteral("SLIDEMILL_ATTRIBUTES_CHILD_FILE"), path);
    // The child may run where there is no display, so Qt is told to do without one.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // Starts this same test program again, with a filter that picks the one test that prints the
    // values.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=FileAttributesChild.PrintsWhatItReads")});
    // Waits up to 60 seconds. The output and the exit code are looked at after the child has
    // ended, when both are complete.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // Searches within the output, because GoogleTest prints its own lines around the one that
    // matters. A ratio of 0 also shows that a stored zero is not taken for a missing value.
    EXPECT_TRUE(out.contains(QStringLiteral("theme=fira;ratio=0;id=SECOND-PROCESS;"))) << out.toStdString();
}

// Runs only as the child of ASecondProcessReadsThem.
TEST(FileAttributesChild, PrintsWhatItReads)
{
    // In an ordinary run of all tests the variable is not set, and the test skips itself.
    const QByteArray file = qgetenv("SLIDEMILL_ATTRIBUTES_CHILD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "runs as a child process only";
    const QUrl u = QUrl::fromLocalFile(QString::fromLocal8Bit(file));
    // A dash stands for a missing theme or identifier, so a failed read gives a visible difference
    // in the parent's message.
    const QString line = QStringLiteral("theme=%1;ratio=%2;id=%3;\n")
                             .arg(A::slidemillTheme(u).value_or(QStringLiteral("-")))
                             .arg(A::slidemillAspectRatio(u))
                             .arg(A::slidemillIdentifier(u).value_or(QStringLiteral("-")));
    std::fputs(line.toUtf8().constData(), stdout);
    // Standard output is a pipe here and therefore buffered, so the line is pushed out at once.
    std::fflush(stdout);
}

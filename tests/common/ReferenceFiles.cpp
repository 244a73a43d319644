/*
 * Compares a text with a stored file: equal passes, a different or absent file is written anew in
 * update mode, and otherwise the text goes to the output folder and the failure reports it. The
 * running test's name is checked before all this, so even an equal text fails under a name the
 * update script would skip. Reading goes through sourcePath() and failure output through
 * testOutputPath(), whose root folders are fixed at compile time, while update mode is read from
 * the environment at every call and can change during a run.
 */
#include "common/ReferenceFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStringList>

#include <iostream>

namespace sm::test {

namespace {

// A diff longer than this is cut in the failure message; the whole of it is
// one `diff -u` away, between the reference and the written output.
constexpr qsizetype MaximumDiffLines = 200;

bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("cannot make the folder of %1").arg(path);
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a write that fails
    // half-way leaves the old reference as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// `diff -u` of the two files, labelled with the reference's path; the
// reason when diff cannot be run.
QString unifiedDiff(const QString& referencePath, const QString& referenceFile, const QString& actualFile)
{
    QProcess diff;
    diff.start(QStringLiteral("diff"), {QStringLiteral("-u"), QStringLiteral("--label"), QStringLiteral("reference/") + referencePath,
                                        QStringLiteral("--label"), QStringLiteral("actual/") + referencePath, referenceFile, actualFile});
    // The exit code is not looked at, because diff ends with 1 whenever the files differ. Only a
    // diff that does not start or takes longer than 30 seconds ends up here.
    if (!diff.waitForFinished(30000))
        return QStringLiteral("(diff could not be run: %1)").arg(diff.errorString());
    QStringList lines = QString::fromUtf8(diff.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The empty item after the last line feed counts as a line too. Of 250 items the first 200
    // stay and the added line says 50 more.
    if (lines.size() > MaximumDiffLines) {
        const qsizetype more = lines.size() - MaximumDiffLines;
        lines.resize(MaximumDiffLines);
        lines << QStringLiteral("… %1 more lines").arg(more);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString sourcePath(const QString& path)
{
    if (QFileInfo(path).isAbsolute())
        return path;
    return QStringLiteral(SLIDEMILL_SOURCE_DIR "/") + path;
}

QString testOutputPath(const QString& referencePath)
{
    // An absolute path cannot be hung below the output folder, so just its file name is kept. Two
    // absolute references of the same name, "/a/x.txt" and "/b/x.txt", therefore share one output
    // file.
    const QString relative = QFileInfo(referencePath).isAbsolute() ? QFileInfo(referencePath).fileName() : referencePath;
    return QStringLiteral(SLIDEMILL_TEST_OUTPUT_DIR "/") + relative;
}

// Exactly "1" turns the mode on; "0", "true" and an unset variable all leave it off.
bool updatingReferences() { return qEnvironmentVariable("SLIDEMILL_UPDATE_REFERENCES") == QLatin1String("1"); }

::testing::AssertionResult namedForReferenceUpdates()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no name to check, and the comparison is let through.
    if (!test)
        return ::testing::AssertionSuccess();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    if (name.find("Reference") != std::string::npos || name.find("Golden") != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " compares with a stored file but has neither \"Reference\" nor "
                                         << "\"Golden\" in its name, so scripts/update-references would skip it";
}

QString readSourceFile(const QString& path)
{
    QFile file(sourcePath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString() << ": " << file.errorString().toStdString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QStringList fixtureNames(const QString& folder, const QStringList& patterns)
{
    // A folder that does not exist gives an empty list and no failure, so tests made from the
    // names would then have no cases.
    return QDir(sourcePath(folder)).entryList(patterns, QDir::Files, QDir::Name);
}

std::string testNameOf(const QString& name)
{
    std::string result;
    // isLetterOrNumber() also accepts letters such as "ä", which the limit of 128 turns into
    // underscores: "ä.md" becomes "__md". Different file names can end up the same ("a-b" and
    // "a_b"), and GoogleTest wants the names within one suite to be unique.
    for (const QChar c : name)
        result += (c.isLetterOrNumber() && c.unicode() < 128) ? char(c.unicode()) : '_';
    return result;
}

void expectNoStrayReferences(const QString& referenceFolder, const QStringList& expectedNames)
{
    QDir folder(sourcePath(referenceFolder));
    // Looks at the files directly in the folder; those in subfolders are not checked.
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        if (expectedNames.contains(name))
            continue;
        // A stray file that cannot be removed falls through to the failure below, so update mode
        // does not hide it.
        if (updatingReferences() && folder.remove(name)) {
            std::cerr << "removed " << (referenceFolder + QLatin1Char('/') + name).toStdString() << "\n";
            continue;
        }
        ADD_FAILURE() << referenceFolder.toStdString() << "/" << name.toStdString() << " belongs to no fixture";
    }
}

::testing::AssertionResult matchesReference(const QString& actual, const QString& referencePath)
{
    if (::testing::AssertionResult named = namedForReferenceUpdates(); !named)
        return named;
    const QString referenceFile = sourcePath(referencePath);
    const QByteArray actualBytes = actual.toUtf8();
    QFile reference(referenceFile);
    // False for a file that is there but cannot be opened as well, which is then treated like a
    // missing one.
    const bool exists = reference.open(QIODevice::ReadOnly);
    // Tested before update mode, so a reference that is already right is not rewritten and keeps
    // its time stamp.
    if (exists && reference.readAll() == actualBytes)
        return ::testing::AssertionSuccess();

    QString error;
    if (updatingReferences()) {
        if (!writeFile(referenceFile, actualBytes, &error))
            return ::testing::AssertionFailure() << error.toStdString();
        std::cerr << (exists ? "updated " : "created ") << referencePath.toStdString() << "\n";
        return ::testing::AssertionSuccess();
    }

    const QString outputFile = testOutputPath(referencePath);
    // Has to come before unifiedDiff(), which has diff read the actual text from this file.
    if (!writeFile(outputFile, actualBytes, &error))
        return ::testing::AssertionFailure() << error.toStdString();
    if (!exists)
        return ::testing::AssertionFailure() << "no reference file " << referencePath.toStdString() << "; the output is in "
                                             << outputFile.toStdString()
                                             << " (scripts/update-references accepts it)";
    return ::testing::AssertionFailure() << referencePath.toStdString() << " differs; the output is in " << outputFile.toStdString()
                                         << " (scripts/update-references accepts it):\n"
                                         << unifiedDiff(referencePath, referenceFile, outputFile).toStdString();
}

void expectMatchesReference(const QString& actual, const QString& referencePath, SourceLocation where)
{
    if (const ::testing::AssertionResult result = matchesReference(actual, referencePath); !result)
        ADD_FAILURE_AT(where.file_name(), int(where.line())) << result.message();
}

} // namespace sm::test

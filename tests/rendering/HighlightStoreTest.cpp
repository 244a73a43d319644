// Highlighting answers kept on disk between runs: a second provider over the
// same scripts answers from the store, and only answers the scripts gave are
// kept.
#include "rendering/scripting/HighlightStore.h"
#include "platform/Log.h"
#include "rendering/scripting/HighlightJSProvider.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sm {
namespace {

// A stand-in for the library whose every answer is random, so that an answer
// given twice by two engines can only have come from the store.
const char* const randomPack = R"(
var hljs = {
    highlight: function (language, code) {
        if (language === 'broken') throw new Error('no grammar');
        if (language === 'endless') { while (true) {} }
        return { value: '<span class="hljs-keyword">' + Math.random() + '</span>' };
    },
    getLanguage: function (language) { return language === 'broken' ? undefined.x : (Math.random() < 0.5 ? {} : null); },
    listLanguages: function () { return ['l' + Math.random(), 'm']; }
};
)";

// Gives each test its own temporary folder with a script pack and a store in it. Providers made
// one after another share both, which plays the part of the program being started again.
class HighlightStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal check, since the pack and the store both live in this folder.
        ASSERT_TRUE(m_folder.isValid());
        writePack(randomPack);
    }

    // Replaces the whole pack, as WriteOnly truncates the file. The QFile closes when the method
    // returns, so a provider made afterwards reads the complete text.
    void writePack(const QByteArray& text)
    {
        QFile file(packPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QString packPath() const { return m_folder.filePath(QStringLiteral("pack.js")); }
    QString storeFolder() const { return m_folder.filePath(QStringLiteral("store")); }

    // Each call makes a new engine over the current pack.js and the same store folder. Tests that
    // need a call cut off pass a shorter limit.
    std::unique_ptr<HighlightJSProvider> provider(std::chrono::milliseconds limit = HighlightJSProvider::defaultCallTimeLimit) const
    {
        return std::make_unique<HighlightJSProvider>(
            HighlightJSProvider::Scripts{HighlightJSProvider::bundledScripts().polyfillsPath, packPath(), QString()}, limit, storeFolder());
    }

    QTemporaryDir m_folder;
};

TEST_F(HighlightStoreTest, ASecondEngineOverTheSameScriptsGivesTheStoredAnswers)
{
    // Holds a newline, a character made of a surrogate pair and half a pair on its own. The lone
    // half is not valid Unicode, so the store has to cope with text that has no proper UTF-8 form.
    const QString code = QStringLiteral("let a = 1;\n\U0001F600 \xD800 lone surrogate");
    const auto first = provider();
    const std::optional<QString> html = first->highlight(code, QStringLiteral("JS"));
    ASSERT_TRUE(html);
    // The pack answers each of these at random, yes or no. With twenty of them, a second engine
    // that really asked would agree throughout only about once in a million runs.
    std::vector<bool> supported;
    for (int i = 0; i < 20; ++i)
        supported.push_back(first->supportsLanguage(QStringLiteral("lang%1").arg(i)));
    const QStringList languages = first->supportedLanguages();
    ASSERT_EQ(languages.size(), 2);
    // The first engine is stopped before the second is made, so the two never work at the same
    // time.
    first->shutDown();

    const auto second = provider();
    EXPECT_EQ(second->highlight(code, QStringLiteral("js")), html); // the language as the scripts are asked
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(second->supportsLanguage(QStringLiteral("lang%1").arg(i)), supported[std::size_t(i)]) << i;
    EXPECT_EQ(second->supportedLanguages(), languages);
    // Other code is asked afresh.
    EXPECT_NE(second->highlight(code + QLatin1Char(' '), QStringLiteral("js")), html);
}

TEST_F(HighlightStoreTest, ChangedScriptsNeverMeetOldAnswers)
{
    const QString code = QStringLiteral("x");
    // This provider lives only until the end of the statement, so it is gone before the pack is
    // rewritten.
    const std::optional<QString> before = provider()->highlight(code, QStringLiteral("js"));
    ASSERT_TRUE(before);
    // Only a script comment is added: the pack behaves as before, and its changed bytes alone must
    // separate the answers.
    writePack(QByteArray(randomPack) + "\n// a new version\n");
    const std::optional<QString> after = provider()->highlight(code, QStringLiteral("js"));
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    // One folder for each state of the scripts; the answers of the earlier pack stay on disk
    // beside the new ones.
    EXPECT_EQ(QDir(storeFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
}

TEST_F(HighlightStoreTest, FailedAndInterruptedCallsAreAskedAgain)
{
    // The short limit keeps the wait for the endless call brief.
    const auto first = provider(std::chrono::milliseconds(300));
    EXPECT_FALSE(first->highlight(QStringLiteral("x"), QStringLiteral("broken")));
    EXPECT_FALSE(first->highlight(QStringLiteral("x"), QStringLiteral("endless")));
    // Here the pack throws by reading a property of undefined. The caller sees false, but that is
    // a failure and not an answer, so it must not be stored.
    EXPECT_FALSE(first->supportsLanguage(QStringLiteral("broken")));
    // Also shows that the same engine goes on answering after an error and an interruption.
    EXPECT_TRUE(first->highlight(QStringLiteral("x"), QStringLiteral("js")));
    // Only the one answer the scripts gave is kept.
    QStringList kept;
    for (QDirIterator it(storeFolder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        kept << it.next();
    EXPECT_EQ(kept.size(), 1) << kept.join(QLatin1Char(' ')).toStdString();
}

// Uses the store directly, without a script engine, so that what it returns depends only on what
// was put in.
TEST(HighlightStoreAnswersTest, QuestionsAreKeptApartAndDamagedFilesIgnored)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString script = folder.filePath(QStringLiteral("script.js"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("var x = 1;");
    // Closing writes out the buffered text, so the store made next finds the script's full
    // contents.
    file.close();

    const HighlightStore store(folder.filePath(QStringLiteral("store")), {script}, "1");
    store.storeHighlight(QStringLiteral("bc"), QStringLiteral("a"), QStringLiteral("first"));
    EXPECT_EQ(store.highlight(QStringLiteral("bc"), QStringLiteral("a")), QStringLiteral("first"));
    // Language and code joined without a boundary would both read "abc" ("a" + "bc" and "ab" +
    // "c"), so this fails if the two parts of a question can run together.
    EXPECT_FALSE(store.highlight(QStringLiteral("c"), QStringLiteral("ab")));
    // A stored highlight for "a" says nothing about whether "a" is supported; the two kinds of
    // question are separate.
    EXPECT_FALSE(store.supportsLanguage(QStringLiteral("a")));
    store.storeSupportsLanguage(QStringLiteral("a"), false);
    // A stored false is an answer. It differs from the empty optional two lines earlier, which
    // means the scripts must be asked.
    EXPECT_EQ(store.supportsLanguage(QStringLiteral("a")), false);
    store.storeHighlight(QStringLiteral("empty"), QStringLiteral("a"), QString());
    // Likewise an empty result is an answer: an empty optional would not compare equal to
    // QString().
    EXPECT_EQ(store.highlight(QStringLiteral("empty"), QStringLiteral("a")), QString());

    // Another version keeps its answers apart.
    EXPECT_FALSE(HighlightStore(folder.filePath(QStringLiteral("store")), {script}, "2").highlight(QStringLiteral("bc"), QStringLiteral("a")));

    // A damaged (cut short) answer file is no answer.
    const QDir answers(store.answersFolder());
    for (const QString& name : answers.entryList(QDir::Files)) {
        QFile answer(answers.filePath(name));
        // ReadWrite keeps the contents on opening, so the resize leaves the first three bytes of a
        // real answer and not a blank file.
        ASSERT_TRUE(answer.open(QIODevice::ReadWrite));
        answer.resize(3);
    }
    EXPECT_FALSE(store.highlight(QStringLiteral("bc"), QStringLiteral("a")));
    EXPECT_FALSE(store.supportsLanguage(QStringLiteral("a")));
}

TEST(HighlightStoreAnswersTest, NoFolderOrUnreadableScriptsKeepNothingAndAnUnwritableFolderIsReportedOnce)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString script = folder.filePath(QStringLiteral("script.js"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty script is still readable, so it serves for the blocked store further down.
    file.close();

    const HighlightStore withoutFolder(QString(), {script}, "1");
    const HighlightStore withoutScript(folder.filePath(QStringLiteral("s")), {folder.filePath(QStringLiteral("missing.js"))}, "1");
    // Both stores must accept a write quietly, give nothing back and name no answers folder.
    for (const HighlightStore* store : {&withoutFolder, &withoutScript}) {
        store->storeSupportsLanguage(QStringLiteral("a"), true);
        EXPECT_FALSE(store->supportsLanguage(QStringLiteral("a")));
        EXPECT_TRUE(store->answersFolder().isEmpty());
    }

    // A file where the store's folder should be.
    const QString blocked = folder.filePath(QStringLiteral("blocked"));
    // A plain file at this path stops a folder from being made there whatever the user's rights,
    // which permissions alone would not do for an administrator.
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QStringList warnings;
    const auto logger = std::make_shared<FunctionLogger>([&](LogLevel level, const QString& message) {
        if (level == LogLevel::Warning)
            warnings << message;
    });
    Log::shared().addLogger(logger);
    const HighlightStore store(blocked, {script}, "1");
    store.storeSupportsLanguage(QStringLiteral("a"), true);
    // The second write fails like the first, but must not add another warning.
    store.storeSupportsLanguage(QStringLiteral("b"), true);
    // The logger writes into the local warnings list, so it has to leave the shared log before
    // that list goes away.
    Log::shared().removeLogger(logger);
    EXPECT_FALSE(store.supportsLanguage(QStringLiteral("a")));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(blocked)) << warnings.first().toStdString();
}

TEST(HighlightStoreAnswersTest, TheDigestsMadeWithTheScriptsStandForThem)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Writes a digests file and returns its path; the file is closed on return, before any store
    // reads it.
    const auto digestsFile = [&](const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    };
    // The scripts are not read at all: these do not exist.
    const QStringList scripts = {folder.filePath(QStringLiteral("missing.js"))};
    const QString answers = folder.filePath(QStringLiteral("answers"));
    // The files for first and same differ in name but not in content, so what counts is the digest
    // text, not its path. One changed letter ("aaab") or another version is enough to separate the
    // answers.
    const HighlightStore first(answers, scripts, "1", digestsFile(QStringLiteral("a"), "aaaa\n"));
    const HighlightStore same(answers, scripts, "1", digestsFile(QStringLiteral("b"), "aaaa\n"));
    const HighlightStore changed(answers, scripts, "1", digestsFile(QStringLiteral("c"), "aaab\n"));
    const HighlightStore otherVersion(answers, scripts, "2", digestsFile(QStringLiteral("d"), "aaaa\n"));
    first.storeSupportsLanguage(QStringLiteral("a"), true);
    EXPECT_EQ(same.supportsLanguage(QStringLiteral("a")), true);
    EXPECT_FALSE(changed.supportsLanguage(QStringLiteral("a")));
    EXPECT_FALSE(otherVersion.supportsLanguage(QStringLiteral("a")));

    // The build's file holds the digests of the bundled scripts.
    const HighlightJSProvider::Scripts bundled = HighlightJSProvider::bundledScripts();
    QByteArray expected;
    // The order matters: one line of lower-case hex for the polyfills, then one for the pack, each
    // ending in a newline, 130 bytes in all.
    for (const QString& path : {bundled.polyfillsPath, bundled.packPath}) {
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::ReadOnly)) << path.toStdString();
        expected += QCryptographicHash::hash(script.readAll(), QCryptographicHash::Sha256).toHex() + '\n';
    }
    QFile digests(bundled.digestsPath);
    ASSERT_TRUE(digests.open(QIODevice::ReadOnly)) << bundled.digestsPath.toStdString();
    EXPECT_EQ(digests.readAll(), expected);
}

TEST(HighlightJSProviderLoadingTest, AProviderStoppedBeforeItsFirstCallNeverLoads)
{
    HighlightJSProvider provider;
    // With the engine stopped first, the calls below must return empty-handed instead of waiting
    // for a load that will not come.
    provider.shutDown();
    EXPECT_FALSE(provider.waitUntilLoaded());
    EXPECT_FALSE(provider.highlight(QStringLiteral("end"), QStringLiteral("ruby")));
    EXPECT_TRUE(provider.supportedLanguages().isEmpty());
}

} // namespace
} // namespace sm

// The highlighter with the real highlight.js pack in the script engine.
#include "rendering/scripting/Highlighter.h"
#include "foundation/Services.h"
#include "rendering/scripting/HighlightJSProvider.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace sm {
namespace {

// Drives the whole path from code to coloured runs: a Highlighter asks its HighlightJSProvider for
// HTML, has it turned into text with buckets, and keeps results in a HighlightCache. Most cases
// use the shared highlighter from Services, while those that count cache entries or break the pack
// build their own, so nothing left by other tests disturbs them. Colours are judged by how many
// different buckets appear, not by exact runs.
std::set<std::uint8_t> colouredBuckets(const HighlightedCode& code)
{
    std::set<std::uint8_t> buckets;
    for (const HighlightRun& run : code.runs)
        if (run.bucket != HighlightBucketNone)
            buckets.insert(run.bucket);
    return buckets;
}

// Has a comment, keywords, names, a string and a number, so that several buckets must turn up.
const QString rubySample = QStringLiteral("# Greets\nclass Greeter\n  def hello(name)\n    puts \"Hello, #{name}!\" if name.size > 3\n  end\nend\n");
const QString cppSample = QStringLiteral("#include <vector>\n// Sums\nint sum(const std::vector<int>& v) {\n    int s = 0;\n"
                                         "    for (int x : v) s += x * 2;\n    return s;\n}\n");

TEST(HighlighterTest, LanguagesAreFoundWhateverTheirCase)
{
    const Highlighter& highlighter = Services::current().highlighter();
    const struct {
        const char* name;
        bool supported;
    } cases[] = {{"ruby", true}, {"Ruby", true}, {"CPP", true}, {"js", true}, {"c++", true}, {"pyhton", false}, {"foo", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(highlighter.supportsLanguage(QString::fromUtf8(c.name)), c.supported) << c.name;
    const QStringList languages = highlighter.supportedLanguages();
    // Pins the number of languages in the bundled pack, so replacing the pack may change it.
    EXPECT_EQ(languages.size(), 192);
    EXPECT_TRUE(languages.contains(QStringLiteral("python")));
}

TEST(HighlighterTest, CodeComesBackAsItsTextWithSeveralBuckets)
{
    const Highlighter& highlighter = Services::current().highlighter();
    const struct {
        const char* language;
        QString code;
    } cases[] = {{"ruby", rubySample}, {"Ruby", rubySample}, {"cpp", cppSample}};
    for (const auto& c : cases) {
        const std::optional<HighlightedCode> highlighted = highlighter.highlightedCode(c.code, QString::fromUtf8(c.language));
        // Stops here on failure, as the lines after it dereference the result.
        ASSERT_TRUE(highlighted) << c.language;
        EXPECT_EQ(highlighted->text, c.code) << c.language;
        EXPECT_GE(colouredBuckets(*highlighted).size(), 3u) << c.language;
    }
    // These characters are escaped in the HTML, so getting the same code back shows that the
    // escaping is undone completely.
    const std::optional<HighlightedCode> entities = highlighter.highlightedCode(QStringLiteral("a < b && \"c\" > 'd'"), QStringLiteral("cpp"));
    ASSERT_TRUE(entities);
    EXPECT_EQ(entities->text, QStringLiteral("a < b && \"c\" > 'd'"));
}

TEST(HighlighterTest, UnknownLanguagesAndOverlongCodeStayUnhighlighted)
{
    const Highlighter& highlighter = Services::current().highlighter();
    EXPECT_FALSE(highlighter.highlightedCode(QStringLiteral("x"), QStringLiteral("foo")));
    EXPECT_FALSE(highlighter.highlightedCode(QStringLiteral("x"), QString()));
    // The line has six characters and the division rounds down, so one more repeat always passes
    // the limit: for a limit of 100, 100 / 6 + 1 = 17 repeats make 102 characters.
    const QString overlong = QStringLiteral("x = 1\n").repeated(HighlightJSProvider::maximumCodeLength / 6 + 1);
    EXPECT_FALSE(highlighter.highlightedCode(overlong, QStringLiteral("python")));
}

TEST(HighlighterTest, SuggestionsAreOneEditAway)
{
    const Highlighter& highlighter = Services::current().highlighter();
    const struct {
        // A swap of neighbours, one letter too many and one too few each count as a single edit.
        // For "foo" no supported name is that near.
        const char* name;
        std::optional<QString> suggestion;
    } cases[] = {
        {"pyhton", QStringLiteral("python")}, // neighbours swapped
        {"rubby", QStringLiteral("ruby")},
        {"javascrpt", QStringLiteral("javascript")},
        {"foo", std::nullopt},
        {"Pyhton", std::nullopt}, // compared as written: two edits
    };
    for (const auto& c : cases)
        EXPECT_EQ(highlighter.suggestionForUnsupportedLanguage(QString::fromUtf8(c.name)), c.suggestion) << c.name;

    EXPECT_EQ(languageNameDistance(QStringLiteral("abc"), QStringLiteral("abc")), 0);
    // Swapping two neighbours costs 1, where replacing both letters would cost 2; this is what
    // brings "pyhton" within reach of "python".
    EXPECT_EQ(languageNameDistance(QStringLiteral("ab"), QStringLiteral("ba")), 1);
    // Three edits: k becomes s, e becomes i, and g is added.
    EXPECT_EQ(languageNameDistance(QStringLiteral("kitten"), QStringLiteral("sitting")), 3);
    EXPECT_EQ(languageNameDistance(QString(), QStringLiteral("go")), 2);
}

TEST(HighlighterTest, RepeatedCodeIsServedFromTheCache)
{
    // A highlighter of its own starts with an empty cache, which the counts below rely on.
    Highlighter highlighter;
    highlighter.addHighlightProvider(std::make_shared<HighlightJSProvider>());
    const QString code = QStringLiteral("let x = 1;");
    const auto first = highlighter.highlightedCode(code, QStringLiteral("JavaScript"));
    ASSERT_TRUE(first);
    EXPECT_EQ(highlighter.cache().count(), 1);
    // The name differs only in case, so it must find the same entry; the count of 1 on the next
    // line shows that no second one was made.
    EXPECT_EQ(highlighter.highlightedCode(code, QStringLiteral("javascript")), first);
    EXPECT_EQ(highlighter.cache().count(), 1);
    // The size is counted in characters of the code, here 10, not of the HTML.
    EXPECT_EQ(highlighter.cache().codeLength(), code.size());
}

TEST(HighlightCacheTest, LeastRecentlyUsedCodeLeavesFirstOnceOverBudget)
{
    // The budget is 10 characters of code. The results stored are all the same one-letter text, so
    // only the length of the code can matter.
    HighlightCache cache(10);
    const HighlightedCode any{QStringLiteral("x"), {}};
    cache.insert(QStringLiteral("c"), QStringLiteral("aaaa"), any);
    cache.insert(QStringLiteral("c"), QStringLiteral("bbbb"), any);
    EXPECT_TRUE(cache.find(QStringLiteral("c"), QStringLiteral("aaaa"))); // now the most recent
    // 4 + 4 + 4 = 12 goes over 10, so one entry must leave. The lookup before has made "aaaa"
    // newer than "bbbb", so "bbbb" goes and 8 characters remain.
    cache.insert(QStringLiteral("c"), QStringLiteral("cccc"), any);
    EXPECT_TRUE(cache.find(QStringLiteral("c"), QStringLiteral("aaaa")));
    EXPECT_FALSE(cache.find(QStringLiteral("c"), QStringLiteral("bbbb")));
    EXPECT_TRUE(cache.find(QStringLiteral("c"), QStringLiteral("cccc")));
    // The language is part of the key: the same code under another language is not found.
    EXPECT_FALSE(cache.find(QStringLiteral("go"), QStringLiteral("cccc")));
    EXPECT_EQ(cache.codeLength(), 8);
    // At 13 characters this is longer than the whole budget. It is not kept, and it must not push
    // the two others out either.
    cache.insert(QStringLiteral("c"), QStringLiteral("too long code"), any);
    EXPECT_EQ(cache.count(), 2);
}

TEST(HighlightJSProviderTest, ABrokenPackSupportsNoLanguage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString brokenPack = folder.filePath(QStringLiteral("broken.js"));
    QFile file(brokenPack);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The brace followed by a semicolon is a syntax error, so the script never runs and hljs is
    // never defined.
    file.write("var hljs = (function () { return {; })();\n");
    file.close();

    const struct {
        const char* what;
        QString packPath;
    } cases[] = {{"syntax error", brokenPack}, {"missing file", folder.filePath(QStringLiteral("missing.js"))}};
    for (const auto& c : cases) {
        // A new highlighter for each case, so the broken provider is the only one it can ask.
        Highlighter highlighter;
        auto provider = std::make_shared<HighlightJSProvider>(
            HighlightJSProvider::Scripts{HighlightJSProvider::bundledScripts().polyfillsPath, c.packPath, QString()});
        highlighter.addHighlightProvider(provider);
        EXPECT_FALSE(provider->waitUntilLoaded()) << c.what;
        EXPECT_FALSE(highlighter.supportsLanguage(QStringLiteral("ruby"))) << c.what;
        EXPECT_TRUE(highlighter.supportedLanguages().isEmpty()) << c.what;
        EXPECT_FALSE(highlighter.highlightedCode(rubySample, QStringLiteral("ruby"))) << c.what;
        // Without a list of languages there is nothing to compare "rubby" with, so no suggestion
        // comes.
        EXPECT_FALSE(highlighter.suggestionForUnsupportedLanguage(QStringLiteral("rubby"))) << c.what;
    }
}

TEST(HighlightJSProviderTest, AnEndlessCallIsInterruptedAndTheEngineWorksOn)
{
    // Long enough that the ordinary calls after it finish in time on a loaded
    // machine; the endless one is stopped all the same.
    HighlightJSProvider provider(HighlightJSProvider::bundledScripts(), std::chrono::milliseconds(1500));
    ASSERT_TRUE(provider.waitUntilLoaded());
    EXPECT_FALSE(provider.evaluateJavaScript(QStringLiteral("while (true) {}")));
    // Asked of the same engine straight after the interruption; results come back as text, even
    // for a number.
    EXPECT_EQ(provider.evaluateJavaScript(QStringLiteral("6 * 7")), QStringLiteral("42"));
    const std::optional<QString> html = provider.highlight(QStringLiteral("end"), QStringLiteral("ruby"));
    EXPECT_EQ(html, QStringLiteral(R"(<span class="hljs-keyword">end</span>)"));
}

TEST(HighlightJSProviderTest, GlobalsAndWrappersAreDefined)
{
    HighlightJSProvider provider;
    EXPECT_EQ(provider.evaluateJavaScript(QStringLiteral("typeof version + ' ' + typeof program")), QStringLiteral("string string"));
    // The globals cannot be replaced by a script.
    EXPECT_EQ(provider.evaluateJavaScript(QStringLiteral("program = 'x'; program === 'x'")), QStringLiteral("false"));
    // "rb" is an alias of ruby, so aliases count as known languages.
    EXPECT_EQ(provider.evaluateJavaScript(QStringLiteral("hasLanguage('rb') && !hasLanguage('nope')")), QStringLiteral("true"));
}

TEST(HighlighterTest, CallsFromFourThreadsAtOnceAllSucceed)
{
    const Highlighter& highlighter = Services::current().highlighter();
    std::vector<std::thread> threads;
    // The threads only count failures; the one check is made after they have finished.
    std::atomic<int> failures = 0;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                // Both %2 markers take the round, so thread 1 in round 3 asks for "int v1_3 = 3;".
                // Each text is new, so the cache cannot answer and every call goes on to the
                // provider.
                const QString code = QStringLiteral("int v%1_%2 = %2; // thread\n").arg(t).arg(i);
                const auto highlighted = highlighter.highlightedCode(code, QStringLiteral("c"));
                if (!highlighted || highlighted->text != code || colouredBuckets(*highlighted).size() < 3)
                    ++failures;
                if (!highlighter.supportsLanguage(QStringLiteral("c")))
                    ++failures;
            }
        });
    // The threads use failures and highlighter by reference, so they must end before the count is
    // read and the locals go away.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace sm

// The program's pack, run in its script engine, must highlight every sample
// exactly as node's unpatched highlight.js does: a version bump or a patch
// that no longer applies shows here.
#include "rendering/scripting/HighlightJSProvider.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace sm {
namespace {

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HighlightGoldenTest, EverySampleHighlightsAsInNode)
{
    const QJsonObject golden = QJsonDocument::fromJson(readText(QStringLiteral(SLIDEMILL_HIGHLIGHT_GOLDEN_FILE)).toUtf8()).object();
    const QDir samples(QStringLiteral(SLIDEMILL_TEST_DATA_DIR "/highlight-samples"));
    const QStringList files = samples.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 36);
    ASSERT_EQ(golden.size(), files.size());

    // What is compared is the output: a generous time limit, so that a loaded
    // machine cannot turn a slow sample into a fallback.
    HighlightJSProvider provider(HighlightJSProvider::bundledScripts(), std::chrono::seconds(30));
    ASSERT_TRUE(provider.waitUntilLoaded());
    for (const QString& file : files) {
        const QString language = file.chopped(4);
        const std::optional<QString> html = provider.highlight(readText(samples.filePath(file)), language);
        ASSERT_TRUE(html) << language.toStdString();
        EXPECT_EQ(*html, golden.value(language).toString()) << language.toStdString();
    }
}

// The pack tests a mode's end on the whole code where the match stands; an
// end pattern whose assertions look behind that place ("\B", "^") must
// answer as it does on the rest of the code cut off there, as in node.
TEST(HighlightGoldenTest, EndPatternsLookingBehindTheMatchAnswerAsInNode)
{
    struct Case {
        const char* grammar;
        const char* code;
        const char* nodeHtml;
    };
    const Case cases[] = {
        // "\B" before "b": true after "a" in the whole code, false where the
        // cut-off code starts, so the string goes on.
        {"{ contains: [{ scope: 'string', begin: /</, end: /\\Bb/ }] }", "<ab b",
         "<span class=\"hljs-string\">&lt;ab b</span>"},
        // The inner mode's end fails on the cut-off code, so the outer one is
        // asked, and its "^" holds there although no line starts.
        {"{ contains: [{ scope: 'string', begin: /</, end: /^q/, contains: [{ scope: 'number', begin: /x/, end: /\\Bq/, "
         "endsWithParent: true }] }] }",
         "<xq q", "<span class=\"hljs-string\">&lt;<span class=\"hljs-number\">xq</span></span> q"},
    };
    HighlightJSProvider provider(HighlightJSProvider::bundledScripts(), std::chrono::seconds(30));
    ASSERT_TRUE(provider.waitUntilLoaded());
    int n = 0;
    for (const Case& c : cases) {
        const QString language = QStringLiteral("endtest%1").arg(++n);
        ASSERT_TRUE(provider.evaluateJavaScript(
            QStringLiteral("hljs.registerLanguage('%1', function () { return %2; })").arg(language, QString::fromUtf8(c.grammar))));
        EXPECT_EQ(provider.highlight(QString::fromUtf8(c.code), language).value_or(QString()).toStdString(), c.nodeHtml) << c.code;
    }
}

} // namespace
} // namespace sm

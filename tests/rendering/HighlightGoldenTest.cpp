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

} // namespace
} // namespace sm

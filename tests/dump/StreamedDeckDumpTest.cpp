// `slidemill-dump deck` writes its JSON slide by slide: the text must be the
// very text of the whole document, with and without styles.
#include "DeckDump.h"
#include "StreamedJson.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::dump;

namespace {

// Compares JSON written piece by piece with the text that QJsonDocument makes of the same data in
// one go. streamed feeds writeJsonWithStreamedArray from an array in memory, fetching one element
// per index, and returns the bytes from a buffer. The first test uses small objects made by hand;
// the second runs a real deck through writeDeckDump and deckDump, from the same request.
QByteArray streamed(const QJsonObject& object, const QString& key, const QJsonArray& elements)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeJsonWithStreamedArray(buffer, object, key, std::size_t(elements.size()),
                                           [&](std::size_t i) { return elements[qsizetype(i)].toObject(); }));
    return buffer.data();
}

} // namespace

TEST(StreamedJson, WritesTheTextOfTheWholeDocument)
{
    // The elements hold an empty array, a nested object and a line break that must be escaped, so
    // that indentation and escaping inside an element are compared too.
    const QJsonArray two{QJsonObject{{"a", 1}, {"list", QJsonArray{}}}, QJsonObject{{"b", QJsonObject{{"c", "d\ne"}}}}};
    const struct {
        const char* name;
        QJsonObject object;
        QJsonArray elements;
    } cases[] = {
        {"none", QJsonObject{{"first", 1}, {"zlast", true}}, {}},
        {"one", QJsonObject{{"first", 1}}, QJsonArray{QJsonObject{{"only", "x"}}}},
        {"two, key sorted last", QJsonObject{{"first", QJsonObject{{"n", 1}}}}, two},
        // A nested member of the same name must not be taken for the array.
        {"nested namesake", QJsonObject{{"a", QJsonObject{{"slides", QJsonArray{}}}}, {"z", 2}}, two},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject whole = c.object;
        // QJsonObject keeps its keys sorted, so the array lands after "first" but before "zlast"
        // or "z". The streamed text must put it in the same place and then go on with the
        // remaining members.
        whole.insert(QStringLiteral("slides"), c.elements);
        EXPECT_EQ(streamed(c.object, QStringLiteral("slides"), c.elements).toStdString(),
                  QJsonDocument(whole).toJson(QJsonDocument::Indented).toStdString());
    }
}

TEST(StreamedDeckDump, MatchesTheDumpMadeWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deck.md"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The three slides bring in a footer, a link with a footnote, a build list and a picture that
    // does not exist, so that the slides differ in the members they carry.
    file.write("footer: A *footer*\n\n# One\n\nText with a [link](https://example.com)[^n].\n\n[^n]: A note.\n\n---\n\n"
               "[.build-lists: true]\n\n- a\n- b\n\n---\n\n# Three\n\n![](missing.png)\n");
    file.close();
    const QStringList argumentLists[] = {{}, {QStringLiteral("--styles")}, {QStringLiteral("--styles"), QStringLiteral("--theme"), QStringLiteral("sketchnote"), QStringLiteral("--step"), QStringLiteral("0")}};
    // Each list is copied, because the path is prepended to it below.
    for (QStringList arguments : argumentLists) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        arguments.prepend(path);
        const auto request = parseDeckDumpArguments(arguments);
        ASSERT_TRUE(request);
        QString error;
        const auto whole = deckDump(*request, &error);
        ASSERT_TRUE(whole) << error.toStdString();
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(writeDeckDump(*request, out, &error)) << error.toStdString();
        // The comparison covers every byte, with indentation and the final line break, so the
        // streaming writer has to follow the layout of QJsonDocument exactly.
        EXPECT_EQ(out.data().toStdString(), QJsonDocument(*whole).toJson(QJsonDocument::Indented).toStdString());
    }
}

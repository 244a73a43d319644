// The styles dump of every Sketchnote scheme: an ordinary slide, a slide of
// headers with its separator drawing, and a slide over a background picture.
#include "DeckDump.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::dump;

namespace {

// Dumps one deck of three slides with its styles under each scheme and compares the JSON with a
// table of colours and sizes. dumpWithTheme writes the Markdown to a temporary file, parses the
// arguments and calls deckDump; the folder is deleted on return, so the tests work from the JSON
// alone. Slides are found by position: 0 is ordinary, 1 has the headers, 2 has the picture.
// separatorRunOf then looks into the styled text of the elements on slide 1.
std::optional<QJsonObject> dumpWithTheme(const QString& markdown, const QString& theme)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deck.md"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(markdown.toUtf8());
    // The text must be flushed to disk before deckDump opens the same path.
    file.close();
    const auto request = parseDeckDumpArguments({path, QStringLiteral("--styles"), QStringLiteral("--theme"), theme});
    if (!request)
        return std::nullopt;
    QString error;
    const auto dump = deckDump(*request, &error);
    EXPECT_TRUE(dump) << error.toStdString();
    return dump;
}

// The run of the element's styled string that holds the separator drawing.
QJsonObject separatorRunOf(const QJsonObject& element)
{
    // A missing member reads as an undefined value and converts to an empty array, so an element
    // without styled text skips the loop and gives the empty object, just like one without a
    // drawing.
    for (const QJsonValue& run : element[QStringLiteral("attributed")][QStringLiteral("runs")].toArray())
        if (run.toObject().contains(QStringLiteral("attachment")))
            return run.toObject();
    return {};
}

// Prints a JSON value for failure messages. The value is wrapped in an array because a
// QJsonDocument takes an object or an array at its top level, so the text appears in square
// brackets.
std::string text(const QJsonValue& value)
{
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

TEST(SketchnoteDump, EverySchemeStylesItsThreeKindsOfSlide)
{
    // The deck's folder holds no picture.png, so the styles of the third slide must be found
    // without the file.
    const QString deck = QStringLiteral("Some text\n\n---\n\n# One\n\n## Two\n\n---\n\n# Title\n\nText\n\n![](picture.png)");
    // In the rows the header background equals the text colour, except in scheme4, which is also
    // the one with a separator 50 high. The first filter colour equals the text colour, except in
    // scheme7, where it is the background.
    const struct {
        const char* scheme;
        const char *background, *text;
        const char *headerBackground, *headerText;
        const char *textOnImage, *filter1, *filter2;
        double separatorHeight;
    } rows[] = {
        {"scheme1", "#FFFFFF", "#201832", "#201832", "#F8BF76", "#FEFEFE", "#201832", "#FFBE6E", 30},
        {"scheme2", "#FFFFFF", "#426072", "#426072", "#FFFFFF", "#FEFEFE", "#426072", "#ADE2FF", 30},
        {"scheme3", "#FFFFFF", "#261C1E", "#261C1E", "#FF008D", "#FEFEFE", "#261C1E", "#FF008D", 30},
        {"scheme4", "#FFFFFF", "#191919", "#BFBDBC", "#FEFEFE", "#FEFEFE", "#191919", "#BFBDBC", 50},
        {"scheme5", "#FFFFFF", "#200849", "#200849", "#00FFB7", "#00FFB7", "#200849", "#969696", 30},
        {"scheme6", "#FFFFFF", "#000000", "#000000", "#FFFFFF", "#FFFFFF", "#000000", "#969696", 30},
        {"scheme7", "#000000", "#FFFFFF", "#FFFFFF", "#000000", "#FFFFFF", "#000000", "#969696", 30},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scheme);
        const auto dump = dumpWithTheme(deck, QStringLiteral("sketchnote:%1").arg(row.scheme));
        // Stops before the optional is dereferenced, since dumpWithTheme returns nothing for
        // refused arguments or a failed dump.
        ASSERT_TRUE(dump);
        const QJsonArray slides = (*dump)[QStringLiteral("slides")].toArray();
        ASSERT_EQ(slides.size(), 3);
        const auto sheet = [&slides](int i) { return slides[i][QStringLiteral("stylesheet")].toObject(); };

        const QJsonObject ordinary = sheet(0);
        EXPECT_EQ(ordinary["background"].toString(), QLatin1String(row.background));
        EXPECT_EQ(ordinary["textStyles"]["paragraph"]["color"].toString(), QLatin1String(row.text));
        EXPECT_EQ(ordinary["textStyles"]["paragraph"]["family"].toString(), QStringLiteral("Sketchnote Text"));

        const QJsonObject headers = sheet(1);
        EXPECT_EQ(headers["background"].toString(), QLatin1String(row.headerBackground));
        EXPECT_EQ(headers["textStyles"]["header1"]["color"].toString(), QLatin1String(row.headerText));
        EXPECT_TRUE(headers["centerForegroundViews"].toBool());
        const QJsonArray children = slides[1][QStringLiteral("children")].toArray();
        // The two headers are the two children; the separator belongs to the first, so it is drawn
        // between them and not after the last.
        ASSERT_EQ(children.size(), 2);
        const QJsonObject separator = separatorRunOf(children[0].toObject());
        EXPECT_DOUBLE_EQ(separator["attachment"]["width"].toDouble(), 300) << text(children[0]);
        EXPECT_DOUBLE_EQ(separator["attachment"]["height"].toDouble(), row.separatorHeight);
        // The line height is capped at 1 although the drawing is 30 or 50 high, so the height of
        // the drawing has to be read from the attachment.
        EXPECT_DOUBLE_EQ(separator["paragraph"]["maximumLineHeight"].toDouble(), 1);
        EXPECT_TRUE(separatorRunOf(children[1].toObject()).isEmpty()) << text(children[1]);

        const QJsonObject onImage = sheet(2);
        // A slide over a picture takes the background of the header slide, not that of the
        // ordinary one.
        EXPECT_EQ(onImage["background"].toString(), QLatin1String(row.headerBackground));
        EXPECT_EQ(onImage["textStyles"]["paragraph"]["color"].toString(), QLatin1String(row.textOnImage));
        const QJsonObject filter = onImage["imageFilter"].toObject();
        EXPECT_EQ(filter["kind"].toString(), QStringLiteral("duotone"));
        EXPECT_TRUE(filter["vignette"].toBool());
        EXPECT_EQ(filter["color1"].toString(), QLatin1String(row.filter1));
        EXPECT_EQ(filter["color2"].toString(), QLatin1String(row.filter2));
    }
}

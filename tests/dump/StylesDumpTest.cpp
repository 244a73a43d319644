// What `slidemill-dump deck FILE --styles` shows: the stylesheet of each
// slide and the styled text of its elements, for built-in and custom themes.
#include "DeckDump.h"
#include "themes/StylesJson.h"

#include "themes/TextStyle.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::dump;

namespace {

// Turns short Markdown texts into style dumps and checks the stylesheets, runs and layout rules in
// the JSON. The fixture's dump writes the text to deck.md, puts that path before the extra
// arguments, parses them and calls deckDump; slide and stylesheet then pick one slide out of the
// result. Each test has its own folder, but calls within a test reuse the file, so a dump
// describes the latest text. A few checks call textStyleJson or parseDeckDumpArguments directly.
class StylesDump : public ::testing::Test {
protected:
    // The dump of the Markdown text with the extra arguments.
    std::optional<QJsonObject> dump(const QString& markdown, QStringList arguments, QString* error = nullptr)
    {
        const QString path = m_folder.filePath(QStringLiteral("deck.md"));
        QFile file(path);
        // Tests call dump in a loop on the same path; truncating keeps the end of a longer earlier
        // text out of the new one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(markdown.toUtf8());
        file.close();
        arguments.prepend(path);
        const auto request = parseDeckDumpArguments(arguments);
        // Refused arguments give no dump and leave the caller's error untouched; a message there
        // comes from deckDump.
        if (!request)
            return std::nullopt;
        QString ignored;
        // deckDump gets a string to write to even when the caller wants no message.
        return deckDump(*request, error ? error : &ignored);
    }

    QJsonObject slide(const QJsonObject& deck, qsizetype index) { return deck[QStringLiteral("slides")].toArray()[index].toObject(); }
    QJsonObject stylesheet(const QJsonObject& deck, qsizetype index) { return slide(deck, index)[QStringLiteral("stylesheet")].toObject(); }

    QTemporaryDir m_folder;
};

// Shows a JSON value in failure messages, inside an array because QJsonDocument does not take a
// bare value at its top level.
std::string text(const QJsonValue& value)
{
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

// Each scheme has one text colour, shared by headers and paragraphs. It is checked in the
// stylesheet and again in the header's first run, to show that the colour reaches the styled text.
TEST_F(StylesDump, EveryWorkSchemeShowsItsColours)
{
    const struct {
        const char* scheme;
        const char* background;
        const char* text;
    } rows[] = {
        {"scheme1", "#0E1B23", "#E7EFF2"},
        {"scheme2", "#64CAE3", "#FFFFFF"},
        {"scheme3", "#202326", "#DEEAFF"},
        {"scheme4", "#CA73AA", "#FFFFFF"},
        {"scheme5", "#FF9F1C", "#FFFFFF"},
        {"scheme6", "#E4E5E5", "#003291"},
        {"scheme7", "#FFFFFF", "#000000"},
        {"scheme8", "#000000", "#FFFFFF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scheme);
        const auto deck = dump(QStringLiteral("# Header\n\nText"), {"--styles", "--theme", QStringLiteral("work:%1").arg(row.scheme)});
        ASSERT_TRUE(deck);
        const QJsonObject sheet = stylesheet(*deck, 0);
        EXPECT_EQ(sheet["background"].toString(), QLatin1String(row.background));
        EXPECT_EQ(sheet["textStyles"]["header1"]["color"].toString(), QLatin1String(row.text));
        EXPECT_EQ(sheet["textStyles"]["paragraph"]["color"].toString(), QLatin1String(row.text));
        const QJsonObject header = slide(*deck, 0)["children"].toArray()[0].toObject();
        EXPECT_EQ(header["attributed"]["runs"][0]["color"].toString(), QLatin1String(row.text)) << text(header);
    }
}

TEST_F(StylesDump, WorkSizesAndInsetsFollowEachSlidesContent)
{
    // Three slides in the order of the rows below, so that the loop index serves for both.
    const auto deck = dump(QStringLiteral("# Only a header\n\n---\n\n# Header\n\nText\n\n---\n\n![right](a.png)\n\n# Header\n\nText"),
                           {"--styles", "--theme", "work"});
    ASSERT_TRUE(deck);
    // A header alone is 72 and drops to 40 once a paragraph joins it. Beside the picture the sizes
    // shrink to 0.8 of that: 40 becomes 32 and code goes from 37 to 29.6. The inset on the
    // picture's side is halved from 80 to 40.
    const struct {
        const char* name;
        double header1, paragraph, code, left, right;
    } rows[] = {
        {"only a header", 72, 40, 37, 80, 80},
        {"header and paragraph", 40, 40, 37, 80, 80},
        {"beside a right image", 32, 32, 29.6, 80, 40},
    };
    for (qsizetype i = 0; i < qsizetype(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].name);
        const QJsonObject sheet = stylesheet(*deck, i);
        EXPECT_DOUBLE_EQ(sheet["textStyles"]["header1"]["size"].toDouble(), rows[i].header1);
        EXPECT_DOUBLE_EQ(sheet["textStyles"]["paragraph"]["size"].toDouble(), rows[i].paragraph);
        EXPECT_DOUBLE_EQ(sheet["textStyles"]["code"]["size"].toDouble(), rows[i].code);
        EXPECT_DOUBLE_EQ(sheet["contentInsets"]["left"].toDouble(), rows[i].left);
        EXPECT_DOUBLE_EQ(sheet["contentInsets"]["right"].toDouble(), rows[i].right);
    }
    // The arguments name neither scheme nor aspect, so this also fixes the defaults, Scheme1 and
    // 16:9.
    EXPECT_EQ((*deck)["theme"].toObject(), (QJsonObject{{"name", "Work"}, {"scheme", "Scheme1"}, {"aspect", "16:9"}}));
}

TEST_F(StylesDump, WorkEmphasisInAHeaderIsRegularWeight)
{
    // The header is Work Sans's heavy face; emphasis in it keeps the
    // header's colour and turns to weight 5 without bold.
    const auto deck = dump(QStringLiteral("# A *soft* header\n\nText"), {"--styles", "--theme", "work"});
    ASSERT_TRUE(deck);
    const QJsonObject attributed = slide(*deck, 0)["children"].toArray()[0].toObject()["attributed"].toObject();
    const QString string = attributed["string"].toString();
    QJsonObject header, emphasis;
    for (const QJsonValue& run : attributed["runs"].toArray()) {
        // A range holds the start and the end, with the end excluded, so the length is their
        // difference: "soft" in "A soft header" is [2, 6] and gives mid(2, 4).
        const QJsonArray range = run["range"].toArray();
        // Runs other than "soft" overwrite each other in header, which ends up with the last of
        // them, the text after the emphasis.
        const QString part = string.mid(range[0].toInt(), range[1].toInt() - range[0].toInt());
        (part == QLatin1String("soft") ? emphasis : header) = run.toObject();
    }
    // If the emphasis were not a run of its own, the checks below would read defaults from an
    // empty object.
    ASSERT_FALSE(emphasis.isEmpty()) << text(attributed);
    const QJsonObject headerFont = header["font"].toObject();
    const QJsonObject emphasisFont = emphasis["font"].toObject();
    EXPECT_EQ(headerFont["face"].toString(), QStringLiteral("WorkSans-Black")) << text(attributed);
    EXPECT_EQ(emphasisFont["face"].toString(), QStringLiteral("WorkSans-Regular")) << text(attributed);
    EXPECT_EQ(emphasisFont["weight"].toInt(), 5);
    EXPECT_FALSE(emphasisFont["bold"].toBool());
    EXPECT_EQ(emphasis["color"], header["color"]);
}

TEST_F(StylesDump, TextStylesShowOnlyTheFieldsTheySet)
{
    TextStyle style;
    style.size = 40;
    style.sizeFactor = 0.8;
    // Alpha 128 is 80 in hexadecimal and follows the colour, giving #FF000080. Opaque colours are
    // written with six digits, as in the scheme tables.
    style.color = QColor(255, 0, 0, 128);
    style.fontTrait = 2;
    style.alignment = 2;
    EXPECT_EQ(textStyleJson(style),
              (QJsonObject{{"size", 40}, {"sizeFactor", 0.8}, {"color", "#FF000080"}, {"fontTrait", 2}, {"alignment", 2}}));
    // A style with nothing set gives an empty object, so a reader can tell an unset field from one
    // set to zero.
    EXPECT_TRUE(textStyleJson(TextStyle()).isEmpty());
}

TEST_F(StylesDump, ABuildStepHidesTheItemsStillToCome)
{
    // Step 0 shows none of the items, step 1 the first one.
    const auto deck = dump(QStringLiteral("[.build-lists: true]\n\n- one\n- two\n- three"), {"--styles", "--step", "1"});
    ASSERT_TRUE(deck);
    const QJsonObject list = slide(*deck, 0)["children"].toArray()[0].toObject();
    const QJsonObject attributed = list["attributed"].toObject();
    const QString string = attributed["string"].toString();
    // The checks below count characters from here, so the exact text, with a dash and a tab before
    // each item, has to be settled first.
    ASSERT_EQ(string, QStringLiteral("—\tone\n—\ttwo\n—\tthree")) << text(list);
    // Every character of the second and third items is hidden, none of the first.
    std::vector<bool> hidden(std::size_t(string.size()), false);
    // Spreads the runs over single characters, because the test should not depend on how the text
    // is split into runs.
    for (const QJsonValue& run : attributed["runs"].toArray()) {
        const QJsonArray range = run["range"].toArray();
        for (int i = range[0].toInt(); i < range[1].toInt(); ++i)
            hidden[std::size_t(i)] = run["hidden"].toBool();
    }
    for (qsizetype i = 0; i < string.size(); ++i) {
        // The line breaks between items are left out; whether they count as hidden makes no
        // visible difference.
        if (string[i] == QLatin1Char('\n'))
            continue;
        // The second item begins two characters before its word, with the dash and the tab. "two"
        // is at 8, so i > 8 - 3 holds from index 6 on, which is that dash; index 5 is the skipped
        // line break.
        EXPECT_EQ(hidden[std::size_t(i)], i > string.indexOf(QStringLiteral("two")) - 3) << i;
    }
}

TEST_F(StylesDump, ThemeArguments)
{
    const QString linen = QStringLiteral(SLIDEMILL_SOURCE_DIR "/Slidemill/resources/themes/Linen.smtheme");
    QTemporaryDir broken;
    // A folder with this one file is enough to be taken as a theme package, so its path can be
    // given as the theme.
    QFile source(QDir(broken.path()).filePath(QStringLiteral("stylesheet.smstyle")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    // The size has no value, so the file is found and read but fails to parse.
    source.write("stylesheet { paragraph = { size = } }");
    source.close();

    // A row with an errorPart expects failure, and its other expectations are null. A null scheme
    // in a successful row, as for Linen, means that the scheme is not compared.
    const struct {
        const char* name;
        QStringList arguments;
        const char* themeName;
        const char* scheme;
        const char* errorPart;
    } rows[] = {
        {"the deck's own theme", {"--styles"}, "Work", "Scheme1", nullptr},
        {"a theme alone", {"--styles", "--theme", "work"}, "Work", "Scheme1", nullptr},
        {"a theme and scheme", {"--styles", "--theme", "work:scheme8"}, "Work", "Scheme8", nullptr},
        {"a theme package", {"--styles", "--theme", linen}, "Linen", nullptr, nullptr},
        {"an unknown theme", {"--styles", "--theme", "nosuch"}, nullptr, nullptr, "unknown theme \"nosuch\""},
        {"names in any case", {"--styles", "--theme", "WORK:Scheme8"}, "Work", "Scheme8", nullptr},
        {"an unknown scheme", {"--styles", "--theme", "work:scheme99"}, nullptr, nullptr, "has no scheme \"scheme99\""},
        {"a broken package", {"--styles", "--theme", broken.path()}, nullptr, nullptr, "Couldn't parse stylesheet"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString error;
        const auto deck = dump(QStringLiteral("# Title"), row.arguments, &error);
        // Failing rows end here, before the checks that dereference the dump.
        if (row.errorPart) {
            EXPECT_FALSE(deck);
            EXPECT_TRUE(error.contains(QLatin1String(row.errorPart))) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(deck) << error.toStdString();
        EXPECT_EQ((*deck)["theme"]["name"].toString(), QLatin1String(row.themeName));
        if (row.scheme) {
            EXPECT_EQ((*deck)["theme"]["scheme"].toString(), QLatin1String(row.scheme));
        }
    }
    // The name alone would not prove that the package's styles were applied, so the background and
    // the header's font family are checked as well.
    const auto custom = dump(QStringLiteral("# Title\n\nText"), {"--styles", "--theme", linen});
    ASSERT_TRUE(custom);
    const QJsonObject sheet = stylesheet(*custom, 0);
    EXPECT_EQ(sheet["background"].toString(), QStringLiteral("#F7F4EE"));
    EXPECT_EQ(sheet["textStyles"]["header1"]["family"].toString(), QStringLiteral("Merriweather"));
}

// Runs the parser alone, so a.md need not exist. Theme, aspect and step are accepted just together
// with --styles; the order of the arguments is free, and a missing value, an unlisted aspect or a
// negative step is refused.
TEST(DeckDumpArguments, ThemeAndAspectNeedTheStyles)
{
    const struct {
        QStringList arguments;
        bool valid;
    } rows[] = {
        {{"a.md"}, true},
        {{"a.md", "--styles", "--aspect", "4:3"}, true},
        {{"--styles", "a.md", "--theme", "work:scheme2"}, true},
        {{"a.md", "--theme", "work"}, false},
        {{"a.md", "--aspect", "4:3"}, false},
        {{"a.md", "--styles", "--aspect", "3:2"}, false},
        {{"a.md", "--styles", "--theme"}, false},
        {{"a.md", "--styles", "--step", "2"}, true},
        {{"a.md", "--step", "2"}, false},
        {{"a.md", "--styles", "--step", "-1"}, false},
        {{"--styles"}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(parseDeckDumpArguments(row.arguments).has_value(), row.valid);
    }
    // The table shows that this list is valid; here its aspect must also arrive in the request.
    EXPECT_EQ(parseDeckDumpArguments({"a.md", "--styles", "--aspect", "4:3"})->aspectRatio, AspectRatio::Ratio4x3);
}

} // namespace

TEST_F(StylesDump, LayoutRulesShowFixedDistancesAsNumbers)
{
    // Work's first rule on a slide of "[fit]" headers holds its headers 0
    // points apart: fixed, not computed. Letters from Sweden computes the
    // distance between its headers from their fonts.
    const struct {
        const char* theme;
        // A JSON value can hold either kind of expectation: the number 0 for a fixed distance or
        // the word "computed".
        QJsonValue constant;
    } rows[] = {{"work", 0.0}, {"letters from sweden", "computed"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.theme);
        const auto deck = dump(QStringLiteral("# [fit] Big\n\n## Smaller"), {"--styles", "--theme", row.theme});
        ASSERT_TRUE(deck);
        const QJsonArray rules = stylesheet(*deck, 0)["layoutDescriptors"].toArray();
        // Guards the access to the first rule below.
        ASSERT_FALSE(rules.isEmpty());
        EXPECT_EQ(rules[0]["constant"], row.constant) << text(rules[0]);
    }
}

TEST_F(StylesDump, RunsNameTheFaceThatDrawsThem)
{
    // Franziska's bullet is a pointing hand that its serif face lacks; the
    // Cyrillic word is the face's own.
    const auto deck = dump(QStringLiteral("- Жук"), {"--styles", "--theme", "franziska"});
    ASSERT_TRUE(deck);
    const QJsonObject attributed = slide(*deck, 0)["children"].toArray()[0].toObject()["attributed"].toObject();
    const QString string = attributed["string"].toString();
    ASSERT_TRUE(string.startsWith(QStringLiteral("☞"))) << text(attributed);
    QStringList faces;
    for (const QJsonValue& run : attributed["runs"].toArray()) {
        const QJsonArray range = run["range"].toArray();
        // Joins the text of each run with its face, as in "☞=SlidemillSymbols", so that one string
        // shows both which characters a run covers and what draws them.
        faces << string.mid(range[0].toInt(), range[1].toInt() - range[0].toInt()) + QLatin1Char('=') + run["font"]["face"].toString();
    }
    // The bullet and the word need different faces, and a run has one face, so there must be at
    // least two runs.
    ASSERT_GE(faces.size(), 2) << text(attributed);
    EXPECT_EQ(faces.first(), QStringLiteral("☞=SlidemillSymbols")) << text(attributed);
    // Compares the end alone, since the last run may begin with characters that stand before the
    // word, such as a tab.
    EXPECT_TRUE(faces.last().endsWith(QStringLiteral("Жук=FranziskaFF-Light"))) << text(attributed);
}

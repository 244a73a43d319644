#include "themes/FontManager.h"
#include "CustomThemeTestSupport.h"
#include "foundation/Services.h"

#include <QDir>
#include <QFontMetricsF>
#include <QRawFont>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;

namespace {

FontManager& fonts() { return Services::current().fontManager(); }

QString faceOf(const std::optional<FontDescriptor>& font) { return font ? font->faceName : QStringLiteral("(none)"); }

constexpr FontTraits Italic = FontTrait::Italic;
constexpr FontTraits Bold = FontTrait::Bold;

// A request and the face that should answer it.
struct FaceCase {
    const char* family;
    FontTraits traits;
    qint64 weight;
    const char* face; // "" for none

    std::string trace() const { return std::string(family) + " traits " + std::to_string(traits) + " weight " + std::to_string(weight); }
    QString expected() const { return *face ? QString::fromLatin1(face) : QStringLiteral("(none)"); }
};

// Every family name a built-in theme or the presenter notes ask for.
const char* const kThemeFamilies[] = {"Calibre", "Calibre Light", "Inconsolata", "Work Sans Black", "Work Sans", "Roboto",
                                      "Libre Franklin", "Libre Baskerville", "Alegreya", "Alegreya Sans", "Droid Sans Mono", "Courier New", "Courier", "Titillium",
                                      "OliveGreen Mono", "Fira Sans", "Fira Mono", "Merriweather", "Avenir Next", "Anonymous Pro", "Lato", "Lato Black", "PT Mono",
                                      "PT Serif", "PT Sans", "Helvetica Neue", "Source Code Pro", "League Gothic", "Reklame Script", "Franziska FF", "Trim Mono",
                                      "Trim Poster", "Trim Poster Expanded", "Trim Poster ExtraCompressed", "Sketchnote Text", "Sketchnote Square",
                                      "Sketchnote Dingbats", "Source Sans Pro", "Amatic", "San Francisco", "Monaco"};

} // namespace

// Every face of the index must reach Qt as exactly the file it was loaded
// from; otherwise Qt substituted another face (or synthesised one) and the
// weights and names the themes compare would be wrong.
TEST(BundledFontIndex, EveryFaceSelectsItsOwnFileInQt)
{
    const BundledFontIndex& index = fonts().index();
    ASSERT_GT(index.faces().size(), 100u);
    const QDir folder(BundledFontIndex::bundledFontsFolder());
    for (const FontFace& face : index.faces()) {
        SCOPED_TRACE(face.faceName.toStdString() + " (" + face.family.toStdString() + ")");
        const QRawFont expected(face.filePath, 40.0);
        ASSERT_TRUE(expected.isValid());
        const QRawFont actual = QRawFont::fromFont(index.qFont(face, 40.0));
        EXPECT_EQ(actual.familyName(), expected.familyName());
        EXPECT_EQ(actual.styleName(), expected.styleName());
        EXPECT_EQ(actual.weight(), expected.weight());
        EXPECT_EQ(actual.style(), expected.style());
    }
}

TEST(BundledFontIndex, BadRowsAreLeftOutAndMissingFilesFailWhenUsed)
{
    QTemporaryDir folder;
    // A face the bundled index does not use, so that registering it again
    // cannot change which file Qt picks for a bundled face.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"), folder.filePath(QStringLiteral("DejaVuSans-Bold.ttf"))));
    QFile tsv(folder.filePath(QStringLiteral("BundledFonts.tsv")));
    ASSERT_TRUE(tsv.open(QIODevice::WriteOnly));
    tsv.write("# comment\n"
              "symbols\tDejaVuSans-Bold\n"
              "DejaVu\tDejaVuSans-Bold\t9\tupright\tdeb:/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf\n"
              "Lato\tLato-Hairline\t1\tupright\tnpm:lato/100-normal\n"                   // file missing
              "Lato\tLato-Heavy\t99\tupright\tnpm:lato/900-normal\n"                     // weight out of range
              "Lato\tLato-Slanted\t1\toblique\tnpm:lato/100-normal\n"                    // unknown style
              "Lato\tLato-Old\t1\tupright\tnpm:lato/files/lato-latin-100-normal.woff2\n" // not a face of a package
              "Lato\tonly three columns\n"
              "name\tDejaVu Sans Heavy\tDejaVuSans-Bold\n" // another name of a face
              "name\tNobody's Face\tNo-Such-Face\n"        // names no face
              "name\tDejaVuSans-Bold\tLato-Hairline\n");   // a face's own name stays its own
    tsv.close();
    sm::test::LogCapture log;
    const BundledFontIndex index = BundledFontIndex::load(folder.path());
    ASSERT_EQ(index.faces().size(), 2u);
    EXPECT_EQ(index.faces()[1].faceName, QStringLiteral("Lato-Hairline"));
    EXPECT_EQ(index.faces()[1].filePath, folder.filePath(QStringLiteral("lato-100-normal.ttf")));
    ASSERT_TRUE(index.faceNamed(QStringLiteral("DejaVu Sans Heavy")));
    EXPECT_EQ(index.faceNamed(QStringLiteral("DejaVu Sans Heavy"))->faceName, QStringLiteral("DejaVuSans-Bold"));
    EXPECT_FALSE(index.faceNamed(QStringLiteral("Nobody's Face")));
    EXPECT_EQ(index.faceNamed(QStringLiteral("DejaVuSans-Bold"))->faceName, QStringLiteral("DejaVuSans-Bold"));
    EXPECT_EQ(log.lines().filter(QStringLiteral("cannot name")).size(), 2) << log.lines().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(index.symbolFace());
    EXPECT_EQ(index.symbolFace()->faceName, QStringLiteral("DejaVuSans-Bold"));
    EXPECT_TRUE(index.supportsCharacter(index.faces()[0], U'Ж'));
    EXPECT_FALSE(index.supportsCharacter(index.faces()[1], U'a'));
    // A face whose file cannot be read is drawn by the symbol face.
    EXPECT_EQ(index.faceDrawing(index.faces()[1], U'a').faceName, QStringLiteral("DejaVuSans-Bold"));
    EXPECT_TRUE(BundledFontIndex::load(folder.filePath(QStringLiteral("absent"))).faces().empty());
}

TEST(BundledFontIndex, AFamilysFacesComeInIndexOrderWhereverItsRowsStand)
{
    QTemporaryDir folder;
    QFile tsv(folder.filePath(QStringLiteral("BundledFonts.tsv")));
    ASSERT_TRUE(tsv.open(QIODevice::WriteOnly));
    // Two families' rows interleaved; the faces' files need not exist to be listed.
    tsv.write("Serif\tSerif-Bold\t9\tupright\tnpm:serif/700-normal\n"
              "Sans\tSans-Regular\t5\tupright\tnpm:sans/400-normal\n"
              "Serif\tSerif-Regular\t5\tupright\tnpm:serif/400-normal\n"
              "Sans\tSans-Italic\t5\titalic\tnpm:sans/400-italic\n"
              "Serif\tSerif-Light\t3\tupright\tnpm:serif/300-normal\n");
    tsv.close();
    const BundledFontIndex index = BundledFontIndex::load(folder.path());
    ASSERT_EQ(index.faces().size(), 5u);
    const auto names = [&](const QString& family) {
        QStringList faces;
        for (const FontFace* face : index.facesOfFamily(family))
            faces << face->faceName;
        return faces.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(names(QStringLiteral("Serif")), "Serif-Bold Serif-Regular Serif-Light");
    EXPECT_EQ(names(QStringLiteral("Sans")), "Sans-Regular Sans-Italic");
    // Families are told apart exactly; no family, no faces.
    EXPECT_EQ(names(QStringLiteral("serif")), "");
    EXPECT_EQ(names(QString()), "");
    ASSERT_TRUE(index.faceForFamily(QStringLiteral("Serif"), 0, 4));
    EXPECT_EQ(index.faceForFamily(QStringLiteral("Serif"), 0, 4)->faceName, QStringLiteral("Serif-Light"));
    ASSERT_TRUE(index.faceForFamily(QStringLiteral("Sans"), FontTrait::Italic, 5));
    EXPECT_EQ(index.faceForFamily(QStringLiteral("Sans"), FontTrait::Italic, 5)->faceName, QStringLiteral("Sans-Italic"));
}

TEST(FontManager, LooksUpFamiliesByWeightAndTraits)
{
    const FaceCase cases[] = {
        // the index's own family lookup
        {"Lato", 0, 5, "Lato-Regular"},
        {"Lato", 0, 9, "Lato-Bold"},
        {"Lato", Italic, 11, "Lato-BlackItalic"},
        {"Lato", Bold, 5, "Lato-Bold"},
        {"Lato Black", 0, 5, "Lato-Black"},
        {"Work Sans", Bold | Italic, 0, "WorkSans-BoldItalic"},
        {"Fira Sans", Italic, 3, "FiraSans-LightItalic"},
        {"Fira Sans", Italic, 7, "FiraSans-SemiBoldItalic"},
        {"Merriweather", 0, 3, "Merriweather-Light"},
        {"Franziska FF", Italic, 11, "FranziskaFF-BlackItalic"},
        {"Source Sans Pro", 0, 8, "SourceSansPro-Semibold"},
        // an upright-only family asked for italic: the family's regular face, by name
        {"Inconsolata", Italic, 5, "Inconsolata"},
        {"League Gothic", 0, 10, "LeagueGothic-Regular"},
        // providers
        {"San Francisco", Bold, 2, "Roboto-Bold"},
        {"San Francisco", Italic, 9, "Roboto-Italic"},
        {"Ostrich Sans", 0, 10, "OstrichSans-Heavy"},
        {"Ostrich Sans", Italic, 6, "OstrichSans-Medium"},
        {"Ostrich Sans", 0, 5, ""},
        {"Ostrich Sans", Bold, 9, ""},
        // the table alone
        {"Titillium", 0, 11, "Titillium-Black"},
        {"Titillium", Bold | Italic, 5, "Titillium-BoldItalic"},
        {"Titillium", Italic, 5, "Titillium-RegularItalic"},
        {"Trim Poster", 0, 14, "TrimPosterExpanded"},
        {"Trim Poster", 0, 10, "TrimPosterExtraCompressed"},
        {"Trim Poster", 0, 5, "TrimPosterSemiCondensed"},
        // nobody knows it
        {"No Such Family", 0, 5, ""},
        {"", 0, 5, ""},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.trace());
        const auto font = FontManager::fontWithFamily(QString::fromLatin1(c.family), c.traits, c.weight, 40.0);
        EXPECT_EQ(faceOf(font), c.expected());
        if (font) {
            EXPECT_EQ(font->pointSize, 40.0);
        }
    }
}

TEST(FontManager, TableChoosesFacesByTraitsAndExactWeights)
{
    const FaceCase cases[] = {
        {"PT Sans", 0, 5, ""},
        {"PT Sans", Bold, 5, "PTSans-Bold"},
        {"PT Sans", Bold | Italic, 5, "PTSans-BoldItalic"},
        {"Fira Sans", 0, 5, ""},
        {"Fira Sans", Italic, 7, "FiraSans-SemiBoldItalic"},
        {"Fira Sans", Bold, 9, ""}, // bold is read from the traits, never from the weight
        {"Lato", Bold, 5, "Lato-Regular"},
        {"Lato", Italic, 9, "Lato-BoldItalic"},
        {"Franziska FF", 0, 5, ""},
        {"Franziska FF", Italic, 2, "FranziskaFF-HairItalic"},
        {"Franziska FF", Italic, 3, "FranziskaFF-Light"},
        {"Source Sans Pro", Bold | Italic, 11, "SourceSansPro-Semibold"},
        {"Source Code Pro", 0, 7, "SourceCodePro-Semibold"},
        {"Amatic", 0, 5, ""},
        {"Sketchnote Text", Bold | Italic, 5, "SketchnoteText-Italic"},
        {"Trim Poster", 0, 14, "TrimPosterExpanded"},
        {"Helvetica Neue", Italic, 5, "HelveticaNeue-Italic"},
        {"Titillium", Bold | Italic, 11, "Titillium-Black"},
        {"titillium", 0, 5, ""}, // family names compare case-sensitively
        {"Unknown", 0, 5, ""},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.trace());
        const std::optional<QString> face = FontManager::tableFaceName(QString::fromLatin1(c.family), c.traits, c.weight);
        EXPECT_EQ(face.value_or(QStringLiteral("(none)")), c.expected());
    }
}

// The table names faces by their exact names: each must be in the index,
// or the table would answer none where it means a face.
TEST(FontManager, EveryFaceTheTableNamesIsBundled)
{
    for (const char* family : kThemeFamilies) {
        for (qint64 weight = 0; weight <= 15; ++weight) {
            for (FontTraits traits : {FontTraits(0), Italic, Bold, Bold | Italic}) {
                const auto face = FontManager::tableFaceName(QString::fromLatin1(family), traits, weight);
                if (face) {
                    EXPECT_NE(fonts().index().faceNamed(*face), nullptr) << family << " names " << face->toStdString();
                }
            }
        }
    }
}

TEST(FontManager, EveryThemeFamilyHasARegularFont)
{
    for (const char* family : kThemeFamilies) {
        const qint64 weight = QByteArray(family) == "Ostrich Sans" ? 10 : 5;
        EXPECT_TRUE(FontManager::fontWithFamily(QString::fromLatin1(family), 0, weight, 12.0)) << family;
    }
}

TEST(FontManager, ReportsTheFaceWeightTraitsAndFamily)
{
    FontDescriptor black;
    black.faceName = QStringLiteral("Lato-Black");
    EXPECT_EQ(fonts().weightOfFont(black), 11);
    EXPECT_EQ(fonts().traitsOfFont(black), Bold);
    EXPECT_EQ(fonts().familyNameOfFont(black), QStringLiteral("Lato"));

    const auto light = fonts().fontWithName(QStringLiteral("FiraSans-LightItalic"), 30.0);
    ASSERT_TRUE(light);
    EXPECT_EQ(fonts().weightOfFont(*light), 3);
    EXPECT_EQ(fonts().traitsOfFont(*light), Italic);

    // The program's system font family is served by the system-interface font provider.
    const FontDescriptor system = FontDescriptor::systemFont(13.0);
    EXPECT_EQ(fonts().familyNameOfFont(system), QStringLiteral("Roboto"));
    EXPECT_EQ(fonts().weightOfFont(system), 5);

    // A descriptor of a face we do not ship reports its own values.
    FontDescriptor unknown;
    unknown.family = QStringLiteral("No Such Family");
    unknown.weight = 7;
    unknown.traits = Italic;
    EXPECT_EQ(fonts().weightOfFont(unknown), 7);
    EXPECT_EQ(fonts().traitsOfFont(unknown), Italic);
}

TEST(FontManager, MeasuresOnA72DpiDevice)
{
    EXPECT_EQ(FontManager::typesettingDevice()->logicalDpiY(), 72);
    const auto lato = fonts().fontWithName(QStringLiteral("Lato-Regular"), 40.0);
    ASSERT_TRUE(lato);
    const QRawFont raw(QDir(BundledFontIndex::bundledFontsFolder()).absoluteFilePath(QStringLiteral("lato-400-normal.ttf")), 40.0);
    const FontMetrics metrics = fonts().metrics(*lato);
    EXPECT_NEAR(metrics.ascent, raw.ascent(), 0.01);
    EXPECT_NEAR(metrics.descent, raw.descent(), 0.01);
    EXPECT_NEAR(metrics.ascent + metrics.descent, 40.0 * 1.2, 0.5); // Lato's em box plus its gap
}

// Measurements are kept per face and size: asked in any order, each
// descriptor gets its own face's metrics at its own size.
TEST(FontManager, KeptMetricsBelongToTheirFaceAndSize)
{
    std::vector<FontDescriptor> descriptors;
    for (const char* face : {"Lato-Regular", "Lato-Bold"})
        for (double size : {40.0, 20.0, 13.5})
            if (const auto font = fonts().fontWithName(QString::fromLatin1(face), size))
                descriptors.push_back(*font);
    descriptors.push_back(FontDescriptor::systemFont(17.0));
    ASSERT_EQ(descriptors.size(), 7u);
    for (int round = 0; round < 2; ++round) {
        for (const FontDescriptor& font : descriptors) {
            SCOPED_TRACE((font.faceName + QLatin1Char(' ') + QString::number(font.pointSize)).toStdString());
            const QFontMetricsF direct(fonts().qFont(font), FontManager::typesettingDevice());
            const FontMetrics kept = fonts().metrics(font);
            EXPECT_DOUBLE_EQ(kept.ascent, direct.ascent());
            EXPECT_DOUBLE_EQ(kept.descent, direct.descent());
            EXPECT_DOUBLE_EQ(kept.leading, direct.leading());
            EXPECT_DOUBLE_EQ(kept.capHeight, direct.capHeight());
            EXPECT_DOUBLE_EQ(kept.xHeight, direct.xHeight());
        }
    }
}

// A family without the face asked for answers with its nearest face, keeping
// bold before italic and italic before weight; what the face lacks stays in
// the traits, for Qt to synthesise.
TEST(FontManager, NearestFaceKeepsWhatItCanAndLeavesTheRestToQt)
{
    const struct {
        const char* family;
        FontTraits traits;
        qint64 weight;
        const char* face;
        FontTraits reported;
    } cases[] = {
        {"Libre Baskerville", Bold | Italic, 5, "LibreBaskerville-Bold", Bold | Italic},
        {"Libre Baskerville", Italic, 9, "LibreBaskerville-Italic", Italic},
        {"Inconsolata", Italic, 5, "Inconsolata", Italic},
        {"Amatic", Bold | Italic, 9, "Amatic-Bold", Bold | Italic},
        {"Titillium Web", 0, 5, "", 0}, // only the theme's name is bundled
        // No trait asked for forbids none: the weight chooses.
        {"Lato", 0, 9, "Lato-Bold", Bold},
        {"Amatic", 0, 9, "Amatic-Bold", Bold},
        {"Fira Sans", Italic, 3, "FiraSans-LightItalic", Italic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.traits) + " " + std::to_string(c.weight));
        const auto font = fonts().fontWithFamilyInIndex(QString::fromLatin1(c.family), c.traits, c.weight, 40.0);
        EXPECT_EQ(faceOf(font), *c.face ? QString::fromLatin1(c.face) : QStringLiteral("(none)"));
        if (!font)
            continue;
        EXPECT_EQ(fonts().traitsOfFont(*font), c.reported);
        EXPECT_EQ(fonts().qFont(*font).italic(), (c.reported & Italic) != 0);
    }
}

// One face may stand in two families ("Lato-Black" is in "Lato" and in
// "Lato Black"): each descriptor reports its own family.
TEST(FontManager, AFaceNameAnswersTheFamilyItWasChosenIn)
{
    for (const char* family : {"Lato Black", "Lato"}) {
        const auto font = FontManager::fontWithFamily(QString::fromLatin1(family), 0, 11, 40.0);
        ASSERT_TRUE(font) << family;
        EXPECT_EQ(font->faceName, QStringLiteral("Lato-Black"));
        EXPECT_EQ(fonts().familyNameOfFont(*font), QString::fromLatin1(family));
        EXPECT_EQ(fonts().weightOfFont(*font), 11);
    }
}

// "Work Sans Black" is the name of Work Sans's heavy face, not a family:
// text set in it reports the family Work Sans, whose regular weight a style
// that asks for weight 5 finds.
TEST(FontManager, AFullNameFindsItsFaceInItsOwnFamily)
{
    const auto black = FontManager::fontWithFamily(QStringLiteral("Work Sans Black"), Bold, 5, 40.0);
    ASSERT_TRUE(black);
    EXPECT_EQ(black->faceName, QStringLiteral("WorkSans-Black"));
    EXPECT_EQ(fonts().familyNameOfFont(*black), QStringLiteral("Work Sans"));
    EXPECT_EQ(fonts().weightOfFont(*black), 11);
    EXPECT_EQ(fonts().traitsOfFont(*black), Bold);
    const auto regular = FontManager::fontWithFamily(fonts().familyNameOfFont(*black), 0, 5, 40.0);
    ASSERT_TRUE(regular);
    EXPECT_EQ(regular->faceName, QStringLiteral("WorkSans-Regular"));
}

// Families we do not bundle are found among the installed fonts, by their
// exact names; bundled names come first.
TEST(FontManager, InstalledFontsAnswerAfterTheBundledOnes)
{
    const FaceCase cases[] = {
        {"DejaVu Sans", 0, 5, "DejaVuSans"},
        {"DejaVu Sans", Bold, 5, "DejaVuSans-Bold"},
        {"DejaVu Sans", Italic, 5, "DejaVuSans-Oblique"},
        {"DejaVuSans-BoldOblique", 0, 5, "DejaVuSans-BoldOblique"}, // a face name
        {"dejavu sans", 0, 5, ""},                                  // never Qt's forgiving match
        {"Nimbus Sans", 0, 5, "NimbusSans-Regular"},
        {"Helvetica Neue", 0, 5, "HelveticaNeue"}, // the bundled stand-in, not an installed look-alike
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.trace());
        EXPECT_EQ(faceOf(FontManager::fontWithFamily(QString::fromLatin1(c.family), c.traits, c.weight, 40.0)), c.expected());
    }
    const auto dejaVu = FontManager::fontWithFamily(QStringLiteral("DejaVu Sans"), Bold, 5, 40.0);
    ASSERT_TRUE(dejaVu);
    EXPECT_EQ(fonts().familyNameOfFont(*dejaVu), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(fonts().weightOfFont(*dejaVu), 9);
}

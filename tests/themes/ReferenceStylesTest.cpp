// What the themes make of fixture decks, against reference files:
// - each deck of tests/themes/data/decks in the theme it asks for
//   (reference/decks/<deck>.json);
// - tests/themes/data/every-slide-kind.md in every scheme of every built-in
//   theme at both aspect ratios, one test case per theme and scheme, so that
//   changing one colour of a scheme fails one test, whose message shows the
//   diff of each file. The theme's first scheme is kept whole
//   (reference/builtin/<theme>-<scheme>-<aspect>.json); every other scheme
//   as its changes from the first (<theme>-<scheme>-<aspect>.changes.json,
//   JsonChanges.h), so that a change of style that all schemes share
//   changes one file per theme and aspect, not one per scheme. With the
//   first scheme's file matching, a scheme's changes matching means its
//   whole styles match.
// A reference holds the theme, its distinct stylesheets and, per slide, the
// stylesheet's index and the styled text of its elements; the deck itself
// is in tests/model's references.
#include "BuiltInRegistryTestSupport.h"

#include "foundation/RezovadorIdeConfiguration.h"
#include "model/SlideDeckReading.h"
#include "themes/StylesJson.h"

#include "common/JsonChanges.h"
#include "common/ReferenceFiles.h"
#include "common/ReferenceJson.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace sm {
namespace {

const QString DecksFolder = QStringLiteral("tests/themes/data/decks");
const QString EverySlideKind = QStringLiteral("tests/themes/data/every-slide-kind.md");
const QString DecksReferenceFolder = QStringLiteral("tests/themes/reference/decks");
const QString BuiltInReferenceFolder = QStringLiteral("tests/themes/reference/builtin");

// The registry of every built-in theme (Calibre too), made once.
const ThemeManager& registry()
{
    static const std::unique_ptr<ThemeManager> themes = test::builtInThemeRegistry(/*calibreEnabled*/ true);
    return *themes;
}

SlideDeckPtr deckOfFixture(const QString& path)
{
    RezovadorIdeConfiguration().registerStandardUserDefaults();
    return slideDeckFromText(test::readSourceFile(path), QUrl(QStringLiteral("file:///presentations/")));
}

// The styles of a styled deck (styledDeckJson): stylesheets that several
// slides share are written once.
QJsonObject stylesReference(const QJsonObject& styledDeck)
{
    QJsonArray stylesheets, slides;
    for (const QJsonValue& slide : styledDeck.value(QStringLiteral("slides")).toArray()) {
        const QJsonValue stylesheet = slide[QStringLiteral("stylesheet")];
        qsizetype index = 0;
        while (index < stylesheets.size() && stylesheets[index] != stylesheet)
            ++index;
        if (index == stylesheets.size())
            stylesheets.append(stylesheet);
        QJsonArray text;
        for (const QJsonValue& element : slide[QStringLiteral("children")].toArray())
            if (element.toObject().contains(QStringLiteral("attributed")))
                text.append(QJsonObject{{"id", element[QStringLiteral("id")]},
                                        {"kind", element[QStringLiteral("kind")]},
                                        {"attributed", element[QStringLiteral("attributed")]}});
        slides.append(QJsonObject{{"stylesheet", index}, {"text", text}});
    }
    return QJsonObject{{"theme", styledDeck.value(QStringLiteral("theme"))}, {"stylesheets", stylesheets}, {"slides", slides}};
}

QString stylesText(const SlideDeckPtr& deck, const Theme::Ptr& theme, AspectRatio aspectRatio)
{
    return test::referenceJson(stylesReference(styledDeckJson(deck, theme, aspectRatio)));
}

// Decks in their own themes.

QStringList deckFixtures() { return test::fixtureNames(DecksFolder, {QStringLiteral("*.md")}); }

std::vector<std::string> deckParameters()
{
    std::vector<std::string> names;
    for (const QString& fixture : deckFixtures())
        names.push_back(fixture.toStdString());
    return names;
}

class ReferenceDeckStyles : public ::testing::TestWithParam<std::string> { };

TEST_P(ReferenceDeckStyles, MatchesItsReference)
{
    const QString fixture = QString::fromStdString(GetParam());
    const SlideDeckPtr deck = deckOfFixture(DecksFolder + QLatin1Char('/') + fixture);
    const Theme::Ptr theme = registry().themeWithDescriptor(deck->slideDeckOptions().defaultThemeDescriptor());
    ASSERT_TRUE(theme);
    test::expectMatchesReference(stylesText(deck, theme, AspectRatio::Ratio16x9),
                                 DecksReferenceFolder + QLatin1Char('/') + fixture.chopped(3) + QStringLiteral(".json"));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReferenceDeckStyles, ::testing::ValuesIn(deckParameters()),
                         [](const auto& info) { return test::testNameOf(QString::fromStdString(info.param)); });

// Every built-in theme, scheme and aspect.

const AspectRatio AspectRatios[] = {AspectRatio::Ratio16x9, AspectRatio::Ratio4x3};

struct ThemeCase {
    // firstScheme: the theme's first scheme, whose styles are kept whole.
    std::string theme, scheme, firstScheme;

    bool keptWhole() const { return scheme == firstScheme; }
    // "business-class-scheme2": no spaces, for the shell's sake.
    QString name() const { return QString::fromStdString(theme + '-' + scheme).replace(QLatin1Char(' '), QLatin1Char('-')); }
    QString fileName(AspectRatio aspectRatio) const
    {
        return name() + (aspectRatio == AspectRatio::Ratio4x3 ? QStringLiteral("-4x3") : QStringLiteral("-16x9"))
               + (keptWhole() ? QStringLiteral(".json") : QStringLiteral(".changes.json"));
    }
};

void PrintTo(const ThemeCase& c, std::ostream* out) { *out << c.name().toStdString(); }

std::vector<ThemeCase> themeCases()
{
    std::vector<ThemeCase> cases;
    for (const Theme::Ptr& theme : registry().themes()) {
        const auto schemes = registry().allVariantsForThemeWithIdentifier(theme->identifier()).value_or(std::vector<ThemeVariant::Ptr>{});
        for (const ThemeVariant::Ptr& scheme : schemes)
            cases.push_back({theme->identifier().toStdString(), scheme->identifier().toStdString(),
                             schemes.front()->identifier().toStdString()});
    }
    return cases;
}

QJsonObject builtInStyles(const std::string& theme, const std::string& scheme, AspectRatio aspectRatio)
{
    const Theme::Ptr bound = registry().themeWithDescriptor(ThemeDescriptor(QString::fromStdString(theme), QString::fromStdString(scheme)));
    EXPECT_TRUE(bound) << theme << " " << scheme;
    return bound ? stylesReference(styledDeckJson(deckOfFixture(EverySlideKind), bound, aspectRatio)) : QJsonObject();
}

class BuiltInThemeReference : public ::testing::TestWithParam<ThemeCase> { };

TEST_P(BuiltInThemeReference, MatchesItsReference)
{
    const ThemeCase& c = GetParam();
    for (const AspectRatio aspectRatio : AspectRatios) {
        const QJsonObject styles = builtInStyles(c.theme, c.scheme, aspectRatio);
        const QJsonObject kept = c.keptWhole() ? styles : test::jsonChanges(builtInStyles(c.theme, c.firstScheme, aspectRatio), styles);
        test::expectMatchesReference(test::referenceJson(kept), BuiltInReferenceFolder + QLatin1Char('/') + c.fileName(aspectRatio));
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, BuiltInThemeReference, ::testing::ValuesIn(themeCases()),
                         [](const auto& info) { return test::testNameOf(info.param.name()); });

TEST(ReferenceStyles, EveryReferenceHasItsFixtureOrTheme)
{
    QStringList decks, themes;
    for (const QString& fixture : deckFixtures())
        decks << fixture.chopped(3) + QStringLiteral(".json");
    for (const ThemeCase& c : themeCases())
        for (const AspectRatio aspectRatio : AspectRatios)
            themes << c.fileName(aspectRatio);
    EXPECT_FALSE(decks.isEmpty());
    EXPECT_FALSE(themes.isEmpty());
    EXPECT_EQ(themes.removeDuplicates(), 0);
    test::expectNoStrayReferences(DecksReferenceFolder, decks);
    test::expectNoStrayReferences(BuiltInReferenceFolder, themes);
}

} // namespace
} // namespace sm

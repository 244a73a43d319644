// Each fixture deck of tests/model/data as JSON, and what changed between
// the two versions of each pair in tests/model/data/diff, against their
// references in tests/model/reference (<fixture>.json, diff/<pair>.json).
#include "foundation/RezovadorIdeConfiguration.h"
#include "model/DeckJson.h"
#include "model/SlideDeckDiff.h"
#include "model/SlideDeckReading.h"

#include "common/ReferenceFiles.h"
#include "common/ReferenceJson.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sm {
namespace {

const QString DataFolder = QStringLiteral("tests/model/data");
const QString ReferenceFolder = QStringLiteral("tests/model/reference");
// A pair is two files that differ only in these endings, and the text before them is its name.
const QString OldSuffix = QStringLiteral(".old.md");
const QString NewSuffix = QStringLiteral(".new.md");

// The deck of a fixture as the program reads it with its standard settings,
// from a fixed folder so that the references name no checkout.
SlideDeckPtr deckOfFixture(const QString& path)
{
    // Must come before the reading, which would otherwise not see the standard settings.
    RezovadorIdeConfiguration().registerStandardUserDefaults();
    return slideDeckFromText(test::readSourceFile(path), QUrl(QStringLiteral("file:///presentations/")));
}

QStringList deckFixtures() { return test::fixtureNames(DataFolder, {QStringLiteral("*.md")}); }

// The names of the pairs: "edited-slide" for edited-slide.old.md and .new.md.
QStringList diffPairs()
{
    QStringList pairs;
    // Only the new version names a pair, so a pair is listed once. A lone old version is not
    // listed at all, and a lone new one is caught by EveryDiffPairHasBothVersions.
    for (const QString& name : test::fixtureNames(DataFolder + QStringLiteral("/diff"), {QLatin1Char('*') + NewSuffix}))
        pairs << name.chopped(NewSuffix.size());
    return pairs;
}

// Test parameters are std::string, which googletest can print by itself; name() turns them back.
std::vector<std::string> parameters(const QStringList& names)
{
    std::vector<std::string> result;
    for (const QString& name : names)
        result.push_back(name.toStdString());
    return result;
}

QString name(const std::string& parameter) { return QString::fromStdString(parameter); }

// Googletest allows only letters, digits and underscores in a test name, while fixture names hold
// dots and hyphens.
auto testName = [](const auto& info) { return test::testNameOf(QString::fromStdString(info.param)); };

class ReferenceDeck : public ::testing::TestWithParam<std::string> {};

TEST_P(ReferenceDeck, MatchesItsReference)
{
    const QString fixture = name(GetParam());
    const SlideDeckPtr deck = deckOfFixture(DataFolder + QLatin1Char('/') + fixture);
    // Cutting three characters removes ".md", so a fixture intro.md is compared with intro.json.
    test::expectMatchesReference(test::referenceJson(deckJson(*deck)), ReferenceFolder + QLatin1Char('/') + fixture.chopped(3) + QStringLiteral(".json"));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReferenceDeck, ::testing::ValuesIn(parameters(deckFixtures())), testName);

class ReferenceDiff : public ::testing::TestWithParam<std::string> {};

TEST_P(ReferenceDiff, MatchesItsReference)
{
    const QString pair = DataFolder + QStringLiteral("/diff/") + name(GetParam());
    const SlideDeckPtr oldDeck = deckOfFixture(pair + OldSuffix);
    const SlideDeckPtr newDeck = deckOfFixture(pair + NewSuffix);
    // The old deck comes first, and swapping the two would turn additions into removals. Both
    // decks are held here until the comparison is done.
    test::expectMatchesReference(test::referenceJson(deckDiffJson(SlideDeckDiffer::diffBetweenFirstSlideDeck(oldDeck.get(), *newDeck))),
                                 ReferenceFolder + QStringLiteral("/diff/") + name(GetParam()) + QStringLiteral(".json"));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReferenceDiff, ::testing::ValuesIn(parameters(diffPairs())), testName);

// Covers the opposite direction of the tests above, which go from fixture to reference and would
// not notice a reference whose fixture was deleted or renamed.
TEST(ReferenceDecks, EveryReferenceHasItsFixture)
{
    QStringList decks, diffs;
    for (const QString& fixture : deckFixtures())
        decks << fixture.chopped(3) + QStringLiteral(".json");
    for (const QString& pair : diffPairs())
        diffs << pair + QStringLiteral(".json");
    // With an empty list the suites above would have no case to run, so a wrong folder could go
    // unnoticed.
    EXPECT_FALSE(decks.isEmpty());
    EXPECT_FALSE(diffs.isEmpty());
    test::expectNoStrayReferences(ReferenceFolder, decks);
    test::expectNoStrayReferences(ReferenceFolder + QStringLiteral("/diff"), diffs);
}

TEST(ReferenceDecks, EveryDiffPairHasBothVersions)
{
    // The new version needs no check, as the pair was found through it.
    for (const QString& pair : diffPairs())
        EXPECT_TRUE(QFile::exists(test::sourcePath(DataFolder + QStringLiteral("/diff/") + pair + OldSuffix))) << pair.toStdString();
}

} // namespace
} // namespace sm

// The element tree of each fixture in tests/markdown/data against its
// reference in tests/markdown/reference (<fixture>.tree).
#include "markdown/MarkdownParser.h"
#include "markdown/MarkdownTreeDump.h"

#include "common/ReferenceFiles.h"

#include <gtest/gtest.h>

namespace sm {
namespace {

const QString DataFolder = QStringLiteral("tests/markdown/data");
const QString ReferenceFolder = QStringLiteral("tests/markdown/reference");

// Says yes to every tag, metadata key and slide command, so that the tree
// shows every construct the parser recognises; which of them a deck keeps
// is the deck parser's choice, shown in the deck's references.
class AcceptingDelegate : public MarkdownParserDelegate {
public:
    bool shouldIncludeTagWithName(const QString&) override { return true; }
    bool shouldParseContentOfTagWithName(const QString&) override { return false; }
    bool shouldParseMetadataWithKey(const QString&) override { return true; }
    bool shouldParseCommandWithKey(const QString&) override { return true; }
    bool shouldParseCommandWithKey(const QString&, const QString&) override { return true; }
    bool shouldTransformCommandValueToMarkdownWithKey(const QString&, const QString&) override { return false; }
};

QStringList fixtures() { return test::fixtureNames(DataFolder, {QStringLiteral("*.md")}); }

std::vector<std::string> fixtureParameters()
{
    std::vector<std::string> names;
    for (const QString& fixture : fixtures())
        names.push_back(fixture.toStdString());
    return names;
}

QString referenceName(const QString& fixture) { return fixture.chopped(3) + QStringLiteral(".tree"); }

class ReferenceTree : public ::testing::TestWithParam<std::string> {};

TEST_P(ReferenceTree, MatchesItsReference)
{
    AcceptingDelegate delegate;
    MarkdownParser parser(MarkdownExtensionSwitches{});
    parser.setDelegate(&delegate);
    const QString fixture = QString::fromStdString(GetParam());
    const QString text = test::readSourceFile(DataFolder + QLatin1Char('/') + fixture);
    test::expectMatchesReference(dumpMarkdownTree(parser.parse(text, QUrl(QStringLiteral("file:///presentations/")))),
                                 ReferenceFolder + QLatin1Char('/') + referenceName(fixture));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReferenceTree, ::testing::ValuesIn(fixtureParameters()),
                         [](const auto& info) { return test::testNameOf(QString::fromStdString(info.param)); });

TEST(ReferenceTrees, EveryReferenceHasItsFixture)
{
    QStringList expected;
    for (const QString& fixture : fixtures())
        expected << referenceName(fixture);
    EXPECT_FALSE(expected.isEmpty());
    test::expectNoStrayReferences(ReferenceFolder, expected);
}

} // namespace
} // namespace sm

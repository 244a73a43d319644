// Byte offsets of a text's UTF-8 form turned back into its UTF-16
// positions, for texts of every kind of character and past the points
// where the map keeps its offsets.
#include "model/SourcePositionMap.h"

#include <gtest/gtest.h>

using namespace sm;

namespace {

// The first unit that starts at or after each byte, counted the long way.
std::vector<std::uint64_t> expectedPositions(const QString& text)
{
    std::vector<std::size_t> starts;
    std::size_t byte = 0;
    for (const QChar c : text) {
        starts.push_back(byte);
        byte += c.isSurrogate() ? 2 : c.unicode() < 0x80 ? 1
                                  : c.unicode() < 0x800  ? 2
                                                         : 3;
    }
    std::vector<std::uint64_t> positions;
    for (std::size_t b = 0; b <= byte + 2; ++b) {
        const auto it = std::lower_bound(starts.begin(), starts.end(), b);
        positions.push_back(std::uint64_t(it - starts.begin()));
    }
    return positions;
}

} // namespace

TEST(SourcePositionMap, EveryByteFindsTheFirstCharacterAtOrAfterIt)
{
    const QString mixed = QStringLiteral("a\u00e9\u20ac") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("z");
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"ASCII across several checkpoints", QString(300, QLatin1Char('x'))},
        {"two, three and four bytes across checkpoints", mixed.repeated(40)},
        {"a pair split by a checkpoint", QString(63, QLatin1Char('x')) + QString::fromUcs4(U"\U0001F600") + QStringLiteral("y")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SourcePositionMap map(c.text, [](std::size_t processed) { return processed; });
        const std::vector<std::uint64_t> expected = expectedPositions(c.text);
        for (std::size_t byte = 0; byte < expected.size(); ++byte)
            ASSERT_EQ(map.positionOfSourceByte(byte), expected[byte]) << "byte " << byte;
        EXPECT_EQ(map.textLength(), std::uint64_t(c.text.size()));
    }
}

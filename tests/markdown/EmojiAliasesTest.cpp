/*
 * Checks the table that turns emoji names into text, by its size, by samples and by its treatment
 * of case. Expected texts are written as code points, so the source shows exactly which characters
 * are meant.
 */
#include "markdown/EmojiAliases.h"

#include <gtest/gtest.h>

namespace sm {
namespace {

// Takes 32-bit code points because many emoji do not fit into one QChar; fromUcs4 makes the
// surrogate pairs.
QString codePoints(std::initializer_list<char32_t> points)
{
    const std::u32string s(points);
    return QString::fromUcs4(s.data(), qsizetype(s.size()));
}

TEST(EmojiAliases, HoldsTheFullTable)
{
    const auto& table = emojiAliases();
    EXPECT_EQ(table.size(), 869);
    // The same address twice: callers share one table, and no copy is made for a call.
    EXPECT_EQ(&table, &emojiAliases());
    int singles = 0;
    for (auto it = table.begin(); it != table.end(); ++it) {
        // Counted in code points, since QString::size would give 2 for a single emoji such as
        // U+1F44D.
        const auto ucs4 = it.value().toUcs4();
        if (ucs4.size() == 1)
            ++singles;
    }
    // 845 single code points and 11 flags, 11 keycaps, 2 squares as sequences.
    EXPECT_EQ(singles, 845);
}

TEST(EmojiAliases, Samples)
{
    struct Case {
        const char* name;
        QString text;
    };
    // Several names may share a text, as gb and uk do. heart has no variation selector U+FE0F,
    // while white_square and the keycaps carry one.
    const Case cases[] = {
        {"+1", codePoints({0x1F44D})},
        {"thumbsup", codePoints({0x1F44D})},
        {"smile", codePoints({0x1F604})},
        {"copyright", codePoints({0xA9})},
        {"tm", codePoints({0x2122})},
        {"sunny", codePoints({0x2600})},
        {"heart", codePoints({0x2764})},
        {"email", codePoints({0x2709})},
        {"train", codePoints({0x1F683})},
        {"shit", codePoints({0x1F4A9})},
        {"person_frowning", codePoints({0x1F64D})},
        {"zzz", codePoints({0x1F4A4})},
        {"gb", codePoints({0x1F1EC, 0x1F1E7})},
        {"uk", codePoints({0x1F1EC, 0x1F1E7})},
        {"one", codePoints({0x31, 0xFE0F, 0x20E3})},
        {"hash", codePoints({0x23, 0xFE0F, 0x20E3})},
        {"white_square", codePoints({0x25FB, 0xFE0F})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(emojiAliases().value(QString::fromLatin1(c.name)), c.text);
    }
}

TEST(EmojiAliases, NamesAreCaseSensitive)
{
    EXPECT_FALSE(emojiAliases().contains(QStringLiteral("Smile")));
    EXPECT_FALSE(emojiAliases().contains(QString()));
}

} // namespace
} // namespace sm

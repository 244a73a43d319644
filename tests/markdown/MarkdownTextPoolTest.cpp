#include "markdown/MarkdownTextPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sm {
namespace {

const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

TEST(MarkdownTextPool, DecodesAndNormalisesAsTheParserDoes)
{
    const struct {
        const char* name;
        std::string utf8;
        bool collapse;
        QString expected;
    } rows[] = {
        {"ascii", "plain text", true, QStringLiteral("plain text")},
        {"spaces and tabs collapse", "a  \t b\tc", true, QStringLiteral("a b\tc")},
        {"spaces kept without collapsing", "a  b", false, QStringLiteral("a  b")},
        {"line feeds become separators", "a\nb", true, QStringLiteral("a\u2028b")},
        {"a space run at the end", "a   ", true, QStringLiteral("a ")},
        {"non-ASCII after a space run", "a  \xC3\xA9  b", true, QStringLiteral("a \u00E9 b")},
        {"non-ASCII first", "\xE2\x80\x94 x\n", true, QStringLiteral("\u2014 x\u2028")},
        {"a 4-byte character", "\xF0\x9F\x98\x80!", true, QString::fromUtf8("\xF0\x9F\x98\x80!")},
        {"invalid bytes as fromUtf8 reads them", "a\xC3(\xFF b", true, QString::fromUtf8("a\xC3(\xFF b")},
        {"a sequence cut at the end", "x\xF0\x9F", true, QString::fromUtf8("x\xF0\x9F")},
        {"a byte-order mark as fromUtf8 reads it", "\xEF\xBB\xBFx", true, QString::fromUtf8("\xEF\xBB\xBFx")},
    };
    MarkdownTextPool pool;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString text = pool.text(bytes(row.utf8), row.utf8.size(), row.collapse);
        EXPECT_EQ(text, row.expected);
        EXPECT_EQ(text.utf16()[text.size()], 0); // ends in a NUL like any QString
    }
}

TEST(MarkdownTextPool, TextsOutliveThePoolAndDetachOnChange)
{
    auto pool = std::make_unique<MarkdownTextPool>();
    QString first = pool->text(bytes("first"), 5, true);
    const QString second = pool->text(bytes("second"), 6, true);
    pool.reset();
    QString copy = first;
    copy += QStringLiteral("!");
    first[0] = u'F';
    EXPECT_EQ(first, QStringLiteral("First"));
    EXPECT_EQ(copy, QStringLiteral("first!"));
    EXPECT_EQ(second, QStringLiteral("second")); // neighbours in the block untouched

    // Texts larger than a block get a block of their own.
    MarkdownTextPool big;
    const std::string long_text(100000, 'x');
    EXPECT_EQ(big.text(bytes(long_text), long_text.size(), false).size(), 100000);
    EXPECT_EQ(big.text(bytes("y"), 1, false), QStringLiteral("y"));
}

} // namespace
} // namespace sm

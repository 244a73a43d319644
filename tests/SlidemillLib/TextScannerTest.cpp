/*
 * Checks TextScanner, which reads numbers and pieces of text from a position that moves forward on
 * success. By default it skips white space before a scan, and a scan that finds nothing returns an
 * empty result and stays where it was. Within a test the calls build on each other, because each
 * one starts where the last success ended.
 */
#include "SlidemillLib/TextScanner.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

using namespace sm;

TEST(TextScanner, Doubles)
{
    struct Row {
        const char* text;
        std::optional<double> value;
        qsizetype end;
    };
    // end is the position after the scan, with skipped spaces included: two spaces and the five
    // characters of -2.25 give 7. A failed scan leaves 0. An exponent without digits is not
    // consumed, so "1e" ends at 1, while 1e999 is read to its end and gives the largest double
    // instead of infinity.
    const Row rows[] = {
        {"1.5", 1.5, 3},
        {"  -2.25rest", -2.25, 7},
        {"+3", 3, 2},
        {".5", 0.5, 2},
        {"7.", 7, 2},        // a trailing point belongs to the number
        {".x", std::nullopt, 0},
        {"1e3", 1000, 3},
        {"1e", 1, 1},        // an exponent needs digits
        {"1e-2x", 0.01, 4},
        {"inf", std::nullopt, 0},
        {"nan", std::nullopt, 0},
        {"0x10", 0, 1},      // no hexadecimal form: reads the 0
        {"-", std::nullopt, 0},
        {"", std::nullopt, 0},
        {"1e999", std::numeric_limits<double>::max(), 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        TextScanner s(QString::fromLatin1(row.text));
        EXPECT_EQ(s.scanDouble(), row.value);
        EXPECT_EQ(s.position(), row.end);
    }
}

TEST(TextScanner, DoublesIgnoreTheLocale)
{
    // German number rules use a decimal comma, so parsing that follows the locale would stop at
    // the point. setlocale returns null when that locale is not installed; the check then runs
    // under the unchanged one and there is nothing to put back.
    const char* old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    TextScanner s(QStringLiteral("1.5"));
    EXPECT_EQ(s.scanDouble(), 1.5);
    if (old)
        std::setlocale(LC_NUMERIC, "C");
}

TEST(TextScanner, IntegersSaturate)
{
    TextScanner big(QStringLiteral("99999999999999999999999"));
    EXPECT_EQ(big.scanInteger(), std::numeric_limits<std::int64_t>::max());
    TextScanner small(QStringLiteral("-99999999999999999999999"));
    EXPECT_EQ(small.scanInteger(), std::numeric_limits<std::int64_t>::min());
    // The lowest value has a magnitude one above the highest, so reading it as a positive number
    // and negating it afterwards would overflow.
    TextScanner min(QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(min.scanInteger(), std::numeric_limits<std::int64_t>::min());
    TextScanner plain(QStringLiteral(" 42x"));
    EXPECT_EQ(plain.scanInteger(), 42);
    EXPECT_EQ(plain.position(), 3);
}

TEST(TextScanner, FailedScanLeavesPositionUnchanged)
{
    TextScanner s(QStringLiteral("   word"));
    EXPECT_FALSE(s.scanInteger());
    EXPECT_FALSE(s.scanString(QStringLiteral("other")));
    EXPECT_FALSE(s.scanHexUnsigned());
    // Still 0, not 3: the spaces skipped in the search for a match are given back when the scan
    // fails.
    EXPECT_EQ(s.position(), 0);
    EXPECT_TRUE(s.scanString(QStringLiteral("WORD"), Qt::CaseInsensitive));
    EXPECT_TRUE(s.isAtEnd());
}

TEST(TextScanner, SkipSetAndUpTo)
{
    TextScanner s(QStringLiteral("key: value\nnext"));
    // Stops in front of the colon, which the next call consumes. The space after it falls to the
    // skip set, so the text up to the line break is "value" without a leading blank.
    EXPECT_EQ(s.scanUpToString(QStringLiteral(":")), QStringLiteral("key"));
    EXPECT_TRUE(s.scanString(QStringLiteral(":")));
    EXPECT_EQ(s.scanUpToCharacters([](QChar c) { return c == QLatin1Char('\n'); }), QStringLiteral("value"));
    s.setSkip(nullptr);
    EXPECT_FALSE(s.scanString(QStringLiteral("next"))) << "with no skip set the newline is not skipped";
    EXPECT_EQ(s.scanCharacters([](QChar c) { return c == QLatin1Char('\n'); }), QStringLiteral("\n"));
    EXPECT_TRUE(s.scanString(QStringLiteral("next")));
}

TEST(TextScanner, HexSaturates)
{
    // Eighteen digits are 72 bits, more than the 64 of the result, so the value stays at the
    // maximum instead of wrapping.
    TextScanner s(QStringLiteral("ffffffffffffffffff"));
    EXPECT_EQ(s.scanHexUnsigned(), std::numeric_limits<std::uint64_t>::max());
}

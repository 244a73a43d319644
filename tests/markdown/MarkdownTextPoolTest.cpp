/*
 * Checks that the pool decodes UTF-8 as QString::fromUtf8 does and then normalises it: line feeds
 * become U+2028 and, on request, runs of blanks shrink to one space. Chosen inputs pin the edge
 * cases, and random bytes compare the pool with a plain two-step reference. Another test destroys
 * the pool while its texts are still held and then changes them, to show that they own what they
 * need.
 */
#include "markdown/MarkdownTextPool.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <string>

namespace sm {
namespace {

// Only a view of the string's bytes, so the string must outlive the call that reads them.
const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

TEST(MarkdownTextPool, DecodesAndNormalisesAsTheParserDoes)
{
    // Some literals are split because a hex escape takes in every hex digit after it: "\xBF" "b"
    // is two bytes, while "\xBFb" would be one escape too large for a char.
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
        {"two-byte letters between others", "\xC3\xA9\xE2\x80\x94\xC3\xA9 \xDF\xBF", true,
         QStringLiteral("\u00E9\u2014\u00E9 \u07FF")},
        {"overlong two-byte forms", "a\xC0\x80\xC1\xBF"
                                    "b",
         true, QString::fromUtf8("a\xC0\x80\xC1\xBF"
                                 "b")},
        {"a lead byte without its continuation", "\xC3"
                                                 "A \xC3",
         true, QString::fromUtf8("\xC3"
                                 "A \xC3")},
    };
    MarkdownTextPool pool;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString text = pool.text(bytes(row.utf8), row.utf8.size(), row.collapse);
        EXPECT_EQ(text, row.expected);
        EXPECT_EQ(text.utf16()[text.size()], 0); // ends in a NUL like any QString
    }
}

// Every byte string, valid or not, reads as QString::fromUtf8 reads it and
// is then normalised: checked on random strings over bytes that matter.
TEST(MarkdownTextPool, AgreesWithTheToolkitDecoderOnRandomBytes)
{
    // Decodes the whole string first and normalises the UTF-16 afterwards, so malformed bytes are
    // already replaced when blanks and line feeds are looked for.
    const auto reference = [](const std::string& utf8, bool collapse) {
        const QString decoded = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        QString out;
        for (qsizetype i = 0; i < decoded.size(); ++i) {
            const QChar c = decoded[i];
            const auto isBlank = [](QChar x) { return x == u' ' || x == u'\t'; };
            if (c == u'\n') {
                out += QChar(0x2028);
            } else if (collapse && isBlank(c) && i + 1 < decoded.size() && isBlank(decoded[i + 1])) {
                // Reached only with two or more blanks in a row, so a lone tab survives: "a  \t
                // b\tc" becomes "a b\tc". The loop stops on the last blank of the run and the
                // outer ++i steps past it.
                while (i + 1 < decoded.size() && isBlank(decoded[i + 1]))
                    ++i;
                out += u' ';
            } else {
                out += c;
            }
        }
        return out;
    };
    // Two rounds in three draw only from the first twelve (mostly letters
    // and spaces), so that long runs of plain text occur.
    const std::uint8_t alphabet[] = {'a', 'b', 'c', 'd', 'e', ' ', ' ', ' ', '~', '!', 0x1F, '\t', '\n', 0x00,
                                     0x7F, 0x80, 0xBF, 0xC0, 0xC2, 0xC3, 0xDF, 0xE0, 0xE2, 0xED, 0xEF, 0xF0,
                                     0xF4, 0xF5, 0xFF, 0xA9, 0x9F};
    // The fixed seed gives the same strings on every run, so a failure can be repeated.
    std::mt19937 random(7);
    MarkdownTextPool pool;
    for (int round = 0; round < 20000; ++round) {
        std::string utf8(random() % 40 + 1, ' ');
        for (char& byte : utf8)
            byte = char(alphabet[random() % (round % 3 == 0 ? std::size(alphabet) : 12)]);
        // Collapsing alternates and the full alphabet comes every third round, so six rounds in a
        // row cover both settings with both alphabets.
        const bool collapse = round % 2 == 0;
        ASSERT_EQ(pool.text(bytes(utf8), utf8.size(), collapse), reference(utf8, collapse))
            << "bytes: " << QByteArray::fromStdString(utf8).toHex(' ').toStdString();
    }
}

TEST(MarkdownTextPool, TextsOutliveThePoolAndDetachOnChange)
{
    auto pool = std::make_unique<MarkdownTextPool>();
    QString first = pool->text(bytes("first"), 5, true);
    const QString second = pool->text(bytes("second"), 6, true);
    // Destroyed before the texts are read, so they must keep their storage alive by themselves.
    pool.reset();
    QString copy = first;
    // Appending must give copy its own data, or the later write to first would show up in it as
    // "First!".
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

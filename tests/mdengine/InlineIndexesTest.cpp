// The inline indexes must answer exactly as the forward scans they replace,
// whatever order the questions come in.

#include "markdown/engine/InlineIndexes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace sm {
namespace {

constexpr size_t npos = inline_indexes::npos;

// Returns the bracket that brings the level back to zero: in "[a[b]c]" from 0 the level is 2 at
// index 2, 1 at index 4 and 0 at index 6. The caller must pass the position of an opening bracket.
size_t naive_bracket_match(const std::string& t, size_t open)
{
    size_t level = 1;
    for (size_t i = open + 1; i < t.size(); ++i) {
        // Only the one byte before is looked at, so a bracket after two backslashes is skipped as
        // well.
        if (t[i - 1] == '\\')
            continue;
        if (t[i] == '[')
            ++level;
        else if (t[i] == ']' && --level == 0)
            return i;
    }
    return npos;
}

// Finds the first n backticks in a row, which may be part of a longer run. Counting begins at
// from, so a start inside a run sees only the rest of it. For "a``" and n = 2 the match completes
// at index 2 and 1 is returned.
size_t naive_backtick_run(const std::string& t, size_t from, size_t n)
{
    size_t run = 0;
    for (size_t i = from; i < t.size(); ++i) {
        run = t[i] == '`' ? run + 1 : 0;
        if (run == n)
            return i + 1 - n;
    }
    return npos;
}

size_t naive_scan(const std::string& t, size_t from, inline_indexes::scan_kind kind)
{
    for (size_t i = from; i < t.size();) {
        char c = t[i];
        bool stop = false;
        switch (kind) {
        case inline_indexes::SCAN_LINK_DESTINATION:
            // A quote stops the scan only after a space or line feed, and that byte may lie before
            // from.
            stop = c == ')' || ((c == '\'' || c == '"') && i > 0 && (t[i - 1] == ' ' || t[i - 1] == '\n'));
            break;
        case inline_indexes::SCAN_TITLE_APOSTROPHE: stop = c == '\''; break;
        case inline_indexes::SCAN_TITLE_QUOTE: stop = c == '"'; break;
        case inline_indexes::SCAN_LINK_TITLE: stop = c == ')'; break;
        default: stop = c == '>' || c == '\'' || c == '"' || c == ' ' || c == '\n'; break;
        }
        if (stop)
            return i;
        // Escapes are paired from the starting point: in "\)" a scan from 0 steps over the
        // parenthesis, while a scan from 1 stops on it.
        i += c == '\\' ? 2 : 1;
    }
    return npos;
}

TEST(InlineIndexes, AnswerLikeForwardScansInAnyOrder)
{
    // A fixed seed repeats the same texts and questions on each run.
    std::mt19937 random(7);
    const std::string alphabet = "[]\\`>$)(a \n'\"<";
    for (int round = 0; round < 200; ++round) {
        std::string text(1 + random() % 60, 'a');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        SCOPED_TRACE(text);
        // One index answers all hundred questions about a text, so anything it remembers from
        // earlier answers is tested too.
        inline_indexes index(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        for (int q = 0; q < 100; ++q) {
            size_t at = random() % text.size();
            // Half the questions go forward, half jump anywhere.
            switch (random() % 5) {
            case 0:
                if (text[at] == '[') {
                    EXPECT_EQ(index.bracket_match(at), naive_bracket_match(text, at)) << at;
                }
                break;
            case 1:
                // The index has its own npos, so the library's value is translated before
                // comparing.
                EXPECT_EQ(index.next_byte(']', at), text.find(']', at) == std::string::npos ? npos : text.find(']', at));
                EXPECT_EQ(index.next_byte('>', at), text.find('>', at) == std::string::npos ? npos : text.find('>', at));
                break;
            case 2: {
                size_t n = 1 + random() % 3;
                EXPECT_EQ(index.backtick_run(at, n), naive_backtick_run(text, at, n)) << at << " " << n;
                break;
            }
            case 3: {
                size_t found = text.find("$$", at);
                EXPECT_EQ(index.next_double_dollar(at), found == std::string::npos ? npos : found);
                break;
            }
            default: {
                auto kind = static_cast<inline_indexes::scan_kind>(random() % inline_indexes::SCAN_KIND_COUNT);
                EXPECT_EQ(index.scan(kind, at), naive_scan(text, at, kind)) << at << " kind " << kind;
                break;
            }
            }
        }
    }
}

} // namespace
} // namespace sm

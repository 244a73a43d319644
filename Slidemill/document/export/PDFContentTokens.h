#pragma once
// The tokens of a page's contents, read straight from its bytes: what the
// text pass needs to follow the operators Qt's PDF writer writes, and
// enough of everything else (strings with their escapes and nested
// parentheses, hex strings, dictionaries, comments, inline images) to pass
// it on untouched. A token is a view of the bytes it was read from, so
// reading one costs no copy.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sm {

struct ContentToken {
    enum class Kind : std::uint8_t {
        Space,
        Comment,
        Number,
        Name,
        // A literal "( )" or hex "< >" string.
        String,
        // An operator, or a word that is neither a number nor an operand.
        Word,
        // true, false, null, array and dictionary brackets, braces, an
        // inline image's data.
        Operand,
        // Bytes that are no token: a lone ")" or ">", a hex string with
        // other characters, a string without its end.
        Bad,
    };
    Kind kind = Kind::Bad;
    // The token's bytes as written.
    std::string_view raw;

    // A number's value.
    double number() const;
    // A name's value with its "#xx" escapes read, the slash included.
    std::string name() const;
    // A string's bytes, escapes and hex digits read.
    std::string string() const;
};

// The token that begins at data[at] (at < data.size()). With last false
// the data may go on past its end: a token that reaches the end, and so
// might go on, is not read (nullopt).
std::optional<ContentToken> readContentToken(std::string_view data, std::size_t at, bool last);

// An inline image's data, which follows its "ID" operator and the one
// white space byte after it: everything up to the "EI" that ends it (which
// follows white space). Nullopt, with last false, while that is not in data.
std::optional<ContentToken> readInlineImageData(std::string_view data, std::size_t at, bool last);

bool isContentWhiteSpace(char c);
// Neither white space nor a delimiter: a byte of a word, number or name.
bool isContentRegular(char c);

} // namespace sm

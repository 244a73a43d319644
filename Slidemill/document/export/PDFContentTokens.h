#pragma once
// The tokens of a page's contents, read straight from its bytes: what the
// text pass needs to follow the operators Qt's PDF writer writes, and
// enough of everything else (strings with their escapes and nested
// parentheses, hex strings, dictionaries, comments, inline images) to pass
// it on untouched. A token is a view of the bytes it was read from, so
// reading one costs no copy.

#include <array>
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
// white space byte after it: everything up to the "EI" that ends it, the
// first one between white space and a delimiter or white space. (Qt writes
// no inline images; qpdf also checks the tokens after an "EI" before it
// takes it for the end.) Nullopt, with last false, while that is not in
// data.
std::optional<ContentToken> readInlineImageData(std::string_view data, std::size_t at, bool last);

namespace contentbytes {
// What each byte is, looked up for every byte of a page's contents.
enum : std::uint8_t { Regular = 0,
                      WhiteSpace = 1,
                      Delimiter = 2 };
constexpr auto Classes = [] {
    std::array<std::uint8_t, 256> classes{};
    for (const unsigned char c : {'\0', '\t', '\n', '\f', '\r', ' '})
        classes[c] = WhiteSpace;
    for (const unsigned char c : {'(', ')', '<', '>', '[', ']', '{', '}', '/', '%'})
        classes[c] = Delimiter;
    return classes;
}();
} // namespace contentbytes

inline bool isContentWhiteSpace(char c) { return contentbytes::Classes[static_cast<unsigned char>(c)] == contentbytes::WhiteSpace; }
// Neither white space nor a delimiter: a byte of a word, number or name.
inline bool isContentRegular(char c) { return contentbytes::Classes[static_cast<unsigned char>(c)] == contentbytes::Regular; }

} // namespace sm

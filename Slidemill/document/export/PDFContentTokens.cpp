/*
 * Cuts the bytes of a PDF content stream into tokens and decodes a token's raw bytes into a
 * number, name or string on request. Tokens are views into the caller's data, which must outlive
 * them. The data may come in pieces: while last is false, a token that could go on past the end
 * yields nullopt, meaning more bytes are needed, and with last true the same bytes yield a token,
 * marked Bad if a string is left unclosed. Malformed input also becomes Bad tokens, so reading can
 * go on after it.
 */
#include "document/export/PDFContentTokens.h"

#include <charconv>

namespace sm {

namespace {

using Kind = ContentToken::Kind;

// The end is exclusive: at 3 and end 5 cover two bytes.
ContentToken tokenOf(Kind kind, std::string_view data, std::size_t at, std::size_t end) { return {kind, data.substr(at, end - at)}; }

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Valid only for bytes that pass isHexDigit(). Setting bit 0x20 folds capitals to small letters,
// so 'A' and 'a' both give 10.
int hexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// The word must not be empty, since its first byte is read unchecked. One sign, digits and one
// point are accepted: "-.5" and "4." are numbers, while "-", "." and "1e3" are not.
bool isNumberWord(std::string_view word)
{
    std::size_t i = word.front() == '+' || word.front() == '-' ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < word.size(); ++i) {
        if (word[i] >= '0' && word[i] <= '9')
            digits = true;
        else if (word[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// The end of a literal string that begins at data[at] (its opening
// parenthesis), past its closing one; npos when the data ends first.
std::size_t literalStringEnd(std::string_view data, std::size_t at)
{
    // Balanced parentheses nest, so "(a(b)c)" ends after its last byte. A backslash skips the byte
    // after it, so an escaped parenthesis does not change the depth.
    int depth = 0;
    for (std::size_t i = at; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '\\')
            ++i;
        else if (c == '(')
            ++depth;
        else if (c == ')' && --depth == 0)
            return i + 1;
    }
    return std::string_view::npos;
}

std::string literalStringValue(std::string_view raw)
{
    std::string value;
    value.reserve(raw.size());
    // The closing parenthesis is cut off only if present, because an unclosed string has none:
    // "(ab)" and "(ab" both leave "ab".
    const std::string_view body = raw.substr(1, raw.size() >= 2 && raw.back() == ')' ? raw.size() - 2 : raw.size() - 1);
    for (std::size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c == '\r') {
            // An end of line in a string is read as one line feed.
            if (i + 1 < body.size() && body[i + 1] == '\n')
                ++i;
            value += '\n';
            continue;
        }
        if (c != '\\') {
            value += c;
            continue;
        }
        // A lone backslash at the very end is dropped.
        if (++i == body.size())
            break;
        c = body[i];
        switch (c) {
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case 't': value += '\t'; break;
        case 'b': value += '\b'; break;
        case 'f': value += '\f'; break;
        case '\r':
            // A backslash before an end of line continues the string.
            if (i + 1 < body.size() && body[i + 1] == '\n')
                ++i;
            break;
        case '\n': break;
        default:
            if (c >= '0' && c <= '7') {
                // One to three octal digits make a byte: "\101" is 65, and "\0053" is byte 5
                // followed by the character 3.
                int code = 0;
                for (int digits = 0; digits < 3 && i < body.size() && body[i] >= '0' && body[i] <= '7'; ++digits, ++i)
                    code = code * 8 + (body[i] - '0');
                // The digit loop stops one past the last digit and the outer loop steps on again,
                // so without this a byte would be lost.
                --i;
                // Three digits can exceed a byte: "\777" is 511 and is cut to 255.
                value += char(code & 0xFF);
            } else {
                // "\(", "\)", "\\" and any other escaped byte stand for themselves.
                value += c;
            }
        }
    }
    return value;
}

std::string hexStringValue(std::string_view raw)
{
    std::string value;
    // Holds the first digit of a pair, or -1 when none is pending.
    int high = -1;
    // The closing bracket and white space are passed over as non-digits, so "<48 65>" gives "He"
    // and "<901>" gives the bytes 0x90 and 0x10.
    for (const char c : raw.substr(1)) {
        if (!isHexDigit(c))
            continue;
        if (high < 0) {
            high = hexValue(c);
        } else {
            value += char(high << 4 | hexValue(c));
            high = -1;
        }
    }
    // An odd last digit is followed by a zero.
    if (high >= 0)
        value += char(high << 4);
    return value;
}

} // namespace

// std::from_chars accepts a minus sign but no plus, so a plus is removed first. Text that does not
// parse leaves the value at 0.
double ContentToken::number() const
{
    std::string_view text = raw;
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "#" with two hex digits stands for one byte, and any other "#" is kept as it is. A name token's
// raw bytes include the slash, which stays in the result: "/A#20B" gives "/A B".
std::string ContentToken::name() const
{
    std::string value;
    value.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '#' && i + 2 < raw.size() && isHexDigit(raw[i + 1]) && isHexDigit(raw[i + 2])) {
            value += char(hexValue(raw[i + 1]) << 4 | hexValue(raw[i + 2]));
            i += 2;
        } else {
            value += raw[i];
        }
    }
    return value;
}

std::string ContentToken::string() const
{
    if (raw.empty())
        return {};
    return raw.front() == '(' ? literalStringValue(raw) : hexStringValue(raw);
}

// The position must lie inside the data, because its first byte is read unchecked and decides the
// kind of token.
std::optional<ContentToken> readContentToken(std::string_view data, std::size_t at, bool last)
{
    constexpr std::size_t none = std::string_view::npos;
    const char c = data[at];
    // The end of the regular bytes from there; none when they reach the
    // end of data that may go on.
    const auto regularEnd = [&](std::size_t from) {
        while (from < data.size() && isContentRegular(data[from]))
            ++from;
        return from == data.size() && !last ? none : from;
    };
    if (isContentWhiteSpace(c)) {
        // White space that reaches the end is white space whatever follows.
        std::size_t end = at + 1;
        while (end < data.size() && isContentWhiteSpace(data[end]))
            ++end;
        return tokenOf(Kind::Space, data, at, end);
    }
    switch (c) {
    case '%': {
        // The line end is not part of the comment; the next read returns it as white space.
        const std::size_t end = data.find_first_of("\r\n", at);
        if (end == none)
            return last ? std::optional(tokenOf(Kind::Comment, data, at, data.size())) : std::nullopt;
        return tokenOf(Kind::Comment, data, at, end);
    }
    case '(': {
        const std::size_t end = literalStringEnd(data, at);
        if (end == none)
            return last ? std::optional(tokenOf(Kind::Bad, data, at, data.size())) : std::nullopt;
        return tokenOf(Kind::String, data, at, end);
    }
    case '<': {
        // A "<" as the last byte so far may be the first half of "<<", so the choice waits for the
        // next byte.
        if (at + 1 == data.size() && !last)
            return std::nullopt;
        if (at + 1 < data.size() && data[at + 1] == '<')
            return tokenOf(Kind::Operand, data, at, at + 2);
        const std::size_t end = data.find('>', at + 1);
        if (end == none)
            return last ? std::optional(tokenOf(Kind::Bad, data, at, data.size())) : std::nullopt;
        for (std::size_t i = at + 1; i < end; ++i)
            if (!isHexDigit(data[i]) && !isContentWhiteSpace(data[i]))
                return tokenOf(Kind::Bad, data, at, i + 1); // read on from the next byte
        return tokenOf(Kind::String, data, at, end + 1);
    }
    case '>':
        if (at + 1 == data.size() && !last)
            return std::nullopt;
        if (at + 1 < data.size() && data[at + 1] == '>')
            return tokenOf(Kind::Operand, data, at, at + 2);
        return tokenOf(Kind::Bad, data, at, at + 1);
    case ')': return tokenOf(Kind::Bad, data, at, at + 1);
    case '[':
    case ']':
    case '{':
    case '}': return tokenOf(Kind::Operand, data, at, at + 1);
    case '/': {
        const std::size_t end = regularEnd(at + 1);
        if (end == none)
            return std::nullopt;
        return tokenOf(Kind::Name, data, at, end);
    }
    default: break;
    }
    // A word that touches the end of a piece is held back: "12" may turn out to be "123".
    const std::size_t end = regularEnd(at);
    if (end == none)
        return std::nullopt;
    const std::string_view word = data.substr(at, end - at);
    if (isNumberWord(word))
        return tokenOf(Kind::Number, data, at, end);
    // These three are values, so they are told apart from the remaining words.
    if (word == "true" || word == "false" || word == "null")
        return tokenOf(Kind::Operand, data, at, end);
    return tokenOf(Kind::Word, data, at, end);
}

// Image bytes can contain "EI" by chance, so it counts as the end only after white space and
// before a byte that is not regular. In "xEIy EI Q" the first is passed over and the token is
// "xEIy " with its space; the "EI" itself is left for the next read.
std::optional<ContentToken> readInlineImageData(std::string_view data, std::size_t at, bool last)
{
    for (std::size_t found = data.find("EI", at); found != std::string_view::npos; found = data.find("EI", found + 1)) {
        if (found == at || !isContentWhiteSpace(data[found - 1]))
            continue;
        // Whether this "EI" stands alone depends on a byte that has not arrived yet.
        if (found + 2 == data.size() && !last)
            return std::nullopt;
        if (found + 2 < data.size() && isContentRegular(data[found + 2]))
            continue;
        return tokenOf(Kind::Operand, data, at, found);
    }
    // The end may be split between this data and what follows.
    if (!last)
        return std::nullopt;
    // With no end marker in the final data, everything left counts as image data.
    return tokenOf(Kind::Operand, data, at, data.size());
}

} // namespace sm

// The contents' own reading gives the tokens qpdf's tokenizer gives, with
// the same values, for everything a page's contents may hold; and tells a
// token that may go on past the data's end from one that is whole.
#include "document/export/PDFContentTokens.h"
#include "QpdfTokenKinds.h"

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace sm;

namespace {

using Kind = ContentToken::Kind;

// One token as both readers report it. The raw bytes are copied into a string, so a list of tokens
// doesn't depend on the data it was read from.
struct Read {
    Kind kind;
    std::string raw;
    // A number's, name's or string's value.
    std::string value;
    // Kind, raw bytes and value all have to match, so a right value taken from the wrong stretch
    // of bytes still fails.
    bool operator==(const Read&) const = default;
};

// GoogleTest picks this up by name and argument type, so a failed comparison prints readable
// tokens. The kind shows as its number.
void PrintTo(const Read& read, std::ostream* out) { *out << int(read.kind) << " [" << read.raw << "] [" << read.value << "]"; }

// Numbers pass through std::to_string on both sides, so they compare at six decimals: 4. and 007
// become 4.000000 and 7.000000. Kinds without a value give an empty string, as in readByQpdf.
std::string valueOf(const ContentToken& token)
{
    switch (token.kind) {
    case Kind::Number: return std::to_string(token.number());
    case Kind::Name: return token.name();
    case Kind::String: return token.string();
    default: return {};
    }
}

std::vector<Read> readByQpdf(const std::string& contents)
{
    auto input = std::make_shared<BufferInputSource>("contents", contents);
    QPDFTokenizer tokenizer;
    // The end of the data becomes a token of its own, which ends the loop below. Spaces and
    // comments are asked for too, because readOurselves reports them.
    tokenizer.allowEOF();
    tokenizer.includeIgnorable();
    std::vector<Read> tokens;
    bool image = false;
    for (;;) {
        // The last argument lets malformed tokens come back as bad ones instead of throwing, so
        // StrayClosers and the unended strings can be compared.
        const QPDFTokenizer::Token token = tokenizer.readToken(input, "contents", true);
        if (token.getType() == QPDFTokenizer::tt_eof)
            break;
        const Kind kind = contentTokenKindOfQpdf(token.getType());
        std::string value;
        if (kind == Kind::Number)
            value = std::to_string(std::stod(token.getValue()));
        else if (kind == Kind::Name || kind == Kind::String)
            value = token.getValue();
        tokens.push_back({kind, token.getRawValue(), value});
        // The tokenizer reads from the input's current position, so the byte after ID has to be
        // taken before expectInlineImage looks for the EI that ends the data.
        if (token.getType() == QPDFTokenizer::tt_word && token.getValue() == "ID") {
            // The one byte after the operator, then the data.
            char space = 0;
            input->read(&space, 1);
            tokens.push_back({Kind::Space, std::string(1, space), {}});
            tokenizer.expectInlineImage(input);
            image = true;
        } else {
            image = false;
        }
    }
    (void)image;
    return tokens;
}

std::vector<Read> readOurselves(const std::string& contents)
{
    std::vector<Read> tokens;
    // What comes next: 0 is an ordinary token, 1 the single byte after ID, 2 the image data. ID
    // sets 1, the byte after it 2, and the data puts it back to 0.
    int afterImage = 0;
    for (std::size_t at = 0; at < contents.size();) {
        const std::optional<ContentToken> token
            = afterImage == 1 ? ContentToken{Kind::Space, std::string_view(contents).substr(at, 1)}
                              : (afterImage == 2 ? readInlineImageData(contents, at, true) : readContentToken(contents, at, true));
        // An empty token would leave the position unchanged and the loop would not end, so it
        // stops the reading as a failure.
        if (!token || token->raw.empty()) {
            ADD_FAILURE() << "no token at " << at;
            break;
        }
        tokens.push_back({token->kind, std::string(token->raw), valueOf(*token)});
        afterImage = token->kind == Kind::Word && token->raw == "ID" ? 1 : (afterImage == 1 ? 2 : 0);
        at += token->raw.size();
    }
    return tokens;
}

struct Contents {
    const char* name;
    std::string bytes;
};

void PrintTo(const Contents& c, std::ostream* out) { *out << c.name; }

// The names become test names, so they hold letters only. The literal in InlineImage is split
// after \x01 because a hex escape takes in the hex digits that follow it, and E is one.
const Contents contents[] = {
    {"QtText", "BT\n/F7 160 Tf 1 0 0 -1 0 0 Tm\n0 -148.7969 Td <0001> Tj\n10.5 0 Td <00A2> Tj\nET\n"},
    {"QtGraphics", "q\n0.000476837 0 0 0.000476837 80.0190734 50.0244155 cm\n0.9 0.93 0.94 SCN\n1 w 2 J 2 j []0  d\n/CSp cs /GSa gs\n"},
    {"Numbers", "1 -2 +3 .5 -.25 4. 007 1.2.3 - +"},
    {"Names", "/F1 /A#20B /#41 / /x"},
    {"LiteralStrings", "(plain) (a (nested (deep)) one) (\\(\\)\\\\) (\\n\\r\\t\\b\\f) (\\101\\7\\0123) (line\\\ncontinued) (cr\r\nlf) (\\q)"},
    {"HexStrings", "<0001> <00 A2\n ff> <abc> <> <0g>"},
    {"ArraysAndDictionaries", "[<0001> -250 <0002>] TJ /Span <</ActualText <FEFF0041> /MCID 3>> BDC {1 2} true false null"},
    {"Comments", "% first\nq % second\r\n% last without an end"},
    {"Delimiters", "q[]0 d/GSa gs(x)Tj<01>Tj"},
    {"StrayClosers", ") > a"},
    {"InlineImage", "q BI /W 2 /H 1 /BPC 8 /CS /G ID \x01"
                    "EI\x02 EI Q"},
    {"UnendedString", "(never ends"},
    {"UnendedHexString", "<0001"},
};

class ContentTokens : public ::testing::TestWithParam<Contents> { };

TEST_P(ContentTokens, AreTheTokensQpdfReads) { EXPECT_EQ(readOurselves(GetParam().bytes), readByQpdf(GetParam().bytes)); }

INSTANTIATE_TEST_SUITE_P(Contents, ContentTokens, ::testing::ValuesIn(contents),
                         [](const ::testing::TestParamInfo<Contents>& info) { return std::string(info.param.name); });

TEST(ContentTokens, ThatMayGoOnPastTheEndAreNotReadUntilTheLast)
{
    struct Case {
        std::string data;
        // Whether the token at the start is whole without more data.
        bool whole;
    };
    // The bytes (a\) are not whole, as the escaped parenthesis doesn't close the string. A lone <
    // or > may still become << or >>, while a run of spaces counts as whole even if more follow.
    const Case cases[] = {
        {"Tj", false},
        {"Tj ", true},
        {"/F1", false},
        {"/F1 ", true},
        {"12.5", false},
        {"(a)", true},
        {"(a", false},
        {"(a\\)", false},
        {"<00", false},
        {"<0001>", true},
        {"<", false},
        {">", false},
        {"<<", true},
        {"% note", false},
        {"% note\n", true},
        {"  ", true},
        {"[", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readContentToken(c.data, 0, false).has_value(), c.whole) << c.data;
        // Once the data is known to be the last, even an unended string or a lone < has to give a
        // token.
        ASSERT_TRUE(readContentToken(c.data, 0, true).has_value()) << c.data;
    }
    EXPECT_FALSE(readInlineImageData("\x01\x02 E", 0, false).has_value());
    // EI at the end of a piece could be the start of a longer word, so the data is given only
    // after a following byte, or the end of the contents, settles it.
    EXPECT_FALSE(readInlineImageData("\x01\x02 EI", 0, false).has_value());
    EXPECT_EQ(readInlineImageData("\x01\x02 EI\n", 0, false)->raw, "\x01\x02 ");
    EXPECT_EQ(readInlineImageData("\x01\x02 EI", 0, true)->raw, "\x01\x02 ");
}

} // namespace

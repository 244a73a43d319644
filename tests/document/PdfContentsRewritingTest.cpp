// A page's contents rewritten with only its text objects read token by
// token give what reading every token gives: the same bytes, the same text
// objects paired with the same runs. Contents where text state or marked
// content stand between the text objects, or strings, comments and inline
// images that could hide an operator, are read whole. Contents written a
// piece at a time give the same, holding no more than the text object
// being read.
#include "QpdfTokenKinds.h"
#include "document/export/PDFTextObjectRewriting.h"

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_QPDFTokenizer.hh>

#include <gtest/gtest.h>

#include <deque>

using namespace sm;

namespace {

// What one way of rewriting produced. The tests compare all four members, since equal bytes alone
// would not show that the glyphs were paired with the same runs.
struct Rewritten {
    std::string contents;
    // By font name, then glyph code: the index of the run on the page and the glyph's index within
    // that run.
    std::map<std::string, std::map<unsigned, std::pair<std::size_t, std::size_t>>> sources;
    std::size_t paired = 0;
    std::size_t unpaired = 0;
};

// Widths are in thousandths of the font size, so code 1 at size 12 advances 600 / 1000 * 12 = 7.2,
// the very move qtText makes before its second glyph. Code 3 isn't listed and takes the default of
// 500. Both fonts share one table.
std::map<std::string, GlyphWidths> fonts()
{
    GlyphWidths widths;
    widths.defaultWidth = 500;
    widths.widths = std::make_shared<const std::map<unsigned, double>>(std::map<unsigned, double>{{1, 600}, {2, 250}});
    return {{"/F1", widths}, {"/F2", widths}};
}

// Collects the outcome for comparison. Pl_Buffer hands out its bytes only after it has been
// finished, so this has to come after the end of the contents has been passed on.
Rewritten result(TextObjectRewriting& rewriting, Pl_Buffer& buffer)
{
    Rewritten done;
    const std::shared_ptr<Buffer> bytes = buffer.getBufferSharedPointer();
    done.contents = bytes ? std::string(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize()) : std::string();
    for (const auto& [font, sources] : rewriting.glyphSources())
        for (const auto& [code, source] : sources)
            done.sources[font][code] = {source.run, source.glyph};
    done.paired = rewriting.pairedCount();
    done.unpaired = rewriting.unpairedCount();
    return done;
}

// The whole contents are given in one call, so no token is cut by the end of a piece.
Rewritten rewrittenByScan(const std::string& contents, const PdfTextRecord::Page& runs)
{
    TextObjectRewriting rewriting(fonts(), runs);
    Pl_Buffer buffer("scanned");
    rewriteContents(contents, rewriting, buffer);
    return result(rewriting, buffer);
}

// Written to the rewriting in pieces of the given size.
Rewritten rewrittenInPieces(const std::string& contents, const PdfTextRecord::Page& runs, std::size_t piece)
{
    TextObjectRewriting rewriting(fonts(), runs);
    Pl_Buffer buffer("in pieces");
    ContentsRewritingPipeline pipeline(rewriting, buffer);
    // A piece has to be at least one byte, or the loop would not move on. The last piece may be
    // shorter, as substr stops at the end of the contents.
    for (std::size_t at = 0; at < contents.size(); at += piece) {
        const std::string_view part = std::string_view(contents).substr(at, piece);
        pipeline.write(reinterpret_cast<const unsigned char*>(part.data()), part.size());
    }
    // Without this the rewriting could not know that the last token is whole or that an open text
    // object gets no ET.
    pipeline.finish();
    return result(rewriting, buffer);
}

// Hands the rewriting the tokens qpdf's tokenizer reads: what the
// rewriting's own reading is checked against.
class QpdfTokens : public QPDFObjectHandle::TokenFilter {
public:
    explicit QpdfTokens(TextObjectRewriting& rewriting)
        : m_rewriting(rewriting)
    {
    }
    void handleToken(QPDFTokenizer::Token const& token) override
    {
        // The token passed on views its bytes rather than owning them, and getRawValue returns a
        // temporary, so the string is kept here. A deque leaves its elements in place as it grows;
        // a vector would move them and break the views of short strings.
        m_raw.push_back(token.getRawValue());
        m_rewriting.handleToken({contentTokenKindOfQpdf(token.getType()), m_raw.back()});
    }
    // Lets the rewriting deal with a text object that is still open when the contents end.
    void handleEOF() override { m_rewriting.handleEnd(); }

private:
    TextObjectRewriting& m_rewriting;
    std::deque<std::string> m_raw;
};

// The reference the other two ways are compared with. The rewriting writes straight to the buffer,
// which is also the tokenizer's next pipeline. The tokenizer gathers what is written and hands out
// tokens on finish, which then reports the end and finishes the buffer.
Rewritten rewrittenTokenByToken(const std::string& contents, const PdfTextRecord::Page& runs)
{
    TextObjectRewriting rewriting(fonts(), runs);
    Pl_Buffer buffer("tokenized");
    rewriting.setOutput(&buffer);
    QpdfTokens tokens(rewriting);
    Pl_QPDFTokenizer tokenizer("tokenized", &tokens, &buffer);
    tokenizer.write(reinterpret_cast<const unsigned char*>(contents.data()), contents.size());
    tokenizer.finish();
    return result(rewriting, buffer);
}

// One string for each glyph of the run, in order. The actual text stays empty unless a test needs
// it.
PdfTextRecord::GlyphRun run(double size, std::vector<QString> text, QString actualText = {})
{
    return {size, std::move(text), std::move(actualText)};
}

// The order of the runs matters: their positions on the page are the run indexes that the glyph
// sources report.
PdfTextRecord::Page pageOf(const std::vector<PdfTextRecord::GlyphRun>& runs)
{
    PdfTextRecord::Page page;
    for (const PdfTextRecord::GlyphRun& run : runs)
        page.addGlyphRun(run);
    return page;
}

struct Case {
    const char* name;
    std::string contents;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Two glyphs of /F1 at 12 (moved as Qt moves them), one of /F2 at 10.
const std::string qtText = "BT\n/F1 12 Tf 1 0 0 -1 0 0 Tm\n10 -20 Td <0001> Tj\n7.2 0 Td <0002> Tj\nET\n";
// Code 3 appears nowhere else in the two texts, so its source shows clearly that the second run
// was paired.
const std::string secondText = "BT\n/F2 10 Tf 1 0 0 -1 0 0 Tm\n30 -40 Td <0003> Tj\nET\n";

// QtPage has to stay first, as ShowsEachBaselineWithOneOperatorAndPairsItsRun takes it as
// cases[0]. The names become test names, so they hold letters only. The others vary one thing at a
// time around the same two texts, including contents with no text, no bytes, or a BT and ET that
// don't match up.
const Case cases[] = {
    {"QtPage", "/GSa gs /CSp cs\nq 1 0 0 -1 0 720 cm\n0 0 1280 720 re\nf\n[]0  d\nQ\nq\n" + qtText + "Q\nq\n" + secondText + "Q\n"},
    {"TextOnly", qtText + secondText},
    {"NoText", "q 1 0 0 1 0 0 cm 0 0 m 10 10 l S Q\n"},
    {"Empty", ""},
    {"DictionaryInTextObject", "BT\n/F1 12 Tf\n/Span <</ActualText <FEFF0041>>> BDC\n10 -20 Td <0001> Tj\nEMC\n7.2 0 Td <0002> Tj\nET\n"},
    {"MarkedContentAroundText", "/Span <</ActualText <>>> BDC\n" + qtText + "EMC\n" + secondText},
    {"MarkedContentWithoutProperties", "/Artifact BMC\n" + qtText + "EMC\n" + secondText},
    {"FontChosenBeforeText", "/F1 12 Tf\nBT 10 -20 Td <0001> Tj 7.2 0 Td <0002> Tj ET\n" + secondText},
    {"StringHidingAnOperator", "q (BT /F1 12 Tf) Tj Q\n" + qtText},
    {"CommentHidingAnOperator", "% ET BT\n" + qtText + secondText},
    {"InlineImage", "q BI /W 1 /H 1 /BPC 8 /CS /G ID \x01 EI Q\n" + qtText},
    {"TextObjectNotEnded", qtText + "BT /F2 10 Tf 30 -40 Td <0003> Tj\n"},
    {"EndWithoutBegin", "ET\n" + qtText},
    {"NestedBegin", "BT " + qtText + "ET\n"},
    {"OperatorsTouchingDelimiters", "q[]0 d/GSa gs" + qtText + "Q"},
    {"GlyphsInLiteralStrings", "BT /F1 12 Tf 10 -20 Td (\\000\\001) Tj 7.2 0 Td (\\000\\002) Tj ET\n" + secondText},
    {"StringWithParenthesesAndEscapes", "q (a (nested) \\) \\\\ ET BT) Tj Q\n" + qtText},
    {"HexStringWithSpaces", "BT /F1 12 Tf 10 -20 Td <00 01> Tj 7.2 0 Td <0002\n> Tj ET\n" + secondText},
    {"ArrayOperands", "[1 2] 0 d\n" + qtText + "BT /F2 10 Tf [<0003>] TJ ET\n"},
    {"CommentInTextObject", "BT /F1 12 Tf % a note\n10 -20 Td <0001> Tj 7.2 0 Td <0002> Tj ET\n" + secondText},
    {"InlineImageWithEIInItsData", std::string("q BI /W 2 /H 1 /BPC 8 /CS /G ID \x01"
                                               "EI\x02 EI Q\n")
                                       + qtText},
    {"EscapedFontName", "BT /F#31 12 Tf 10 -20 Td <0001> Tj 7.2 0 Td <0002> Tj ET\n" + secondText},
};

class ContentsRewriting : public ::testing::TestWithParam<Case> { };

TEST_P(ContentsRewriting, GivesWhatReadingEveryTokenGives)
{
    // Two runs that fit qtText and secondText: size 12 with two glyphs, then size 10 with one.
    // Cases that show fewer or other glyphs use the same page, so differing pairings have to agree
    // as well.
    const PdfTextRecord::Page runs = pageOf({run(12, {QStringLiteral("f"), QStringLiteral(" ")}), run(10, {QStringLiteral("x")})});
    const Rewritten scanned = rewrittenByScan(GetParam().contents, runs);
    const Rewritten tokenized = rewrittenTokenByToken(GetParam().contents, runs);
    EXPECT_EQ(scanned.contents, tokenized.contents);
    EXPECT_EQ(scanned.sources, tokenized.sources);
    EXPECT_EQ(scanned.paired, tokenized.paired);
    EXPECT_EQ(scanned.unpaired, tokenized.unpaired);
    // Pieces that end inside words, names, strings and "<<".
    for (const std::size_t piece : {1, 2, 3, 7, 64}) {
        const Rewritten pieces = rewrittenInPieces(GetParam().contents, runs, piece);
        EXPECT_EQ(pieces.contents, tokenized.contents) << piece;
        EXPECT_EQ(pieces.sources, tokenized.sources) << piece;
        EXPECT_EQ(pieces.paired, tokenized.paired) << piece;
        EXPECT_EQ(pieces.unpaired, tokenized.unpaired) << piece;
    }
}

// GoogleTest needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Contents, ContentsRewriting, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The comparisons above would also hold if both ways did nothing, so this checks the actual
// outcome on one page.
TEST(ContentsRewritingOfQtText, ShowsEachBaselineWithOneOperatorAndPairsItsRun)
{
    const PdfTextRecord::Page runs = pageOf({run(12, {QStringLiteral("f"), QStringLiteral(" ")}), run(10, {QStringLiteral("x")})});
    const Rewritten scanned = rewrittenByScan(cases[0].contents, runs);
    // The two glyphs join without a number between them because the 7.2 move equals the first
    // glyph's width at size 12. A different move would need an adjustment in the array.
    EXPECT_NE(scanned.contents.find("[<0001><0002>] TJ"), std::string::npos) << scanned.contents;
    EXPECT_EQ(scanned.contents.find(" Tj"), std::string::npos) << scanned.contents;
    EXPECT_EQ(scanned.paired, 2U);
    using Sources = std::map<unsigned, std::pair<std::size_t, std::size_t>>;
    // Both glyphs of /F1 come from run 0, as its glyphs 0 and 1; the glyph of /F2 is the first of
    // run 1.
    EXPECT_EQ(scanned.sources.at("/F1"), (Sources{{1, {0, 0}}, {2, {0, 1}}}));
    EXPECT_EQ(scanned.sources.at("/F2"), (Sources{{3, {1, 0}}}));
    // Everything outside the text objects stays as it was.
    EXPECT_EQ(scanned.contents.rfind("/GSa gs /CSp cs\nq 1 0 0 -1 0 720 cm\n0 0 1280 720 re\nf\n[]0  d\nQ\nq\n", 0), 0U);
}

TEST(ContentsRewritingInPieces, HoldsATextObjectAtATimeNotThePage)
{
    // A page of a large table: thousands of cells, each its own text object.
    std::string contents;
    PdfTextRecord::Page runs;
    // Each cell adds one text object and one run of its size, so every run has a text object to
    // pair with. A cell takes 71 to 74 bytes, about 369,000 in all.
    for (int cell = 0; cell < 5000; ++cell) {
        contents += "q\n1 0 0 1 " + std::to_string(cell) + " 0 cm\n" + secondText + "Q\n";
        runs.addGlyphRun(run(10, {QStringLiteral("x")}));
    }
    TextObjectRewriting rewriting(fonts(), runs);
    Pl_Buffer buffer("in pieces");
    ContentsRewritingPipeline pipeline(rewriting, buffer);
    constexpr std::size_t Piece = 4096;
    for (std::size_t at = 0; at < contents.size(); at += Piece) {
        const std::string_view part = std::string_view(contents).substr(at, Piece);
        pipeline.write(reinterpret_cast<const unsigned char*>(part.data()), part.size());
    }
    pipeline.finish();
    EXPECT_EQ(rewriting.pairedCount(), runs.runCount());
    EXPECT_EQ(rewriting.unpairedCount(), 0U);
    // The bound is 8192 bytes, two pieces, whatever the length of the contents. It leaves room for
    // a new piece on top of an unfinished text object of some 50 bytes, but holding the whole page
    // would exceed it many times over.
    EXPECT_LT(pipeline.mostBytesHeld(), 2 * Piece) << "of " << contents.size();
}

} // namespace

namespace {

// Most of these mixtures are not valid contents, and that is the point: the two ways have to agree
// on stray operators and malformed tokens as well.
TEST(ContentsRewritingOfMixedContents, GivesWhatReadingEveryTokenGivesInAnyPieces)
{
    // Pieces of contents in every order: what the scan passes on, what
    // makes it read token by token, and text objects of either kind.
    const std::vector<std::string> fragments = {
        "BT ",
        "ET\n",
        "/F1 12 Tf ",
        "/F2 10 Tf ",
        "10 -20 Td ",
        "7.2 0 Td ",
        "<0001> Tj ",
        "<0002> Tj\n",
        "<0003> Tj ",
        "(\\000\\001) Tj ",
        "(a \\) (b) c) Tj ",
        "% note ET BT\n",
        "[<0001> -250 <0002>] TJ ",
        "q ",
        "Q\n",
        "1 0 0 1 5 5 cm ",
        "1 0 0 -1 0 0 Tm ",
        "/Span <</ActualText <FEFF0041>>> BDC ",
        "EMC ",
        "/Artifact BMC ",
        "<< /A 1 >> ",
        "[]0 d ",
        "/GSa gs ",
        "0 0 m 5 5 l S ",
        "true ",
        "null ",
        "1.2.3 ",
        "\r\n",
        "\t",
        ") ",
        "> ",
        "<0g> ",
    };
    // Sizes 12 and 10 alternate, so a text object can find a run of its size further on. The third
    // run has actual text that differs from its glyph's text.
    const PdfTextRecord::Page runs = pageOf({run(12, {QStringLiteral("f"), QStringLiteral(" ")}), run(10, {QStringLiteral("x")}),
                                             run(12, {QStringLiteral("y")}, QStringLiteral("Y")), run(10, {QStringLiteral("z")})});
    // A fixed start makes the same contents on each run and platform, so a failure can be
    // repeated.
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t below) {
        // Unsigned arithmetic wraps at 32 bits, which is well defined. The low bits of such a
        // generator repeat after short periods, so they are shifted out before the remainder is
        // taken. The bound must not be zero.
        state = state * 1103515245U + 12345U;
        return (state >> 8) % below;
    };
    for (int c = 0; c < 2000; ++c) {
        std::string contents;
        // Between 1 and 30 fragments. The count is drawn once, before the loop starts, so the
        // draws inside it don't change the length.
        for (std::uint32_t f = 0, count = 1 + next(30); f < count; ++f)
            contents += fragments[next(std::uint32_t(fragments.size()))];
        const Rewritten tokenized = rewrittenTokenByToken(contents, runs);
        // Pieces of 1 to 40 bytes, so cuts fall inside fragments as well as between them.
        const Rewritten pieces = rewrittenInPieces(contents, runs, 1 + next(40));
        // Stops at the first difference and prints the contents that caused it, rather than
        // reporting up to 2000 of them.
        ASSERT_EQ(pieces.contents, tokenized.contents) << contents;
        ASSERT_EQ(pieces.sources, tokenized.sources) << contents;
        ASSERT_EQ(pieces.paired, tokenized.paired) << contents;
        ASSERT_EQ(pieces.unpaired, tokenized.unpaired) << contents;
    }
}

} // namespace

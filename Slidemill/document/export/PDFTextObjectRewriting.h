#pragma once
// Rewrites the text objects of a page that Qt's PDF writer wrote, for
// readers of the text, and pairs each with the glyph run the drawing
// recorded for it.
//
// Qt shows each glyph with its own move and show operator ("x y Td <g> Tj"),
// so every glyph is a text object of its own to a reader, and a space glyph,
// which has no ink, is a text object without extent that readers pass over:
// they then guess word breaks from the gaps between glyphs, and guess wrong
// beside wide glyphs and in tightly set faces. The rewriting shows the
// glyphs of one baseline with one operator ("x y Td [<g> a <g> a ...] TJ"),
// each adjustment putting the next glyph exactly where Qt put it, so the
// spaces are characters of the words' text object. Glyphs inside a span
// that states its own text (a thickened face's second pass) stay as they
// are and count for nothing.
//
// Each text object (BT to ET) that shows glyphs is paired with the next
// recorded run of as many glyphs at the same font size, runs that left no
// text object (their glyphs all clipped away) passed over; a paired run
// whose glyphs alone do not give its characters in reading order puts its
// text object into a span that states them.

#include "document/export/PDFContentTokens.h"
#include "rendering/text/PdfTextRecord.h"

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sm {

// The advance widths of a composite font's glyph codes, in thousandths of
// its size (its /DW and /W).
struct GlyphWidths {
    double defaultWidth = 1000.0;
    // Shared by the copies: every page that uses a font reads the same
    // table, which holds every glyph the document uses.
    std::shared_ptr<const std::map<unsigned, double>> widths;

    double widthOf(unsigned code) const;
    // The widths a Type0 font's descendant font states; none for another font.
    static std::optional<GlyphWidths> ofFont(QPDFObjectHandle font);
};

class TextObjectRewriting {
public:
    // The glyph of a paired run that gives what a glyph code stands for.
    struct GlyphSource {
        std::size_t run = 0;
        std::size_t glyph = 0;
    };
    // By glyph code, the first glyph drawn with that code whose run gives
    // it a text; by the font's resource name ("/F10").
    using GlyphSources = std::map<std::string, std::unordered_map<unsigned, GlyphSource>>;

    // The widths of the page's fonts by resource name; text in a font not
    // named is left as it is. The runs recorded for the page, in order.
    TextObjectRewriting(std::map<std::string, GlyphWidths> fonts, const PdfTextRecord::Page& runs);

    // Where what it writes goes (ContentsRewritingPipeline sets it).
    void setOutput(Pipeline* output) { m_output = output; }

    // The token stays readable until the operator that follows it.
    void handleToken(const ContentToken& token);
    // Writes what is still gathered at the end of the contents.
    void handleEnd();

    const GlyphSources& glyphSources() const { return m_sources; }
    // Text objects that showed glyphs and were paired with a run.
    std::size_t pairedCount() const { return m_paired; }
    // Text objects that showed glyphs and had no run to pair with.
    std::size_t unpairedCount() const { return m_unpaired; }

private:
    struct Glyph {
        unsigned code = 0;
        double x = 0.0;
    };
    void handleOperator(std::string_view name);
    // Writes to the page, or to the text object being gathered.
    void out(std::string_view bytes);
    void writePending();
    // Moves the written line start to where Qt's is.
    void writeMove();
    // Shows the gathered glyphs of one baseline with one operator.
    void writeGlyphs();
    // Pairs the finished text object and writes it.
    void finishTextObject();

    std::map<std::string, GlyphWidths> m_fonts;
    const PdfTextRecord::Page& m_runs;
    Pipeline* m_output = nullptr;
    std::size_t m_nextRun = 0;
    GlyphSources m_sources;
    std::size_t m_paired = 0;
    std::size_t m_unpaired = 0;

    // The tokens since the last operator: views of the contents being read.
    std::vector<ContentToken> m_pending;
    std::vector<const ContentToken*> m_operands;
    bool m_inText = false;
    std::string m_textObject;
    std::vector<unsigned> m_codes;
    int m_markedDepth = 0;
    std::string m_fontName;
    const GlyphWidths* m_font = nullptr;
    double m_size = 0.0;
    // The line start as Qt moves it and as written, from the text matrix's origin.
    double m_lineX = 0.0, m_lineY = 0.0;
    double m_writtenX = 0.0, m_writtenY = 0.0;
    std::vector<Glyph> m_glyphs;
    double m_glyphsY = 0.0;
    std::string m_shown;
};

// Rewrites a page's decoded contents through the rewriting to next as they
// are written to it, and finishes next when finished. Only the text objects
// are read token by token while nothing between them is something the
// rewriting follows (text state, marked content) or this scan does not
// (strings, dictionaries, inline images, comments): the rest is passed on
// as it is, as the tokens would have passed it. From the first such thing
// on, the rest of the contents are read token by token, an operator with
// its operands at a time.
//
// What it holds is the text object being read and the bytes written since,
// not the page: a page of a huge table is hundreds of megabytes of contents.
class ContentsRewritingPipeline : public Pipeline {
public:
    ContentsRewritingPipeline(TextObjectRewriting& rewriting, Pipeline& next);
    ~ContentsRewritingPipeline() override;

    void write(unsigned char const* data, size_t length) override;
    void finish() override;

    // The most bytes it held at once, for callers that check it stays small.
    std::size_t mostBytesHeld() const { return m_mostHeld; }

private:
    // Reads the held bytes as far as they tell; at the end (last) a word or
    // a string that reaches the end is complete.
    void scan(bool last);
    // Passes on what comes before the text object and rewrites it.
    void readTextObject(std::size_t end);
    // Reads everything from here on token by token.
    void readTokens();
    // Hands the rewriting the held tokens up to the last whole operator
    // (at the end, all of them).
    void tokenize(bool last);

    TextObjectRewriting& m_rewriting;
    Pipeline& m_next;
    std::string m_held;
    // Within m_held: what is passed on before, where the scan goes on, the
    // start of the text object being read (npos outside one).
    std::size_t m_passed = 0;
    std::size_t m_scanned = 0;
    std::size_t m_textBegin = std::string::npos;
    bool m_readingTokens = false;
    // After an inline image's "ID": the white space byte that follows it,
    // then the image's data.
    enum class InlineImage { None,
                             Space,
                             Data } m_inlineImage
        = InlineImage::None;
    std::vector<ContentToken> m_operands;
    std::size_t m_mostHeld = 0;
};

// The whole contents through a ContentsRewritingPipeline.
void rewriteContents(std::string_view contents, TextObjectRewriting& rewriting, Pipeline& next);

} // namespace sm

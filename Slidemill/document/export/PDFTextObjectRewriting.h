#pragma once
// Rewrites the text objects of a page that Qt's PDF writer wrote, for
// readers of the text.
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
// are. A text object can also be put into a span that states its
// characters in reading order.

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sm {

// The advance widths of a composite font's glyph codes, in thousandths of
// its size (its /DW and /W).
struct GlyphWidths {
    double defaultWidth = 1000.0;
    std::map<unsigned, double> widths;

    double widthOf(unsigned code) const;
    // The widths a Type0 font's descendant font states; none for another font.
    static std::optional<GlyphWidths> ofFont(QPDFObjectHandle font);
};

class TextObjectRewriting : public QPDFObjectHandle::TokenFilter {
public:
    // The widths of the page's fonts by resource name ("/F10"); text in a
    // font not named is left as it is. Spans: the characters to state for
    // text objects by their index on the page (from 0).
    TextObjectRewriting(std::map<std::string, GlyphWidths> fonts, std::map<std::size_t, QString> spans);

    void handleToken(QPDFTokenizer::Token const& token) override;
    void handleEOF() override;

private:
    struct Glyph {
        unsigned code = 0;
        double x = 0.0;
    };
    void handleOperator(QPDFTokenizer::Token const& op);
    // Writes the operands and tokens gathered since the last operator.
    void writePending();
    // Moves the written line start to where Qt's is.
    void writeMove();
    // Shows the gathered glyphs of one baseline with one operator.
    void writeGlyphs();

    std::map<std::string, GlyphWidths> m_fonts;
    std::map<std::size_t, QString> m_spans;
    std::vector<QPDFTokenizer::Token> m_pending;
    std::size_t m_textObjects = 0;
    bool m_spanOpen = false;
    bool m_inText = false;
    int m_markedDepth = 0;
    const GlyphWidths* m_font = nullptr;
    double m_size = 0.0;
    // The line start as Qt moves it and as written, from the text matrix's origin.
    double m_lineX = 0.0, m_lineY = 0.0;
    double m_writtenX = 0.0, m_writtenY = 0.0;
    bool m_moved = false;
    std::vector<Glyph> m_glyphs;
    double m_glyphsY = 0.0;
};

} // namespace sm

#include "document/export/PDFTextObjectRewriting.h"

#include <QByteArray>

#include <cmath>

namespace sm {

namespace {

QByteArray number(double value)
{
    if (std::abs(value) < 0.00005)
        return "0";
    QByteArray text = QByteArray::number(value, 'f', 4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

bool isNumber(const QPDFTokenizer::Token& token)
{
    return token.getType() == QPDFTokenizer::tt_integer || token.getType() == QPDFTokenizer::tt_real;
}

double valueOf(const QPDFTokenizer::Token& token) { return QByteArray::fromStdString(token.getValue()).toDouble(); }

} // namespace

double GlyphWidths::widthOf(unsigned code) const
{
    const auto found = widths.find(code);
    return found == widths.end() ? defaultWidth : found->second;
}

std::optional<GlyphWidths> GlyphWidths::ofFont(QPDFObjectHandle font)
{
    if (!font.isDictionary() || !font.getKey("/Subtype").isNameAndEquals("/Type0"))
        return std::nullopt;
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    if (!descendants.isArray() || descendants.getArrayNItems() < 1)
        return std::nullopt;
    QPDFObjectHandle cidFont = descendants.getArrayItem(0);
    if (!cidFont.isDictionary())
        return std::nullopt;
    GlyphWidths result;
    if (QPDFObjectHandle defaultWidth = cidFont.getKey("/DW"); defaultWidth.isNumber())
        result.defaultWidth = defaultWidth.getNumericValue();
    QPDFObjectHandle list = cidFont.getKey("/W");
    if (!list.isArray())
        return result;
    // "c [w1 w2 ...]" gives codes from c on their widths, "c1 c2 w" one
    // width to the codes from c1 to c2.
    std::vector<QPDFObjectHandle> items = list.getArrayAsVector();
    for (std::size_t i = 0; i + 1 < items.size();) {
        QPDFObjectHandle first = items[i];
        QPDFObjectHandle second = items[i + 1];
        if (!first.isNumber())
            return std::nullopt;
        const unsigned code = unsigned(first.getNumericValue());
        if (second.isArray()) {
            unsigned next = code;
            for (QPDFObjectHandle width : second.getArrayAsVector())
                if (width.isNumber())
                    result.widths[next++] = width.getNumericValue();
            i += 2;
        } else if (i + 2 < items.size() && second.isNumber() && items[i + 2].isNumber()) {
            const unsigned last = unsigned(second.getNumericValue());
            for (unsigned c = code; c <= last && c - code <= 0xFFFF; ++c)
                result.widths[c] = items[i + 2].getNumericValue();
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return result;
}

TextObjectRewriting::TextObjectRewriting(std::map<std::string, GlyphWidths> fonts, std::map<std::size_t, QString> spans)
    : m_fonts(std::move(fonts))
    , m_spans(std::move(spans))
{
}

void TextObjectRewriting::handleToken(QPDFTokenizer::Token const& token)
{
    if (token.getType() == QPDFTokenizer::tt_word)
        handleOperator(token);
    else
        m_pending.push_back(token);
}

void TextObjectRewriting::handleEOF()
{
    writeGlyphs();
    writePending();
}

void TextObjectRewriting::writePending()
{
    for (const QPDFTokenizer::Token& token : m_pending)
        writeToken(token);
    m_pending.clear();
}

void TextObjectRewriting::writeMove()
{
    if (!m_inText || (m_lineX == m_writtenX && m_lineY == m_writtenY))
        return;
    const QByteArray move = "\n" + number(m_lineX - m_writtenX) + ' ' + number(m_lineY - m_writtenY) + " Td\n";
    write(move.constData(), std::size_t(move.size()));
    m_writtenX = m_lineX;
    m_writtenY = m_lineY;
}

void TextObjectRewriting::writeGlyphs()
{
    if (m_glyphs.empty())
        return;
    const Glyph& first = m_glyphs.front();
    // On a line of its own: what came before may end without a space.
    QByteArray shown = "\n" + number(first.x - m_writtenX) + ' ' + number(m_glyphsY - m_writtenY) + " Td [";
    m_writtenX = first.x;
    m_writtenY = m_glyphsY;
    for (std::size_t k = 0; k < m_glyphs.size(); ++k) {
        shown.append('<').append(QByteArray::number(m_glyphs[k].code, 16).rightJustified(4, '0').toUpper()).append('>');
        if (k + 1 == m_glyphs.size())
            break;
        // A TJ number moves the next glyph back by thousandths of the size.
        const QByteArray adjustment = number(m_font->widthOf(m_glyphs[k].code) - (m_glyphs[k + 1].x - m_glyphs[k].x) * 1000.0 / m_size);
        if (adjustment != "0")
            shown.append(' ').append(adjustment).append(' ');
    }
    shown.append("] TJ\n");
    write(shown.constData(), std::size_t(shown.size()));
    m_glyphs.clear();
}

void TextObjectRewriting::handleOperator(QPDFTokenizer::Token const& op)
{
    const std::string name = op.getValue();
    std::vector<const QPDFTokenizer::Token*> operands;
    for (const QPDFTokenizer::Token& token : m_pending)
        if (token.getType() != QPDFTokenizer::tt_space && token.getType() != QPDFTokenizer::tt_comment)
            operands.push_back(&token);
    const bool rewritable = m_inText && m_markedDepth == 0 && m_font && m_size > 0.0;

    if (m_inText && name == "Td" && operands.size() == 2 && isNumber(*operands[0]) && isNumber(*operands[1])) {
        m_lineX += valueOf(*operands[0]);
        m_lineY += valueOf(*operands[1]);
        m_pending.clear();
        return;
    }
    if (rewritable && name == "Tj" && operands.size() == 1 && operands[0]->getType() == QPDFTokenizer::tt_string
        && operands[0]->getValue().size() % 2 == 0 && !operands[0]->getValue().empty()) {
        if (!m_glyphs.empty() && m_lineY != m_glyphsY)
            writeGlyphs();
        const std::string bytes = operands[0]->getValue();
        double x = m_lineX;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const unsigned code = unsigned(static_cast<unsigned char>(bytes[i])) << 8 | static_cast<unsigned char>(bytes[i + 1]);
            m_glyphs.push_back({code, x});
            x += m_font->widthOf(code) * m_size / 1000.0;
        }
        m_glyphsY = m_lineY;
        m_pending.clear();
        return;
    }

    writeGlyphs();
    if (name == "BT") {
        const auto span = m_spans.find(m_textObjects++);
        m_spanOpen = span != m_spans.end();
        if (m_spanOpen) {
            QByteArray text;
            for (QChar c : span->second)
                text += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
            write("/Span <</ActualText <FEFF" + text.toStdString() + ">>> BDC\n");
        }
        m_inText = true;
        m_lineX = m_lineY = m_writtenX = m_writtenY = 0.0;
    } else if (name == "Tm") {
        m_lineX = m_lineY = m_writtenX = m_writtenY = 0.0;
    } else if (name == "Tf" && operands.size() == 2 && operands[0]->getType() == QPDFTokenizer::tt_name && isNumber(*operands[1])) {
        const auto font = m_fonts.find(operands[0]->getValue());
        m_font = font == m_fonts.end() ? nullptr : &font->second;
        m_size = valueOf(*operands[1]);
    } else if (name == "BDC" || name == "BMC") {
        ++m_markedDepth;
    } else if (name == "EMC") {
        --m_markedDepth;
    } else if (name != "ET") {
        // Whatever shows text from the line start shows it from Qt's.
        writeMove();
    }
    writePending();
    writeToken(op);
    if (name == "ET") {
        m_inText = false;
        if (m_spanOpen)
            write("\nEMC\n");
        m_spanOpen = false;
    }
}

} // namespace sm

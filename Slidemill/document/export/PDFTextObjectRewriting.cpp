#include "document/export/PDFTextObjectRewriting.h"

#include <QByteArray>

#include <qpdf/Pl_QPDFTokenizer.hh>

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

std::vector<unsigned> codesOf(const std::string& bytes)
{
    std::vector<unsigned> codes;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        codes.push_back(unsigned(static_cast<unsigned char>(bytes[i])) << 8 | static_cast<unsigned char>(bytes[i + 1]));
    return codes;
}

bool runMatches(const PdfTextRecord::Page& runs, std::size_t run, std::size_t codes, double size)
{
    const double pixelSize = runs.pixelSize(run);
    return runs.glyphCount(run) == codes && std::abs(pixelSize - size) <= 0.001 * std::max(1.0, pixelSize);
}

QByteArray utf16Hex(QStringView text)
{
    QByteArray hex;
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex;
}

bool isWhiteSpace(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

bool isRegular(char c)
{
    return !isWhiteSpace(c) && c != '(' && c != ')' && c != '<' && c != '>' && c != '[' && c != ']' && c != '{' && c != '}' && c != '/'
           && c != '%';
}

// Numbers and the other words that are operands rather than operators.
bool isOperand(std::string_view word)
{
    const char c = word.front();
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || word == "true" || word == "false" || word == "null";
}

// Passes writes on and leaves finishing to the last writer.
class UnfinishedPipeline : public Pipeline {
public:
    explicit UnfinishedPipeline(Pipeline& next)
        : Pipeline("text object", &next)
    {
    }
    void write(unsigned char const* data, size_t length) override { getNext()->write(data, length); }
    void finish() override { }
};

void writeBytes(Pipeline& next, std::string_view bytes)
{
    if (!bytes.empty())
        next.write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

} // namespace

ContentsRewritingPipeline::ContentsRewritingPipeline(TextObjectRewriting& rewriting, Pipeline& next)
    : Pipeline("page contents", &next)
    , m_rewriting(rewriting)
    , m_next(next)
{
}

ContentsRewritingPipeline::~ContentsRewritingPipeline() = default;

void ContentsRewritingPipeline::write(unsigned char const* data, size_t length)
{
    if (m_tokenizer) {
        m_tokenizer->write(data, length);
        return;
    }
    m_held.append(reinterpret_cast<const char*>(data), length);
    m_mostHeld = std::max(m_mostHeld, m_held.size());
    scan(false);
}

void ContentsRewritingPipeline::finish()
{
    if (!m_tokenizer)
        scan(true);
    if (!m_tokenizer && m_textBegin != std::string::npos)
        readTokens(); // a text object without its end
    if (m_tokenizer) {
        m_tokenizer->finish();
        return;
    }
    writeBytes(m_next, std::string_view(m_held).substr(m_passed));
    m_held.clear();
    m_next.finish();
}

void ContentsRewritingPipeline::readTextObject(std::size_t end)
{
    const std::string_view data = m_held;
    writeBytes(m_next, data.substr(m_passed, m_textBegin - m_passed));
    // Each text object ends with everything written (its ET writes what it
    // gathered), so what comes before the next one is written straight on.
    UnfinishedPipeline textObjects(m_next);
    Pl_QPDFTokenizer tokenizer("text object", &m_rewriting, &textObjects);
    writeBytes(tokenizer, data.substr(m_textBegin, end - m_textBegin));
    tokenizer.finish();
    m_passed = end;
    m_textBegin = std::string::npos;
}

void ContentsRewritingPipeline::readTokens()
{
    m_tokenizer = std::make_unique<Pl_QPDFTokenizer>("page contents", &m_rewriting, &m_next);
    const std::string rest = m_held.substr(m_passed);
    m_held.clear();
    m_held.shrink_to_fit();
    m_passed = m_scanned = 0;
    m_textBegin = std::string::npos;
    writeBytes(*m_tokenizer, rest);
}

void ContentsRewritingPipeline::scan(bool last)
{
    constexpr std::size_t none = std::string::npos;
    const std::string_view data = m_held;
    // The end of the word or name from there; none when it reaches the end
    // of what was written and may go on.
    const auto wordEnd = [&](std::size_t from) {
        while (from < data.size() && isRegular(data[from]))
            ++from;
        return from == data.size() && !last ? none : from;
    };
    std::size_t i = m_scanned;
    // Outside text objects the bytes are passed on to the end of the last
    // operator: its operands stay, for the tokenizer to read with an
    // operator the rewriting follows, should one come.
    std::size_t settled = m_passed;
    while (i < data.size()) {
        const char c = data[i];
        if (isWhiteSpace(c) || c == '[' || c == ']') {
            ++i;
        } else if (c == '/') {
            const std::size_t end = wordEnd(i + 1);
            if (end == none)
                break;
            i = end;
        } else if (m_textBegin != none && (c == '<' || c == '>')) {
            if (i + 1 == data.size() && !last)
                break;
            if (data.substr(i, 2) == "<<" || data.substr(i, 2) == ">>") {
                i += 2;
                continue;
            }
            const std::size_t end = c == '<' ? data.find('>', i) : none;
            if (end == none && c == '<' && !last)
                break;
            if (end == none)
                return readTokens();
            i = end + 1;
        } else if (!isRegular(c)) {
            return readTokens();
        } else {
            const std::size_t start = i;
            const std::size_t end = wordEnd(i);
            if (end == none)
                break;
            i = end;
            const std::string_view word = data.substr(start, end - start);
            if (word == "BT") {
                if (m_textBegin != none)
                    return readTokens();
                m_textBegin = start;
            } else if (word == "ET") {
                if (m_textBegin == none)
                    return readTokens();
                readTextObject(end);
                settled = end;
            } else if (word == "BI" || word == "ID" || word == "EI"
                       || (m_textBegin == none && (word == "Tf" || word == "BDC" || word == "BMC" || word == "EMC"))) {
                return readTokens();
            } else if (m_textBegin == none && !isOperand(word)) {
                settled = end;
            }
        }
    }
    // Only what is still to be read is kept.
    if (m_textBegin == none) {
        writeBytes(m_next, data.substr(m_passed, settled - m_passed));
        m_passed = settled;
    }
    const std::size_t keep = std::min(m_passed, m_textBegin);
    m_held.erase(0, keep);
    m_passed -= keep;
    m_scanned = i - keep;
    if (m_textBegin != none)
        m_textBegin -= keep;
}

void rewriteContents(std::string_view contents, TextObjectRewriting& rewriting, Pipeline& next)
{
    ContentsRewritingPipeline pipeline(rewriting, next);
    writeBytes(pipeline, contents);
    pipeline.finish();
}

double GlyphWidths::widthOf(unsigned code) const
{
    if (!widths)
        return defaultWidth;
    const auto found = widths->find(code);
    return found == widths->end() ? defaultWidth : found->second;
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
    std::map<unsigned, double> widths;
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
                    widths[next++] = width.getNumericValue();
            i += 2;
        } else if (i + 2 < items.size() && second.isNumber() && items[i + 2].isNumber()) {
            const unsigned last = unsigned(second.getNumericValue());
            for (unsigned c = code; c <= last && c - code <= 0xFFFF; ++c)
                widths[c] = items[i + 2].getNumericValue();
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    result.widths = std::make_shared<const std::map<unsigned, double>>(std::move(widths));
    return result;
}

TextObjectRewriting::TextObjectRewriting(std::map<std::string, GlyphWidths> fonts, const PdfTextRecord::Page& runs)
    : m_fonts(std::move(fonts))
    , m_runs(runs)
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
    if (m_inText)
        finishTextObject();
}

void TextObjectRewriting::out(const QByteArray& bytes)
{
    if (m_inText)
        m_textObject += bytes;
    else
        write(bytes.constData(), std::size_t(bytes.size()));
}

void TextObjectRewriting::out(QPDFTokenizer::Token const& token)
{
    if (m_inText)
        m_textObject += QByteArray::fromStdString(token.getRawValue());
    else
        writeToken(token);
}

void TextObjectRewriting::writePending()
{
    for (const QPDFTokenizer::Token& token : m_pending)
        out(token);
    m_pending.clear();
}

void TextObjectRewriting::writeMove()
{
    if (!m_inText || (m_lineX == m_writtenX && m_lineY == m_writtenY))
        return;
    out("\n" + number(m_lineX - m_writtenX) + ' ' + number(m_lineY - m_writtenY) + " Td\n");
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
    out(shown.append("] TJ\n"));
    m_glyphs.clear();
}

void TextObjectRewriting::finishTextObject()
{
    m_inText = false;
    std::optional<std::size_t> run;
    if (!m_codes.empty()) {
        std::size_t found = m_nextRun;
        while (found < m_runs.runCount() && !runMatches(m_runs, found, m_codes.size(), m_size))
            ++found;
        if (found < m_runs.runCount()) {
            run = found;
            m_nextRun = found + 1;
            m_pairings.push_back({m_fontName, m_codes, found});
        } else {
            ++m_unpaired;
        }
    }
    const bool spelledOut = run && !m_runs.actualText(*run).isEmpty();
    if (spelledOut)
        out("/Span <</ActualText <FEFF" + utf16Hex(m_runs.actualText(*run)) + ">>> BDC\n");
    out(m_textObject);
    if (spelledOut)
        out("\nEMC\n");
    m_textObject.clear();
    m_codes.clear();
}

void TextObjectRewriting::handleOperator(QPDFTokenizer::Token const& op)
{
    const std::string name = op.getValue();
    std::vector<const QPDFTokenizer::Token*> operands;
    for (const QPDFTokenizer::Token& token : m_pending)
        if (token.getType() != QPDFTokenizer::tt_space && token.getType() != QPDFTokenizer::tt_comment)
            operands.push_back(&token);
    const bool shown = m_inText && m_markedDepth == 0;

    if (m_inText && name == "Td" && operands.size() == 2 && isNumber(*operands[0]) && isNumber(*operands[1])) {
        m_lineX += valueOf(*operands[0]);
        m_lineY += valueOf(*operands[1]);
        m_pending.clear();
        return;
    }
    if (shown && name == "Tj" && operands.size() == 1 && operands[0]->getType() == QPDFTokenizer::tt_string) {
        const std::vector<unsigned> codes = codesOf(operands[0]->getValue());
        m_codes.insert(m_codes.end(), codes.begin(), codes.end());
        if (m_font && m_size > 0.0 && !codes.empty()) {
            if (!m_glyphs.empty() && m_lineY != m_glyphsY)
                writeGlyphs();
            double x = m_lineX;
            for (const unsigned code : codes) {
                m_glyphs.push_back({code, x});
                x += m_font->widthOf(code) * m_size / 1000.0;
            }
            m_glyphsY = m_lineY;
            m_pending.clear();
            return;
        }
    }

    writeGlyphs();
    if (name == "BT") {
        writePending();
        m_inText = true;
        m_lineX = m_lineY = m_writtenX = m_writtenY = 0.0;
        out(op);
        return;
    }
    if (name == "Tm") {
        m_lineX = m_lineY = m_writtenX = m_writtenY = 0.0;
    } else if (name == "Tf" && operands.size() == 2 && operands[0]->getType() == QPDFTokenizer::tt_name && isNumber(*operands[1])) {
        m_fontName = operands[0]->getValue();
        const auto font = m_fonts.find(m_fontName);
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
    out(op);
    if (name == "ET")
        finishTextObject();
}

} // namespace sm

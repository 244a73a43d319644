/*
 * Streams a page's content bytes to the next pipeline and rewrites the text objects on the way. A
 * quick scan passes plain drawing operators through unread and hands each whole BT to ET stretch
 * to the rewriting as tokens; on anything it cannot follow, it gives way to a full token reader
 * for the rest of the stream. The rewriting holds back moves and glyphs, merges those on one
 * baseline, and at ET pairs the object with a recorded run. Tokens are views into the held bytes,
 * so those bytes may go only once an operator has used its operands.
 */
#include "document/export/PDFTextObjectRewriting.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sm {

namespace {

using Kind = ContentToken::Kind;

// A number as the rewriting writes it: four decimals at most, a half
// rounded away from zero (as Qt writes numbers), no trailing zeros.
void appendNumber(std::string& text, double value)
{
    // Anything that would round to zero is written as a bare 0, which also keeps a tiny negative
    // value from becoming "-0".
    if (std::abs(value) < 0.00005) {
        text += '0';
        return;
    }
    // Enough decimals that the fifth and those after it tell a half from
    // anything near it; the first byte is room for a carry.
    char buffer[400];
    // The carry can run through every digit: 9.99996 has a fifth decimal of 6, its nines turn to
    // zeros, and this byte becomes 1, giving "10.0000", which is trimmed to "10".
    buffer[0] = '0';
    const auto [end, error] = std::to_chars(buffer + 1, buffer + sizeof buffer, std::abs(value), std::chars_format::fixed, 40);
    const std::string_view written(buffer + 1, error == std::errc() ? std::size_t(end - buffer - 1) : 0);
    const std::size_t point = written.find('.');
    if (point == std::string_view::npos || written.size() < point + 6) {
        text += written; // not finite
        return;
    }
    // Points at the fifth decimal, which decides the rounding and is itself left out of the
    // result.
    char* last = buffer + 1 + point + 5;
    if (*last >= '5') {
        for (char* digit = last - 1;; --digit) {
            if (*digit == '.')
                continue;
            if (*digit != '9') {
                ++*digit;
                break;
            }
            *digit = '0';
        }
    }
    const char* first = buffer[0] == '0' ? buffer + 1 : buffer;
    // The decimal point stops this loop, so zeros of the whole part, as in 10, are kept.
    while (last[-1] == '0')
        --last;
    if (last[-1] == '.')
        --last;
    if (value < 0)
        text += '-';
    text.append(first, std::size_t(last - first));
}

// Writes at least four digits, as two-byte codes need: 0x2A becomes 002A. The digits come out
// lowest first and are then appended in reverse.
void appendHexCode(std::string& text, unsigned code)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    char hex[8];
    int length = 0;
    // The length test makes code 0 yield one digit, which the padding then brings to 0000.
    for (unsigned rest = code; rest != 0 || length == 0; rest >>= 4)
        hex[length++] = Digits[rest & 0xF];
    for (int pad = length; pad < 4; ++pad)
        text += '0';
    while (length > 0)
        text += hex[--length];
}

// Reads two-byte codes, high byte first: the bytes 01 2C give code 300. An odd byte at the end is
// ignored.
void appendCodes(std::vector<unsigned>& codes, const std::string& bytes)
{
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        codes.push_back(unsigned(static_cast<unsigned char>(bytes[i])) << 8 | static_cast<unsigned char>(bytes[i + 1]));
}

// The size tolerance is a thousandth of the recorded size, or 0.001 for sizes below one, since the
// size in the contents has been through decimal rounding.
bool runMatches(const PdfTextRecord::Page& runs, std::size_t run, std::size_t codes, double size)
{
    const double pixelSize = runs.pixelSize(run);
    return runs.glyphCount(run) == codes && std::abs(pixelSize - size) <= 0.001 * std::max(1.0, pixelSize);
}

// Writes UTF-16 units, so a character beyond the first 65,536 becomes its two surrogates: U+1F600
// gives D83DDE00.
void appendUtf16Hex(std::string& text, QStringView characters)
{
    for (QChar c : characters)
        appendHexCode(text, c.unicode());
}

// Numbers and the other words that are operands rather than operators.
bool isOperand(std::string_view word)
{
    const char c = word.front();
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || word == "true" || word == "false" || word == "null";
}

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
    // Passed-on bytes and rewritten text go to the same pipeline, so each must be written in the
    // order of the contents.
    m_rewriting.setOutput(&m_next);
}

ContentsRewritingPipeline::~ContentsRewritingPipeline() = default;

// A chunk may end anywhere, even inside a word or string, so what cannot be settled yet stays in
// m_held for the next call.
void ContentsRewritingPipeline::write(unsigned char const* data, size_t length)
{
    m_held.append(reinterpret_cast<const char*>(data), length);
    m_mostHeld = std::max(m_mostHeld, m_held.size());
    if (m_readingTokens)
        tokenize(false);
    else
        scan(false);
}

void ContentsRewritingPipeline::finish()
{
    // The scan may itself switch to reading tokens, which is why the mode is tested again after
    // it.
    if (!m_readingTokens)
        scan(true);
    if (!m_readingTokens && m_textBegin != std::string::npos)
        readTokens(); // a text object without its end
    if (m_readingTokens) {
        tokenize(true);
    } else {
        writeBytes(m_next, std::string_view(m_held).substr(m_passed));
    }
    m_held.clear();
    m_next.finish();
}

// Takes the text object from its BT up to end, just past its ET. The bytes before BT go out first
// to keep the order; the ET then empties the rewriting's pending tokens, so none refers to m_held
// afterwards.
void ContentsRewritingPipeline::readTextObject(std::size_t end)
{
    const std::string_view data = m_held;
    writeBytes(m_next, data.substr(m_passed, m_textBegin - m_passed));
    // The scan found the text object's strings whole and it ends with an
    // operator, so every token of it is whole and all are handed on.
    const std::string_view textObject = data.substr(0, end);
    for (std::size_t at = m_textBegin; at < end;) {
        const std::optional<ContentToken> token = readContentToken(textObject, at, true);
        m_rewriting.handleToken(*token);
        at += token->raw.size();
    }
    m_passed = end;
    m_textBegin = std::string::npos;
}

// Switches to the token reader for the rest of the stream. Reading starts again at the first byte
// not passed on; an open text object has not reached the rewriting by then, so nothing is handled
// twice. It erases from m_held, so the scan must return at once, its view of the data being stale.
void ContentsRewritingPipeline::readTokens()
{
    m_readingTokens = true;
    m_held.erase(0, m_passed);
    m_passed = m_scanned = 0;
    m_textBegin = std::string::npos;
    tokenize(false);
}

// Hands on whole operators with their operands and keeps the rest to be read again with the next
// chunk. With last set, each token is handed on at once, as nothing can follow to complete an
// operator.
void ContentsRewritingPipeline::tokenize(bool last)
{
    const std::string_view data = m_held;
    std::size_t at = m_passed;
    // Operands are handed on with their operator, so that no token the
    // rewriting holds refers to bytes that are let go; the state of an
    // inline image is kept as it is where the handing on stopped.
    InlineImage inlineImage = m_inlineImage;
    // Works on a copy of the inline image state, saved only where tokens are handed on. If a chunk
    // ends within image data, the saved state is still Space, so the next call reads the separator
    // and the data again from there.
    m_operands.clear();
    while (at < data.size()) {
        std::optional<ContentToken> token;
        if (inlineImage == InlineImage::Space)
            token = ContentToken{Kind::Space, data.substr(at, 1)};
        else if (inlineImage == InlineImage::Data)
            token = readInlineImageData(data, at, last);
        else
            token = readContentToken(data, at, last);
        if (!token)
            break;
        at += token->raw.size();
        // After the word ID come one separating byte and then raw image data, which must not be
        // read as tokens because its bytes may look like operators.
        if (inlineImage == InlineImage::Space)
            inlineImage = InlineImage::Data;
        else if (inlineImage == InlineImage::Data)
            inlineImage = InlineImage::None;
        else if (token->kind == Kind::Word && token->raw == "ID")
            inlineImage = InlineImage::Space;
        if (!token->raw.empty())
            m_operands.push_back(*token);
        if (token->kind == Kind::Word || last) {
            for (const ContentToken& operand : m_operands)
                m_rewriting.handleToken(operand);
            m_operands.clear();
            m_passed = at;
            m_inlineImage = inlineImage;
        }
    }
    m_operands.clear();
    // Must come before the erase, since the rewriting may still hold operands that refer to
    // m_held.
    if (last)
        m_rewriting.handleEnd();
    m_held.erase(0, m_passed);
    m_passed = 0;
}

// Finds text objects without making tokens. A word cut off by the end of the chunk is left unread:
// "B" waits until the next chunk shows whether it is BT, and m_scanned marks where to resume.
void ContentsRewritingPipeline::scan(bool last)
{
    constexpr std::size_t none = std::string::npos;
    const std::string_view data = m_held;
    // The end of the word or name from there; none when it reaches the end
    // of what was written and may go on.
    const auto wordEnd = [&](std::size_t from) {
        while (from < data.size() && isContentRegular(data[from]))
            ++from;
        return from == data.size() && !last ? none : from;
    };
    std::size_t i = m_scanned;
    // Outside text objects the bytes are passed on to the end of the last
    // operator: its operands stay, for the tokenizer to read with an
    // operator the rewriting follows, should one come.
    std::size_t settled = m_passed;
    // For "q 1 w /F1" this ends up after the w and "/F1" stays held, so that if "12 Tf" follows,
    // the token reader gets the font name too.
    while (i < data.size()) {
        const char c = data[i];
        if (isContentWhiteSpace(c)) {
            ++i;
        } else if (isContentRegular(c)) {
            const std::size_t start = i;
            const std::size_t end = wordEnd(i);
            if (end == none)
                break;
            i = end;
            // Most words are numbers, which are operands whatever follows.
            if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == '+')
                continue;
            const std::string_view word = data.substr(start, end - start);
            if (word == "BT") {
                if (m_textBegin != none)
                    return readTokens();
                m_textBegin = start;
            } else if (word == "ET") {
                if (m_textBegin == none)
                    return readTokens();
                readTextObject(end);
                // The text object moved m_passed to end; settled must follow, or the length
                // written after the loop would wrap below zero.
                settled = end;
            } else if (word == "BI" || word == "ID" || word == "EI"
                       || (m_textBegin == none && (word == "Tf" || word == "BDC" || word == "BMC" || word == "EMC"))) {
                // Font choice and marked content outside text objects change state the rewriting
                // keeps, so it must see them. Inside one they need no switch, as the whole object
                // is handed over. Inline images hold raw bytes the scan cannot step over.
                return readTokens();
            } else if (m_textBegin == none && !isOperand(word)) {
                settled = end;
            }
        } else if (c == '[' || c == ']') {
            ++i;
        } else if (c == '/') {
            const std::size_t end = wordEnd(i + 1);
            if (end == none)
                break;
            i = end;
        } else if (m_textBegin != none && (c == '<' || c == '>')) {
            // A lone bracket at the end of the chunk may be half of "<<" or ">>", so the decision
            // waits for more bytes.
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
        } else {
            return readTokens();
        }
    }
    // Only what is still to be read is kept.
    if (m_textBegin == none) {
        // While a text object is open nothing goes out here; the bytes before it are written when
        // its ET is found.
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

// Takes the contents as a single chunk and also finishes the next pipeline, so nothing more may be
// written to that one afterwards.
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

// Gives no widths for a font that is not Type0 or whose width list is malformed; its text is then
// left as drawn. A missing list is no error: the default width then serves for every code.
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
    // For example "3 [500 600] 10 12 250" gives 500 to code 3, 600 to code 4, and 250 to codes 10,
    // 11 and 12.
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
            // The second test bounds a range to 65,536 codes, so a huge end code cannot make the
            // loop run on.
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

// Operands come before their operator in page contents, so they wait in m_pending until a word
// arrives to say what they are for.
void TextObjectRewriting::handleToken(const ContentToken& token)
{
    if (token.kind == Kind::Word)
        handleOperator(token.raw);
    else
        m_pending.push_back(token);
}

void TextObjectRewriting::handleEnd()
{
    writeGlyphs();
    writePending();
    if (m_inText)
        finishTextObject();
}

// Text object bytes are gathered rather than sent, because the marking that may have to stand
// before BT is known only once ET has given the glyph count.
void TextObjectRewriting::out(std::string_view bytes)
{
    if (m_inText)
        m_textObject += bytes;
    else if (m_output)
        writeBytes(*m_output, bytes);
}

void TextObjectRewriting::writePending()
{
    for (const ContentToken& token : m_pending)
        out(token.raw);
    m_pending.clear();
}

// Writes the held-back moves as one: after "10 0 Td" and "5 0 Td" it gives "15 0 Td". The written
// position is the line start a reader of the output has reached, and Td is relative to it.
void TextObjectRewriting::writeMove()
{
    if (!m_inText || (m_lineX == m_writtenX && m_lineY == m_writtenY))
        return;
    m_shown.clear();
    m_shown += '\n';
    appendNumber(m_shown, m_lineX - m_writtenX);
    m_shown += ' ';
    appendNumber(m_shown, m_lineY - m_writtenY);
    m_shown += " Td\n";
    out(m_shown);
    m_writtenX = m_lineX;
    m_writtenY = m_lineY;
}

// Relies on m_font and m_size still being those the glyphs were gathered with, so it must run
// before either changes.
void TextObjectRewriting::writeGlyphs()
{
    if (m_glyphs.empty())
        return;
    const Glyph& first = m_glyphs.front();
    // On a line of its own: what came before may end without a space.
    std::string& shown = m_shown;
    shown.clear();
    shown += '\n';
    appendNumber(shown, first.x - m_writtenX);
    shown += ' ';
    appendNumber(shown, m_glyphsY - m_writtenY);
    shown += " Td [";
    m_writtenX = first.x;
    m_writtenY = m_glyphsY;
    for (std::size_t k = 0; k < m_glyphs.size(); ++k) {
        shown += '<';
        appendHexCode(shown, m_glyphs[k].code);
        shown += '>';
        if (k + 1 == m_glyphs.size())
            break;
        // A TJ number moves the next glyph back by thousandths of the size.
        const std::size_t before = shown.size();
        shown += ' ';
        // At size 10, a glyph 500 wide with the next one 6 units on gives 500 - 600 = -100, which
        // adds 1 unit to the glyph's own advance of 5.
        appendNumber(shown, m_font->widthOf(m_glyphs[k].code) - (m_glyphs[k + 1].x - m_glyphs[k].x) * 1000.0 / m_size);
        // A zero adjustment is taken out again, leaving the two codes side by side.
        if (shown.size() == before + 2 && shown.back() == '0')
            shown.resize(before);
        else
            shown += ' ';
    }
    shown += "] TJ\n";
    out(shown);
    m_glyphs.clear();
}

// Pairs the finished object with the first matching run from m_nextRun on. With glyph counts 3, 5
// and 4 at equal sizes, an object of 5 takes the second run and the next search starts at the
// third.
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
            ++m_paired;
            auto& sources = m_sources[m_fontName];
            // The first run to show a code with text remains its source; later ones do not replace
            // it.
            for (std::size_t g = 0; g < m_codes.size(); ++g)
                if (!m_runs.glyphText(found, g).isEmpty())
                    sources.try_emplace(m_codes[g], GlyphSource{found, g});
        } else {
            // m_nextRun stays where it was, so an object that has no run of its own does not use
            // up those of later objects.
            ++m_unpaired;
        }
    }
    const bool spelledOut = run && !m_runs.actualText(*run).isEmpty();
    // Written straight on: the text object is over.
    if (m_output) {
        if (spelledOut) {
            m_shown.clear();
            // FEFF marks the string as UTF-16, so "fi" is written as FEFF00660069. The marking
            // encloses the whole object from BT to ET, which keeps it properly nested.
            m_shown += "/Span <</ActualText <FEFF";
            appendUtf16Hex(m_shown, m_runs.actualText(*run));
            m_shown += ">>> BDC\n";
            writeBytes(*m_output, m_shown);
        }
        writeBytes(*m_output, m_textObject);
        if (spelledOut)
            writeBytes(*m_output, "\nEMC\n");
    }
    m_textObject.clear();
    m_codes.clear();
}

void TextObjectRewriting::handleOperator(std::string_view name)
{
    m_operands.clear();
    for (const ContentToken& token : m_pending)
        if (token.kind != Kind::Space && token.kind != Kind::Comment)
            m_operands.push_back(&token);
    const std::vector<const ContentToken*>& operands = m_operands;
    // Text already within marked content is neither gathered nor counted for pairing, and its
    // operators are written as they came.
    const bool shown = m_inText && m_markedDepth == 0;

    // Only adds up the move; it is written later with the next glyphs or before an operator that
    // needs it.
    if (m_inText && name == "Td" && operands.size() == 2 && operands[0]->kind == Kind::Number && operands[1]->kind == Kind::Number) {
        m_lineX += operands[0]->number();
        m_lineY += operands[1]->number();
        m_pending.clear();
        return;
    }
    if (shown && name == "Tj" && operands.size() == 1 && operands[0]->kind == Kind::String) {
        const std::size_t before = m_codes.size();
        // Codes are counted even if the font's widths are unknown, so that the object can still be
        // paired; the Tj itself then goes through unchanged below.
        appendCodes(m_codes, operands[0]->string());
        if (m_font && m_size > 0.0 && m_codes.size() > before) {
            if (!m_glyphs.empty() && m_lineY != m_glyphsY)
                writeGlyphs();
            double x = m_lineX;
            for (std::size_t c = before; c < m_codes.size(); ++c) {
                m_glyphs.push_back({m_codes[c], x});
                x += m_font->widthOf(m_codes[c]) * m_size / 1000.0;
            }
            m_glyphsY = m_lineY;
            m_pending.clear();
            return;
        }
    }

    // Whatever is not a move or a gathered Tj ends the run of glyphs, so they go out before the
    // operator can change font, matrix or colour.
    writeGlyphs();
    if (name == "BT") {
        // Must precede setting m_inText, so that what stood before BT goes to the output and not
        // into the text object.
        writePending();
        m_inText = true;
        m_lineX = m_lineY = m_writtenX = m_writtenY = 0.0;
        out(name);
        return;
    }
    if (name == "Tm") {
        // Tm replaces the line start outright, so held-back moves are dropped and positions count
        // from the new matrix.
        m_lineX = m_lineY = m_writtenX = m_writtenY = 0.0;
    } else if (name == "Tf" && operands.size() == 2 && operands[0]->kind == Kind::Name && operands[1]->kind == Kind::Number) {
        m_fontName = operands[0]->name();
        const auto font = m_fonts.find(m_fontName);
        m_font = font == m_fonts.end() ? nullptr : &font->second;
        m_size = operands[1]->number();
    } else if (name == "BDC" || name == "BMC") {
        ++m_markedDepth;
    } else if (name == "EMC") {
        --m_markedDepth;
    } else if (name != "ET") {
        // Whatever shows text from the line start shows it from Qt's.
        writeMove();
    }
    writePending();
    out(name);
    // Runs after ET has been added to the gathered bytes. A move still held back is dropped, since
    // the next BT starts again from zero.
    if (name == "ET")
        finishTextObject();
}

} // namespace sm

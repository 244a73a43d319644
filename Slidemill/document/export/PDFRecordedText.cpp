#include "document/export/PDFRecordedText.h"

#include "document/export/PDFTextObjectRewriting.h"
#include "document/export/TrueTypeWhitespaceGlyphs.h"
#include "platform/Log.h"
#include "rendering/PdfTextRecord.h"

#include <QRegularExpression>

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace sm {

namespace {

// One text object of a page (BT to ET): the font resource it sets, the size
// it sets it at, and the two-byte glyph codes it shows, leaving out those
// inside a span that states its own text (Qt's second pass of a thickened
// glyph run).
struct TextObject {
    std::string font;
    double size = 0.0;
    std::vector<unsigned> codes;
};

class TextObjectReader : public QPDFObjectHandle::ParserCallbacks {
public:
    std::vector<TextObject> objects;

    void handleObject(QPDFObjectHandle object) override
    {
        if (!object.isOperator()) {
            m_operands.push_back(object);
            return;
        }
        const std::string op = object.getOperatorValue();
        if (op == "BT") {
            m_current = TextObject();
        } else if (op == "ET") {
            objects.push_back(std::move(m_current));
            m_current = TextObject();
        } else if (op == "Tf" && m_operands.size() == 2 && m_operands[0].isName()) {
            m_current.font = m_operands[0].getName();
            m_operands[1].getValueAsNumber(m_current.size);
        } else if ((op == "Tj" || op == "'") && m_operands.size() == 1) {
            addCodes(m_operands[0]);
        } else if (op == "\"" && m_operands.size() == 3) {
            addCodes(m_operands[2]);
        } else if (op == "TJ" && m_operands.size() == 1 && m_operands[0].isArray()) {
            for (QPDFObjectHandle item : m_operands[0].getArrayAsVector())
                addCodes(item);
        } else if (op == "BDC" || op == "BMC") {
            const bool replaces = op == "BDC" && m_operands.size() == 2 && m_operands[1].isDictionary()
                                  && m_operands[1].hasKey("/ActualText");
            m_spans.push_back(replaces);
        } else if (op == "EMC" && !m_spans.empty()) {
            m_spans.pop_back();
        }
        m_operands.clear();
    }
    void handleEOF() override { }

private:
    void addCodes(QPDFObjectHandle string)
    {
        if (!string.isString() || std::count(m_spans.begin(), m_spans.end(), true) > 0)
            return;
        const std::string bytes = string.getStringValue();
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            m_current.codes.push_back(unsigned(static_cast<unsigned char>(bytes[i])) << 8 | static_cast<unsigned char>(bytes[i + 1]));
    }

    std::vector<QPDFObjectHandle> m_operands;
    std::vector<bool> m_spans;
    TextObject m_current;
};

bool runMatches(const PdfTextRecord::GlyphRun& run, const TextObject& object)
{
    return run.glyphText.size() == object.codes.size() && std::abs(run.pixelSize - object.size) <= 0.001 * std::max(1.0, run.pixelSize);
}

// What each glyph code of one font stands for.
struct FontText {
    QPDFObjectHandle font;
    std::map<unsigned, QString> text;
};

// Qt's character map of a font: "<code> <code> <text>" and
// "<code> <code> [<text> ...]" ranges, "<code> <text>" single codes.
std::map<unsigned, QString> readCharacterMap(QPDFObjectHandle stream)
{
    std::map<unsigned, QString> map;
    if (!stream.isStream())
        return map;
    const std::shared_ptr<Buffer> data = stream.getStreamData();
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize()));
    const auto utf16 = [](const QString& hex) {
        QString result;
        for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
            result += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
        return result;
    };
    static const QRegularExpression range(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(?:<([0-9A-Fa-f]*)>|\\[([^\\]]*)\\])"));
    static const QRegularExpression item(QStringLiteral("<([0-9A-Fa-f]*)>"));
    const qsizetype ranges = text.indexOf(QLatin1String("beginbfrange"));
    const qsizetype singles = text.indexOf(QLatin1String("beginbfchar"));
    for (const qsizetype start : {ranges, singles}) {
        if (start < 0)
            continue;
        const bool isRange = start == ranges;
        const qsizetype end = text.indexOf(isRange ? QLatin1String("endbfrange") : QLatin1String("endbfchar"), start);
        const QString section = text.mid(start, end < 0 ? -1 : end - start);
        if (isRange) {
            for (auto it = range.globalMatch(section); it.hasNext();) {
                const auto m = it.next();
                const unsigned first = m.captured(1).toUInt(nullptr, 16);
                const unsigned last = m.captured(2).toUInt(nullptr, 16);
                if (last < first || last - first > 0xFFFF)
                    continue;
                if (m.capturedStart(4) >= 0) {
                    unsigned code = first;
                    for (auto items = item.globalMatch(m.captured(4)); items.hasNext() && code <= last; ++code)
                        map[code] = utf16(items.next().captured(1));
                } else {
                    const QString base = utf16(m.captured(3));
                    for (unsigned code = first; code <= last && !base.isEmpty(); ++code) {
                        QString value = base;
                        value[value.size() - 1] = QChar(char16_t(base.back().unicode() + (code - first)));
                        map[code] = value;
                    }
                }
            }
        } else {
            for (auto it = item.globalMatch(section); it.hasNext();) {
                const QString code = it.next().captured(1);
                if (!it.hasNext())
                    break;
                map[code.toUInt(nullptr, 16)] = utf16(it.next().captured(1));
            }
        }
    }
    map.erase(0);
    return map;
}

QByteArray hexUtf16(const QString& text)
{
    QByteArray hex;
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex;
}

// A character map that gives each code its text, a hundred codes a section.
std::string characterMap(const std::map<unsigned, QString>& map)
{
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n"
                      "12 dict begin\n"
                      "begincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n"
                      "/CMapType 2 def\n"
                      "1 begincodespacerange\n"
                      "<0000> <FFFF>\n"
                      "endcodespacerange\n";
    std::vector<std::pair<unsigned, QString>> entries(map.begin(), map.end());
    for (std::size_t start = 0; start < entries.size(); start += 100) {
        const std::size_t count = std::min<std::size_t>(100, entries.size() - start);
        cmap += QByteArray::number(qulonglong(count)) + " beginbfchar\n";
        for (std::size_t i = start; i < start + count; ++i)
            cmap += '<' + QByteArray::number(entries[i].first, 16).rightJustified(4, '0').toUpper() + "> <" + hexUtf16(entries[i].second) + ">\n";
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\n"
            "CMapName currentdict /CMap defineresource pop\n"
            "end\n"
            "end\n";
    return cmap.toStdString();
}

QPDFObjectHandle linkAnnotation(QPDF& pdf, const PdfTextRecord::Link& link, double pageHeight)
{
    QPDFObjectHandle rect = QPDFObjectHandle::newArray();
    for (const double value : {link.rect.left(), pageHeight - link.rect.bottom(), link.rect.right(), pageHeight - link.rect.top()})
        rect.appendItem(QPDFObjectHandle::newReal(value, 3, true));
    QPDFObjectHandle border = QPDFObjectHandle::newArray();
    for (int i = 0; i < 3; ++i)
        border.appendItem(QPDFObjectHandle::newInteger(0));
    QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
    action.replaceKey("/Type", QPDFObjectHandle::newName("/Action"));
    action.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
    action.replaceKey("/URI", QPDFObjectHandle::newString(link.url.toString(QUrl::FullyEncoded).toStdString()));
    QPDFObjectHandle annotation = QPDFObjectHandle::newDictionary();
    annotation.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
    annotation.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
    annotation.replaceKey("/Rect", rect);
    annotation.replaceKey("/Border", border);
    annotation.replaceKey("/A", action);
    return pdf.makeIndirectObject(annotation);
}

// The white space glyphs (by code, which is the glyph's index in the
// embedded font) given an extent (TrueTypeWhitespaceGlyphs.h).
void giveSpacesExtent(QPDFObjectHandle font, const std::set<unsigned>& spaces)
{
    if (spaces.empty())
        return;
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    if (!descendants.isArray() || descendants.getArrayNItems() < 1)
        return;
    QPDFObjectHandle cidFont = descendants.getArrayItem(0);
    QPDFObjectHandle descriptor = cidFont.isDictionary() ? cidFont.getKey("/FontDescriptor") : QPDFObjectHandle::newNull();
    QPDFObjectHandle program = descriptor.isDictionary() ? descriptor.getKey("/FontFile2") : QPDFObjectHandle::newNull();
    QPDFObjectHandle glyphMap = cidFont.isDictionary() ? cidFont.getKey("/CIDToGIDMap") : QPDFObjectHandle::newNull();
    if (!program.isStream() || !glyphMap.isNameAndEquals("/Identity"))
        return;
    const std::shared_ptr<Buffer> data = program.getStreamData();
    const QByteArray original(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize()));
    const QByteArray changed = withWhitespaceExtent(original, spaces);
    if (changed == original)
        return;
    program.replaceStreamData(changed.toStdString(), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    program.replaceKey("/Length1", QPDFObjectHandle::newInteger(changed.size()));
}

double heightOfPage(QPDFPageObjectHelper& page)
{
    QPDFObjectHandle box = page.getMediaBox();
    double bottom = 0.0;
    double top = 0.0;
    if (box.isArray() && box.getArrayNItems() == 4) {
        box.getArrayItem(1).getValueAsNumber(bottom);
        box.getArrayItem(3).getValueAsNumber(top);
    }
    return top - bottom;
}

} // namespace

void applyRecordedText(QPDF& pdf, const PdfTextRecord& record)
{
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    std::map<QPDFObjGen, FontText> fonts;
    for (std::size_t p = 0; p < pages.size() && p < record.pages().size(); ++p) {
        QPDFPageObjectHelper& page = pages[p];
        const PdfTextRecord::Page& recorded = record.pages()[p];

        TextObjectReader reader;
        page.parseContents(&reader);
        QPDFObjectHandle fontResources = page.getAttribute("/Resources", false).getKeyIfDict("/Font");
        std::map<std::size_t, QString> spans;
        std::size_t run = 0;
        std::size_t unpaired = 0;
        for (std::size_t t = 0; t < reader.objects.size(); ++t) {
            const TextObject& object = reader.objects[t];
            if (object.codes.empty())
                continue;
            // A run that left no text object (its glyphs all clipped away) is passed over.
            std::size_t found = run;
            while (found < recorded.runs.size() && !runMatches(recorded.runs[found], object))
                ++found;
            QPDFObjectHandle font = fontResources.isDictionary() ? fontResources.getKey(object.font) : QPDFObjectHandle::newNull();
            if (found == recorded.runs.size() || !font.isDictionary()) {
                ++unpaired;
                continue;
            }
            run = found + 1;
            const PdfTextRecord::GlyphRun& glyphs = recorded.runs[found];
            FontText& text = fonts[font.getObjGen()];
            text.font = font;
            for (std::size_t g = 0; g < object.codes.size(); ++g)
                if (!glyphs.glyphText[g].isEmpty())
                    text.text.emplace(object.codes[g], glyphs.glyphText[g]);
            if (!glyphs.actualText.isEmpty())
                spans.emplace(t, glyphs.actualText);
        }
        if (unpaired > 0)
            logWarning(QStringLiteral("PDF text: %1 text object(s) of page %2 were drawn without a record; their text is the font's own")
                           .arg(unpaired)
                           .arg(p + 1));
        std::map<std::string, GlyphWidths> widths;
        if (fontResources.isDictionary())
            for (const auto& [name, font] : fontResources.getDictAsMap())
                if (std::optional<GlyphWidths> fontWidths = GlyphWidths::ofFont(font))
                    widths.emplace(name, std::move(*fontWidths));
        page.addContentTokenFilter(std::make_shared<TextObjectRewriting>(std::move(widths), std::move(spans)));

        if (!recorded.links.empty()) {
            QPDFObjectHandle pageObject = page.getObjectHandle();
            QPDFObjectHandle annotations = pageObject.getKey("/Annots");
            if (!annotations.isArray()) {
                annotations = QPDFObjectHandle::newArray();
                pageObject.replaceKey("/Annots", annotations);
            }
            const double height = heightOfPage(page);
            for (const PdfTextRecord::Link& link : recorded.links)
                annotations.appendItem(linkAnnotation(pdf, link, height));
        }
    }

    for (auto& [id, text] : fonts) {
        std::map<unsigned, QString> map = readCharacterMap(text.font.getKey("/ToUnicode"));
        std::set<unsigned> spaces;
        for (const auto& [code, characters] : text.text) {
            map[code] = characters;
            if (std::all_of(characters.begin(), characters.end(), [](QChar c) { return c.isSpace(); }))
                spaces.insert(code);
        }
        text.font.replaceKey("/ToUnicode", pdf.newStream(characterMap(map)));
        giveSpacesExtent(text.font, spaces);
    }
}

} // namespace sm

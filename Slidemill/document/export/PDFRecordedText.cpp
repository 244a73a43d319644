#include "document/export/PDFRecordedText.h"

#include "document/export/ContentsCompression.h"
#include "document/export/PDFPageHeight.h"
#include "document/export/PDFTextObjectRewriting.h"
#include "document/export/TrueTypeWhitespaceGlyphs.h"
#include "platform/Log.h"
#include "rendering/text/PdfTextRecord.h"

#include <QRegularExpression>

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <thread>

namespace sm {

namespace {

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

// Each recorded link as a link annotation of the page.
void addLinks(QPDF& pdf, QPDFPageObjectHelper& page, const std::vector<PdfTextRecord::Link>& links)
{
    if (links.empty())
        return;
    QPDFObjectHandle pageObject = page.getObjectHandle();
    QPDFObjectHandle annotations = pageObject.getKey("/Annots");
    if (!annotations.isArray()) {
        annotations = QPDFObjectHandle::newArray();
        pageObject.replaceKey("/Annots", annotations);
    }
    const double height = pdfPageHeight(page);
    for (const PdfTextRecord::Link& link : links)
        annotations.appendItem(linkAnnotation(pdf, link, height));
}

// A page's contents, rewritten off the main thread when they are one
// stream that is only compressed, as Qt writes them; the rest are rewritten
// through the document.
struct PageContents {
    std::map<std::string, GlyphWidths> widths;
    const PdfTextRecord::Page* runs = nullptr;
    // The stream's bytes as stored, when it can be rewritten off the document.
    std::shared_ptr<Buffer> compressed;
    // The rewriting that made the rewritten contents, and those compressed.
    std::unique_ptr<TextObjectRewriting> rewriting;
    std::optional<std::string> rewritten;
    // Whether the contents show no text (and none was recorded for the
    // page): a page of pictures and shapes alone keeps its contents as
    // written, which rewriting them would not change.
    bool unchanged = false;
};

std::shared_ptr<Buffer> compressedContents(QPDFObjectHandle contents)
{
    if (!contents.isStream())
        return nullptr;
    QPDFObjectHandle dictionary = contents.getDict();
    QPDFObjectHandle parameters = dictionary.getKey("/DecodeParms");
    if (!dictionary.getKey("/Filter").isNameAndEquals("/FlateDecode") || !(parameters.isNull() || parameters.isDictionary()))
        return nullptr;
    if (parameters.isDictionary() && !parameters.getKeys().empty())
        return nullptr;
    return contents.getRawStreamData();
}

// Whether the inflated contents hold the letters of the operator that
// begins a text object, looked for as they are inflated.
class TextOperatorSearch : public Pipeline {
public:
    TextOperatorSearch()
        : Pipeline("text operator search", nullptr)
    {
    }
    void write(unsigned char const* data, size_t length) override
    {
        for (size_t i = 0; i < length && !m_found; ++i) {
            m_found = m_previous == 'B' && data[i] == 'T';
            m_previous = data[i];
        }
    }
    void finish() override { }
    bool found() const { return m_found; }

private:
    unsigned char m_previous = 0;
    bool m_found = false;
};

bool showsText(const Buffer& compressed)
{
    TextOperatorSearch search;
    Pl_Flate decompress("decompress contents", &search, Pl_Flate::a_inflate);
    decompress.write(compressed.getBuffer(), compressed.getSize());
    decompress.finish();
    return search.found();
}

// Inflated, rewritten and compressed again, as the writer would have, a
// piece at a time: the page's contents are never held whole, which for a
// page of a huge table would be hundreds of megabytes.
std::string rewriteCompressed(const Buffer& compressed, TextObjectRewriting& rewriting)
{
    // Contents this large (a page of a huge table) are inflated, rewritten
    // and compressed on three threads at once; the threads cost more than
    // they save on a page of a talk, whose pages are rewritten on several
    // threads at once.
    constexpr std::size_t LargeContents = 256 * 1024;
    const bool large = compressed.getSize() >= LargeContents;
    std::string result;
    ContentsDeflate compress(result);
    std::optional<PipelineOnThread> compressing;
    if (large)
        compressing.emplace(compress);
    ContentsRewritingPipeline rewrite(rewriting, compressing ? static_cast<Pipeline&>(*compressing) : compress);
    std::optional<PipelineOnThread> rewritingThread;
    if (large)
        rewritingThread.emplace(rewrite);
    Pl_Flate decompress("decompress contents", rewritingThread ? static_cast<Pipeline*>(&*rewritingThread) : &rewrite, Pl_Flate::a_inflate);
    decompress.write(compressed.getBuffer(), compressed.getSize());
    decompress.finish();
    // Kept until every page is rewritten: without the room it grew by.
    result.shrink_to_fit();
    return result;
}

// The pages' contents are independent of each other and of the document
// (each rewriting has its own fonts' widths and reads its page's runs), so
// they are rewritten on as many threads as there are processors, each page
// as soon as collect (called on this thread, page by page, for what is
// read from the document) has read it. A page that fails is left to the
// rewriting through the document, which reports.
void rewriteCompressedContents(std::vector<PageContents>& pages, const std::function<void(std::size_t)>& collect)
{
    const auto rewrite = [&](PageContents& page) {
        if (!page.compressed)
            return;
        try {
            // Bytes that only look like the operator that begins a text
            // object cost a rewriting that changes nothing.
            if (page.runs->runCount() == 0 && !showsText(*page.compressed)) {
                page.unchanged = true;
            } else {
                page.rewriting = std::make_unique<TextObjectRewriting>(page.widths, *page.runs);
                page.rewritten = rewriteCompressed(*page.compressed, *page.rewriting);
            }
        } catch (const std::exception&) {
            page.rewriting.reset();
            page.rewritten.reset();
        }
        page.compressed.reset();
    };
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> collected{0};
    const auto work = [&] {
        for (std::size_t p = next++; p < pages.size(); p = next++) {
            for (std::size_t have = collected.load(std::memory_order_acquire); have <= p; have = collected.load(std::memory_order_acquire))
                collected.wait(have, std::memory_order_acquire);
            rewrite(pages[p]);
        }
    };
    const std::size_t threads = std::min<std::size_t>(std::max(1U, std::thread::hardware_concurrency()), pages.size());
    std::vector<std::thread> helpers;
    const auto joinHelpers = [&] {
        for (std::thread& helper : helpers)
            helper.join();
    };
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    try {
        for (std::size_t p = 0; p < pages.size(); ++p) {
            collect(p);
            collected.store(p + 1, std::memory_order_release);
            collected.notify_all();
        }
    } catch (...) {
        // The pages not read have nothing to rewrite: the helpers pass them.
        collected.store(pages.size(), std::memory_order_release);
        collected.notify_all();
        joinHelpers();
        throw;
    }
    work();
    joinHelpers();
}

} // namespace

void applyRecordedText(QPDF& pdf, const PdfTextRecord& record, std::size_t firstPage)
{
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    const std::size_t count = std::min(pages.size(), record.pages().size());
    std::vector<PageContents> contents(count);
    // Read once per font: the pages share its table.
    std::map<QPDFObjGen, std::optional<GlyphWidths>> widthsOfFonts;
    rewriteCompressedContents(contents, [&](std::size_t p) {
        QPDFObjectHandle fontResources = pages[p].getAttribute("/Resources", false).getKeyIfDict("/Font");
        std::map<std::string, GlyphWidths> widths;
        if (fontResources.isDictionary())
            for (const auto& [name, font] : fontResources.getDictAsMap()) {
                auto found = widthsOfFonts.find(font.getObjGen());
                if (found == widthsOfFonts.end() || font.getObjGen().getObj() == 0)
                    found = widthsOfFonts.insert_or_assign(font.getObjGen(), GlyphWidths::ofFont(font)).first;
                if (found->second)
                    widths.emplace(name, *found->second);
            }
        contents[p].widths = std::move(widths);
        contents[p].runs = &record.pages()[p];
        contents[p].compressed = compressedContents(pages[p].getObjectHandle().getKey("/Contents"));
    });
    std::map<QPDFObjGen, int> contentsUses;
    for (QPDFPageObjectHelper& page : pages)
        if (QPDFObjectHandle stream = page.getObjectHandle().getKey("/Contents"); stream.isStream())
            ++contentsUses[stream.getObjGen()];

    std::map<QPDFObjGen, FontText> fonts;
    for (std::size_t p = 0; p < count; ++p) {
        QPDFPageObjectHelper& page = pages[p];
        const PdfTextRecord::Page& recorded = record.pages()[p];
        if (contents[p].unchanged) {
            addLinks(pdf, page, recorded.links);
            continue;
        }
        if (!contents[p].rewritten)
            contents[p].rewriting = std::make_unique<TextObjectRewriting>(std::move(contents[p].widths), recorded);
        TextObjectRewriting& rewriting = *contents[p].rewriting;
        QPDFObjectHandle fontResources = page.getAttribute("/Resources", false).getKeyIfDict("/Font");
        if (contents[p].rewritten) {
            // Compressed already: written as it is, in the page's own
            // stream unless another page shows it too (a new stream costs
            // a walk over every object of the document).
            QPDFObjectHandle stream = page.getObjectHandle().getKey("/Contents");
            const bool own = stream.isStream() && contentsUses[stream.getObjGen()] == 1;
            if (!own)
                stream = pdf.newStream();
            stream.replaceStreamData(*contents[p].rewritten, QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
            stream.setFilterOnWrite(false);
            if (!own)
                page.getObjectHandle().replaceKey("/Contents", stream);
            contents[p].rewritten.reset();
        } else {
            // Contents in several streams, or stored otherwise: read as one.
            Pl_Buffer buffer("page contents");
            ContentsRewritingPipeline rewrite(rewriting, buffer);
            page.pipeContents(&rewrite);
            page.getObjectHandle().replaceKey("/Contents", pdf.newStream(buffer.getBufferSharedPointer()));
        }
        for (const auto& [name, sources] : rewriting.glyphSources()) {
            QPDFObjectHandle font = fontResources.isDictionary() ? fontResources.getKey(name) : QPDFObjectHandle::newNull();
            if (!font.isDictionary())
                continue;
            FontText& text = fonts[font.getObjGen()];
            text.font = font;
            for (const auto& [code, source] : sources)
                text.text.try_emplace(code, recorded.glyphText(source.run, source.glyph).toString());
        }
        if (rewriting.unpairedCount() > 0)
            logWarning(QStringLiteral("PDF text: %1 text object(s) of page %2 were drawn without a record; their text is the font's own")
                           .arg(rewriting.unpairedCount())
                           .arg(firstPage + p + 1));

        addLinks(pdf, page, recorded.links);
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

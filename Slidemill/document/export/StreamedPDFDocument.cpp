/*
 * Joins PDF parts into one file, written to the device as the parts arrive. appendPart() renumbers
 * a part's objects and writes those reachable from its pages, and for the first part from its
 * catalog and information too; finish() adds what needs the whole document: link destinations,
 * page tree, cross-reference table and trailer. The calls share m_offsets, where the entry at
 * index n - 1 is the file position of object n, and m_buffer, which gathers the object being
 * written. Failures are thrown as std::runtime_error.
 */
#include "document/export/StreamedPDFDocument.h"
#include "document/export/PDFPageHeight.h"

#include <QIODevice>

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <set>
#include <stdexcept>

namespace sm {

namespace {

// Writes one part's objects under the whole document's numbers: an object
// of the part gets its number when something written first refers to it.
class StreamedPartObjects {
public:
    StreamedPartObjects(std::string& out, std::function<int(QPDFObjectHandle)> numberOf)
        : m_out(out)
        , m_numberOf(std::move(numberOf))
    {
    }

    // The object's own value (not a reference to it); a page's parent is
    // the whole document's page tree.
    void writeValue(QPDFObjectHandle object, int pageTree = 0)
    {
        if (object.isArray()) {
            m_out += '[';
            const int count = object.getArrayNItems();
            for (int i = 0; i < count; ++i) {
                if (i > 0)
                    m_out += ' ';
                writeItem(object.getArrayItem(i));
            }
            m_out += ']';
        } else if (object.isDictionary()) {
            writeDictionary(object, pageTree, {});
        } else {
            m_out += object.unparse();
        }
    }

    // A dictionary without the named keys.
    void writeDictionary(QPDFObjectHandle dictionary, int pageTree, std::initializer_list<std::string_view> leftOut)
    {
        m_out += "<<";
        std::map<std::string, QPDFObjectHandle> items = dictionary.getDictAsMap();
        for (auto& [key, value] : items) {
            // A null value means the same as a missing key, so the entry is dropped.
            if ((!value.isIndirect() && value.isNull()) || std::find(leftOut.begin(), leftOut.end(), key) != leftOut.end())
                continue;
            m_out += ' ';
            m_out += QPDFObjectHandle::newName(key).unparse();
            m_out += ' ';
            // Only the page's own /Parent is replaced: dictionaries nested in it are written
            // through writeItem(), which passes no page tree.
            if (pageTree > 0 && key == "/Parent")
                m_out += std::to_string(pageTree) + " 0 R";
            else
                writeItem(value);
        }
        m_out += " >>";
    }

private:
    void writeItem(QPDFObjectHandle item)
    {
        // References stay references. Following them here would copy shared objects and never end
        // on a cycle.
        if (item.isIndirect())
            m_out += std::to_string(m_numberOf(item)) + " 0 R";
        else
            writeValue(item);
    }

    std::string& m_out;
    std::function<int(QPDFObjectHandle)> m_numberOf;
};

std::string deflatedStreamData(const std::shared_ptr<Buffer>& data)
{
    std::string result;
    Pl_String gathered("compressed stream", nullptr, result);
    Pl_Flate compress("compress stream", &gathered, Pl_Flate::a_deflate);
    compress.write(data->getBuffer(), data->getSize());
    // Pushes out what deflate still holds back; the stream would be cut short without it.
    compress.finish();
    return result;
}

} // namespace

StreamedPDFDocument::StreamedPDFDocument(QIODevice& output)
    : m_output(output)
{
}

// The -1 marks a number given out but not yet written, which finish() refuses to leave in the
// table.
int StreamedPDFDocument::reserveNumber()
{
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

// The number belongs to a page index of the whole document, so links from several parts to one
// page share one destination object, and the page itself may still be to come.
int StreamedPDFDocument::destinationNumber(std::size_t page)
{
    auto [it, added] = m_destinations.try_emplace(page, 0);
    if (added)
        it->second = reserveNumber();
    return it->second;
}

void StreamedPDFDocument::write(std::string_view bytes)
{
    if (bytes.empty())
        return;
    if (m_output.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        throw std::runtime_error(m_output.errorString().toStdString());
    // Hash and position advance only after the device took all the bytes, so m_written is the
    // offset of the next byte as long as m_buffer has been written out.
    m_hash.addData(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    m_written += qint64(bytes.size());
}

void StreamedPDFDocument::beginObject(int number)
{
    // Taken before anything of the object is written. The previous object must have ended, since
    // the buffer is replaced.
    m_offsets[std::size_t(number - 1)] = m_written;
    m_buffer = std::to_string(number) + " 0 obj\n";
}

void StreamedPDFDocument::endObject()
{
    m_buffer += "\nendobj\n";
    write(m_buffer);
    m_buffer.clear();
}

// The keys of destinations are objects of this part that stand for a link target, the values page
// indices in the whole document. Such objects are not copied; references to them lead to the
// shared destination instead.
void StreamedPDFDocument::appendPart(QPDF& part, const std::map<QPDFObjGen, std::size_t>& destinations)
{
    QPDFPageDocumentHelper document(part);
    // A page's size and resources are then its own, not its parent's.
    document.pushInheritedAttributesToPage();
    std::vector<QPDFPageObjectHelper> pages = document.getAllPages();
    // Header, catalog and information come from the first part alone; later parts add pages and
    // what these refer to.
    const bool first = m_written == 0;
    if (first) {
        write("%PDF-" + part.getPDFVersion() + "\n%\xbf\xf7\xa2\xfe\n");
        m_pageTree = reserveNumber();
        m_catalog = reserveNumber();
        m_information = reserveNumber();
    }

    const QPDFObjGen partPageTree = part.getRoot().getKey("/Pages").getObjGen();
    std::map<QPDFObjGen, int> numbers;
    std::set<QPDFObjGen> pageObjects;
    std::deque<QPDFObjectHandle> waiting;
    const auto numberOf = [&](QPDFObjectHandle object) {
        const QPDFObjGen id = object.getObjGen();
        if (const auto destination = destinations.find(id); destination != destinations.end())
            return destinationNumber(destination->second);
        // The part's own page tree is never queued, as finish() writes a single one for all parts.
        if (id == partPageTree)
            return m_pageTree;
        auto [it, added] = numbers.try_emplace(id, 0);
        // An object is queued only when first met, so it is written once however often it is
        // referred to, and cycles come to an end.
        if (added) {
            it->second = reserveNumber();
            waiting.push_back(object);
        }
        return it->second;
    };
    StreamedPartObjects objects(m_buffer, numberOf);

    // Numbering the pages first queues them in page order and gives m_pages and m_pageTops one
    // entry per page, in step with each other.
    for (QPDFPageObjectHelper& page : pages) {
        m_pages.push_back(numberOf(page.getObjectHandle()));
        m_pageTops.push_back(pdfPageHeight(page));
        pageObjects.insert(page.getObjectHandle().getObjGen());
    }
    if (first) {
        beginObject(m_catalog);
        objects.writeDictionary(part.getRoot(), 0, {"/Pages"});
        // The dictionary ends in ">>", so two characters from the end is just inside it.
        m_buffer.insert(m_buffer.size() - 2, "/Pages " + std::to_string(m_pageTree) + " 0 R ");
        endObject();
        beginObject(m_information);
        QPDFObjectHandle information = part.getTrailer().getKey("/Info");
        objects.writeValue(information.isDictionary() ? information : QPDFObjectHandle::newDictionary());
        endObject();
    }

    // Writing an object may queue further ones; the loop ends when nothing new is referred to.
    while (!waiting.empty()) {
        QPDFObjectHandle object = waiting.front();
        waiting.pop_front();
        beginObject(numbers.at(object.getObjGen()));
        if (object.isStream()) {
            // Written as the part holds it, compressed when it is not.
            QPDFObjectHandle dictionary = object.getDict();
            const std::shared_ptr<Buffer> data = object.getRawStreamData();
            const bool plain = dictionary.getKey("/Filter").isNull();
            const std::string deflated = plain ? deflatedStreamData(data) : std::string();
            const std::string_view bytes = plain ? std::string_view(deflated)
                                                 : std::string_view(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
            // The old /Length no longer need hold, and decode parameters without a filter would be
            // applied to the new /FlateDecode.
            if (plain)
                objects.writeDictionary(dictionary, 0, {"/Length", "/DecodeParms"});
            else
                objects.writeDictionary(dictionary, 0, {"/Length"});
            m_buffer.insert(m_buffer.size() - 2, "/Length " + std::to_string(bytes.size()) + (plain ? " /Filter /FlateDecode " : " "));
            m_buffer += "\nstream\n";
            write(m_buffer);
            m_buffer.clear();
            // The data bypasses m_buffer, which is written and emptied first so that the
            // dictionary stands before it.
            write(bytes);
            m_buffer += "\nendstream";
        } else {
            objects.writeValue(object, pageObjects.count(object.getObjGen()) ? m_pageTree : 0);
        }
        endObject();
    }
}

// Called once after the last part: only then are the object numbers of all the pages known that
// destinations and the page tree name.
void StreamedPDFDocument::finish()
{
    if (m_pages.empty())
        throw std::runtime_error("the document has no pages");
    for (const auto& [page, number] : m_destinations) {
        if (page >= m_pages.size())
            throw std::runtime_error("a link leads past the last page");
        beginObject(number);
        const double top = m_pageTops[page];
        m_buffer += '[' + std::to_string(m_pages[page]) + " 0 R /XYZ 0 ";
        // A whole height such as 540 is written as "540", another with up to three decimals, as
        // "540.25". The null after it keeps the reader's zoom.
        m_buffer += top == std::round(top) ? std::to_string(static_cast<long long>(top)) : QPDFObjectHandle::newReal(top, 3, true).unparse();
        m_buffer += " null]";
        endObject();
    }
    beginObject(m_pageTree);
    m_buffer += "<< /Type /Pages /Count " + std::to_string(m_pages.size()) + " /Kids [";
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        m_buffer += std::to_string(m_pages[i]) + " 0 R";
        m_buffer += (i + 1) % 10 == 0 ? '\n' : ' ';
        // Written out in pieces so that the list of a long document does not gather in memory. The
        // object's offset was taken by beginObject(), so this does not disturb it.
        if (m_buffer.size() > 65536) {
            write(m_buffer);
            m_buffer.clear();
        }
    }
    m_buffer += "] >>";
    endObject();

    // The trailer's startxref needs the position at which the table begins, so it is kept before
    // the table is written.
    const qint64 table = m_written;
    // One more than the objects written, for entry 0, the head of the free list.
    std::string xref = "xref\n0 " + std::to_string(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
    write(xref);
    char entry[32];
    for (const qint64 offset : m_offsets) {
        if (offset < 0)
            throw std::runtime_error("an object of the document was not written");
        // An entry must be exactly 20 bytes, as readers find object n by multiplying: offset 1234
        // gives "0000001234 00000 n" followed by a space and a newline.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        m_buffer += entry;
        if (m_buffer.size() > 65536) {
            write(m_buffer);
            m_buffer.clear();
        }
    }
    write(m_buffer);
    m_buffer.clear();
    // Covers every byte up to the end of the table, so equal output gets an equal identifier. The
    // trailer cannot be included, as it contains the result.
    const std::string identifier = m_hash.result().toHex().toStdString();
    write("trailer << /Size " + std::to_string(m_offsets.size() + 1) + " /Root " + std::to_string(m_catalog) + " 0 R /Info " + std::to_string(m_information) + " 0 R /ID [<" + identifier + "><" + identifier + ">] >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n");
}

} // namespace sm

#pragma once
// A PDF written to a device part by part, each part a document of its own
// that has had the link pass (PDFLinkRewriting.h): every object a part's
// pages use is written as it comes, under a number of the whole document,
// and the part is let go. The first part also gives the document's catalog
// and information (its author included). What the whole keeps is an offset
// per object and each page's object number and height; finish() writes
// the page tree, the destinations of links into other parts, the
// cross-reference table and the trailer, with an identifier that depends
// only on the bytes written.
//
// Objects the parts share with each other (fonts) are written once per
// part. Streams are written as the part holds them, compressed when they
// are not. A failed write throws (std::runtime_error, the device's reason).

#include <QCryptographicHash>
#include <QtGlobal>

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjGen.hh>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;
class QPDF;
class QPDFObjectHandle;

namespace sm {

class StreamedPDFDocument {
public:
    explicit StreamedPDFDocument(QIODevice& output);

    // Writes the part's pages after those written so far. Each object of
    // destinations stands for the destination at the top of a page of the
    // whole document (from 0), which may be in any part.
    void appendPart(QPDF& part, const std::map<QPDFObjGen, std::size_t>& destinations);
    // Writes what makes the parts one document.
    void finish();

    std::size_t pageCount() const { return m_pages.size(); }

private:
    int reserveNumber();
    int destinationNumber(std::size_t page);
    void write(std::string_view bytes);
    void beginObject(int number);
    void endObject();

    QIODevice& m_output;
    QCryptographicHash m_hash{QCryptographicHash::Md5};
    qint64 m_written = 0;
    // By object number less one; -1 until written.
    std::vector<qint64> m_offsets;
    int m_pageTree = 0;
    int m_catalog = 0;
    int m_information = 0;
    std::vector<int> m_pages;
    std::vector<double> m_pageTops;
    std::map<std::size_t, int> m_destinations;
    std::string m_buffer;
};

} // namespace sm

#pragma once
// The bytes of pictures that are there but cannot be drawn, for the tests of
// what a slide and an export say about them.

#include <QByteArray>

namespace sm::test {

// A JPEG's start with no picture after it.
inline QByteArray corruptJpegBytes() { return QByteArrayLiteral("\xff\xd8\xff\xe0 no picture follows"); }

// A well-formed PDF whose page tree is empty, as a writer that was given no
// pages leaves it.
inline QByteArray pagelessPdfBytes()
{
    QByteArray pdf = "%PDF-1.4\n";
    const qsizetype catalog = pdf.size();
    pdf += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    const qsizetype pages = pdf.size();
    pdf += "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n";
    const qsizetype table = pdf.size();
    pdf += "xref\n0 3\n0000000000 65535 f \n" + QByteArray::number(catalog).rightJustified(10, '0') + " 00000 n \n"
           + QByteArray::number(pages).rightJustified(10, '0') + " 00000 n \ntrailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

} // namespace sm::test

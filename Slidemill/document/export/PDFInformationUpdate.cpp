#include "document/export/PDFInformationUpdate.h"

#include <QCryptographicHash>
#include <QFile>

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <optional>
#include <stdexcept>

namespace sm {

namespace {

// What the end of the document says: where its cross-reference table
// starts and its trailer dictionary.
struct DocumentEnd {
    qint64 crossReferenceOffset = 0;
    QByteArray trailer;
};

// Enough for Qt's trailer and "startxref", however long the numbers.
constexpr qint64 EndLength = 1024;
// An information dictionary of a few names and dates.
constexpr qint64 LongestInformation = 64 * 1024;
// One cross-reference entry: ten digits, five digits, a type, two bytes of line end.
constexpr qint64 EntryLength = 20;
constexpr qint64 CopyChunk = 1024 * 1024;

std::optional<DocumentEnd> readDocumentEnd(QFile& file)
{
    const qint64 start = std::max<qint64>(0, file.size() - EndLength);
    if (!file.seek(start))
        return std::nullopt;
    const QByteArray end = file.read(EndLength);
    const qsizetype startxref = end.lastIndexOf("startxref");
    const qsizetype trailer = end.lastIndexOf("trailer", startxref);
    if (startxref < 0 || trailer < 0)
        return std::nullopt;
    bool ok = false;
    const QByteArray number = end.mid(startxref + 9).trimmed().split('\n').value(0).trimmed();
    const qint64 offset = number.toLongLong(&ok);
    if (!ok || offset <= 0 || offset >= file.size())
        return std::nullopt;
    return DocumentEnd{offset, end.mid(trailer + 7, startxref - trailer - 7).trimmed()};
}

// The bytes of object `number`, from its entry in the table at `table`
// ("xref", then one section from object 0, as Qt writes it).
std::optional<QByteArray> readObject(QFile& file, qint64 table, int number)
{
    if (!file.seek(table))
        return std::nullopt;
    const QByteArray keyword = file.readLine(16).trimmed();
    const QList<QByteArray> section = file.readLine(64).trimmed().split(' ');
    if (keyword != "xref" || section.size() != 2 || section[0] != "0" || number >= section[1].toInt())
        return std::nullopt;
    if (!file.seek(file.pos() + EntryLength * number))
        return std::nullopt;
    const QList<QByteArray> entry = file.read(EntryLength).trimmed().split(' ');
    bool ok = false;
    const qint64 offset = entry.value(0).toLongLong(&ok);
    if (!ok || entry.size() != 3 || entry[2] != "n" || !file.seek(offset))
        return std::nullopt;
    const QByteArray text = file.read(LongestInformation);
    const QByteArray header = QByteArray::number(number) + " 0 obj";
    const qsizetype end = text.indexOf("endobj");
    if (!text.startsWith(header) || end < 0)
        return std::nullopt;
    return text.mid(header.size(), end - header.size()).trimmed();
}

bool writeAll(QIODevice& output, const QByteArray& bytes)
{
    return output.write(bytes) == bytes.size();
}

} // namespace

bool appendPDFDocumentAuthor(const QString& inputPath, QIODevice& output, const QString& author, QString* error)
{
    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    const std::optional<DocumentEnd> end = readDocumentEnd(input);
    if (!end)
        return false;
    QByteArray information;
    QByteArray trailer;
    int informationNumber = 0;
    int informationGeneration = 0;
    try {
        // qpdf reads and writes the dictionaries; an empty document lends it
        // a place for the references they hold.
        QPDF context;
        context.emptyPDF();
        QPDFObjectHandle oldTrailer = QPDFObjectHandle::parse(&context, end->trailer.toStdString(), "trailer");
        QPDFObjectHandle info = oldTrailer.getKey("/Info");
        QPDFObjectHandle root = oldTrailer.getKey("/Root");
        QPDFObjectHandle size = oldTrailer.getKey("/Size");
        if (!info.isIndirect() || !root.isIndirect() || !size.isInteger() || oldTrailer.hasKey("/Prev") || oldTrailer.hasKey("/Encrypt"))
            return false;
        informationNumber = info.getObjectID();
        informationGeneration = info.getGeneration();
        const std::optional<QByteArray> oldInformation = readObject(input, end->crossReferenceOffset, informationNumber);
        if (!oldInformation)
            return false;
        QPDFObjectHandle dictionary = QPDFObjectHandle::parse(&context, oldInformation->toStdString(), "information");
        if (!dictionary.isDictionary())
            return false;
        dictionary.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(author.toStdString()));
        information = QByteArray::fromStdString(dictionary.unparse());

        // The identifier: a digest of the document as Qt wrote it, which
        // holds its creation date.
        QCryptographicHash digest(QCryptographicHash::Md5);
        if (!input.seek(0) || !digest.addData(&input))
            return false;
        const QByteArray id = '<' + digest.result().toHex() + '>';
        trailer = "<< /Size " + QByteArray::number(size.getIntValue()) + " /Root " + QByteArray::fromStdString(root.unparse())
                  + " /Info " + QByteArray::fromStdString(info.unparse()) + " /Prev " + QByteArray::number(end->crossReferenceOffset)
                  + " /ID [" + id + id + "] >>";
    } catch (const std::exception&) {
        return false;
    }

    // The document as it is, then the update. From here on every failure
    // is reported: the output holds part of the document.
    if (!input.seek(0)) {
        *error = input.errorString();
        return false;
    }
    qint64 written = 0;
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(CopyChunk);
        if (chunk.isEmpty()) {
            *error = input.errorString();
            return false;
        }
        if (!writeAll(output, chunk)) {
            *error = output.errorString();
            return false;
        }
        written += chunk.size();
    }
    const QByteArray object = QByteArray::number(informationNumber) + ' ' + QByteArray::number(informationGeneration);
    QByteArray update = "\n";
    const qint64 informationOffset = written + update.size();
    update += object + " obj\n" + information + "\nendobj\n";
    const qint64 tableOffset = written + update.size();
    update += "xref\n" + QByteArray::number(informationNumber) + " 1\n" + QByteArray::number(informationOffset).rightJustified(10, '0') + ' '
              + QByteArray::number(informationGeneration).rightJustified(5, '0') + " n \n";
    update += "trailer\n" + trailer + "\nstartxref\n" + QByteArray::number(tableOffset) + "\n%%EOF\n";
    if (!writeAll(output, update)) {
        *error = output.errorString();
        return false;
    }
    return true;
}

} // namespace sm

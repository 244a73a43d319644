/*
 * Loads a PDF into qpdf, edits its objects in memory and writes the result to a Qt device. The
 * rewritePDFLinks that takes a path drives this: readPDF parses the input, the overload on a QPDF
 * edits it, and DevicePipeline carries the output away. The edit applies recorded text, then sorts
 * each page's links into kept, redirected or dropped, then sets the author and replaces the
 * pictures. Failures travel as exceptions and are caught only in the overload that takes a path,
 * so whoever calls the other two directly has to catch them.
 */
#include "document/export/PDFLinkRewriting.h"

#include "document/export/PDFPictureReplacement.h"
#include "document/export/PDFRecordedText.h"

#include <QFile>
#include <QIODevice>
#include <QUrl>

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <stdexcept>

namespace sm {

namespace {

// Hands qpdf's output to a Qt device; a failed write stops the writer.
class DevicePipeline : public Pipeline {
public:
    explicit DevicePipeline(QIODevice& device)
        : Pipeline("Qt device", nullptr)
        , m_device(device)
    {
    }
    void write(unsigned char const* data, size_t length) override
    {
        // A short write counts as a failure too. The exception passes up through
        // QPDFWriter::write() and ends as the caller's error text.
        if (m_device.write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
            throw std::runtime_error(m_device.errorString().toStdString());
    }
    // Nothing is flushed or closed here: the device belongs to the caller, who completes it.
    void finish() override { }

private:
    QIODevice& m_device;
};

QString fromStd(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Nullopt means "not a link to a URI", which the caller keeps unchanged, rather than a link to
// drop.
std::optional<QString> uriOfLink(QPDFObjectHandle annotation)
{
    if (!annotation.isDictionary() || !annotation.getKey("/Subtype").isNameAndEquals("/Link"))
        return std::nullopt;
    QPDFObjectHandle action = annotation.getKey("/A");
    if (!action.isDictionary() || !action.getKey("/S").isNameAndEquals("/URI"))
        return std::nullopt;
    QPDFObjectHandle uri = action.getKey("/URI");
    if (!uri.isString())
        return std::nullopt;
    return fromStd(uri.getUTF8Value());
}

// A box is [left bottom right top], so [0 0 960 540] gives 540. A missing or malformed box gives
// 0, and an entry that is no number counts as 0.
double pageHeight(QPDFPageObjectHelper& page)
{
    QPDFObjectHandle box = page.getMediaBox();
    if (!box.isArray() || box.getArrayNItems() != 4)
        return 0.0;
    double bottom = 0.0;
    double top = 0.0;
    box.getArrayItem(1).getValueAsNumber(bottom);
    box.getArrayItem(3).getValueAsNumber(top);
    return top - bottom;
}

// The top left corner of the page, where a link to a slide leads.
QPDFObjectHandle destinationToTopOf(QPDFPageObjectHelper& page)
{
    QPDFObjectHandle destination = QPDFObjectHandle::newArray();
    destination.appendItem(page.getObjectHandle());
    destination.appendItem(QPDFObjectHandle::newName("/XYZ"));
    destination.appendItem(QPDFObjectHandle::newInteger(0));
    const double top = pageHeight(page);
    // A whole height such as 540 is written as an integer, 540.5 as a real with at most three
    // decimals.
    destination.appendItem(top == std::round(top) ? QPDFObjectHandle::newInteger(static_cast<long long>(top))
                                                  : QPDFObjectHandle::newReal(top, 3, true));
    // A null zoom leaves the reader's magnification as it is.
    destination.appendItem(QPDFObjectHandle::newNull());
    return destination;
}

} // namespace

// Decided by the scheme alone, in any letter case. A target without one, such as "notes.html", has
// an empty scheme and is refused, as is "file:".
bool isShareableLink(const QString& target)
{
    const QString scheme = QUrl(target).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

QString documentAuthorName()
{
    if (const passwd* account = ::getpwuid(::getuid())) {
        // The field may hold more after commas: "Full Name,Room 4" gives "Full Name". An empty
        // name falls back to the login name, and USER is asked only when the user has no account
        // entry.
        const QString fullName = QString::fromLocal8Bit(account->pw_gecos ? account->pw_gecos : "").section(QLatin1Char(','), 0, 0).trimmed();
        if (!fullName.isEmpty())
            return fullName;
        return QString::fromLocal8Bit(account->pw_name ? account->pw_name : "");
    }
    return qEnvironmentVariable("USER");
}

// The caller must keep the returned file for as long as pdf is in use, since qpdf does not copy
// the mapped bytes.
std::unique_ptr<QFile> readPDF(const QString& inputPath, QPDF& pdf)
{
    // Read from the file mapped into memory: qpdf reads a file object by
    // object, with a seek for each, which costs more than the pass.
    auto input = std::make_unique<QFile>(inputPath);
    pdf.setSuppressWarnings(true);
    // An empty file, or one that cannot be opened or mapped, leaves this null. qpdf then opens the
    // path itself and throws if it can't read it.
    const uchar* bytes = input->open(QIODevice::ReadOnly) && input->size() > 0 ? input->map(0, input->size()) : nullptr;
    const std::string name = inputPath.toLocal8Bit().toStdString();
    if (bytes)
        pdf.processMemoryFile(name.c_str(), reinterpret_cast<const char*>(bytes), std::size_t(input->size()));
    else
        pdf.processFile(name.c_str());
    return input;
}

// Page numbers from pageForAnchor count through the whole document, while pdf may hold only the
// pages from firstPage on. The returned encodings are held by the overload below until the writer
// is done.
std::vector<std::shared_ptr<const PdfEncodedImage>> rewritePDFLinks(QPDF& pdf, const PDFLinkRewriting& rewriting, QStringList* warnings)
{
    if (rewriting.text)
        applyRecordedText(pdf, *rewriting.text, rewriting.firstPage);
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    for (QPDFPageObjectHelper& page : pages) {
        QPDFObjectHandle pageObject = page.getObjectHandle();
        QPDFObjectHandle annotations = pageObject.getKey("/Annots");
        if (!annotations.isArray())
            continue;
        QPDFObjectHandle kept = QPDFObjectHandle::newArray();
        for (QPDFObjectHandle annotation : annotations.getArrayAsVector()) {
            const std::optional<QString> uri = uriOfLink(annotation);
            if (!uri) {
                kept.appendItem(annotation);
            } else if (uri->startsWith(QLatin1Char('#'))) {
                // Anchors are compared decoded: "#my%20slide" asks for "my slide".
                const QString anchor = QUrl::fromPercentEncoding(uri->mid(1).toUtf8());
                const std::optional<std::size_t> target = rewriting.pageForAnchor ? rewriting.pageForAnchor(anchor) : std::nullopt;
                // With firstPage 1000 and 1000 pages here, target 1500 is inside, at index 500.
                // Target 999 must fail the first comparison, because the unsigned subtraction
                // would wrap.
                const bool inside = target && *target >= rewriting.firstPage && *target - rewriting.firstPage < pages.size();
                if (!target || (!inside && !rewriting.destinationOutside)) {
                    warnings->append(QStringLiteral("the link to #%1 was left out: no slide has that anchor").arg(anchor));
                    continue;
                }
                // The handle refers to the document's own object, so this changes the annotation
                // in place. The action has to go, as a link may not have both /A and /Dest.
                annotation.removeKey("/A");
                annotation.replaceKey("/Dest", inside ? destinationToTopOf(pages[*target - rewriting.firstPage])
                                                      : rewriting.destinationOutside(*target));
                kept.appendItem(annotation);
            } else if (isShareableLink(*uri)) {
                kept.appendItem(annotation);
            } else {
                warnings->append(QStringLiteral("the link to %1 was left out: only web and mail links are kept").arg(*uri));
            }
        }
        if (kept.getArrayNItems() == 0)
            pageObject.removeKey("/Annots");
        else
            pageObject.replaceKey("/Annots", kept);
    }

    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    // Replaces an author already there; the dictionary's other entries stay.
    info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(rewriting.author.toStdString()));
    // Last: the pictures' encodings had the whole pass to be made.
    return rewriting.pictures ? replacePictureStandIns(pdf, *rewriting.pictures) : std::vector<std::shared_ptr<const PdfEncodedImage>>();
}

// On false, output may already hold part of a document and warnings may have been added, so the
// caller should discard both.
bool rewritePDFLinks(const QString& inputPath, QIODevice& output, const PDFLinkRewriting& rewriting, QStringList* warnings,
                     QString* error)
{
    try {
        // The mapping outlives the document, which reads from it to the end.
        std::unique_ptr<QFile> input;
        QPDF pdf;
        input = readPDF(inputPath, pdf);
        const auto pictures = rewritePDFLinks(pdf, rewriting, warnings);
        DevicePipeline pipeline(output);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&pipeline);
        // Derives the identifier from the content written, so equal output gets an equal one. It
        // must be set before write().
        writer.setDeterministicID(true);
        writer.write();
    } catch (const std::exception& failure) {
        *error = QString::fromLocal8Bit(failure.what());
        return false;
    }
    return true;
}

} // namespace sm

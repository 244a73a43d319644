#include "document/export/PDFPictureReplacement.h"

#include "platform/Log.h"
#include "rendering/media/PdfPictureStandIns.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace sm {

namespace {

// The type is tested first, so a missing key, which qpdf gives as null, is simply no match.
bool hasIntegerValue(QPDFObjectHandle object, long long value) { return object.isInteger() && object.getIntValue() == value; }

// The bytes as they stand, read where they are when the document is
// written: the caller keeps them until then.
std::shared_ptr<Buffer> bufferOver(const QByteArray& bytes)
{
    // Buffer asks for a non-const pointer, hence the cast; made this way it neither copies the
    // bytes nor frees them.
    return std::make_shared<Buffer>(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData())), std::size_t(bytes.size()));
}

QByteArray bytesOf(const std::shared_ptr<Buffer>& buffer)
{
    // A deep copy, so the encoding outlives the QPDF it was taken from.
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// Compressed data that is written as it stands.
void setCompressedSamples(QPDFObjectHandle stream, const QByteArray& samples)
{
    stream.replaceStreamData(bufferOver(samples), QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
    // Otherwise qpdf could inflate and compress the samples again as it writes.
    stream.setFilterOnWrite(false);
}

// The image Qt's writer makes of the picture, taken from a page of its
// own: what the document would have held without a stand-in.
PdfEncodedImage embeddedByTheWriter(const QImage& picture)
{
    QByteArray written;
    {
        // The block's end destroys the painter and then the writer, which completes the PDF; only
        // after it can the bytes be parsed.
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // At 72 dpi a device unit is one point, so a 640 x 480 picture fills a 640 x 480 point
        // page pixel for pixel.
        writer.setResolution(72);
        // ExactMatch keeps the page from snapping to a standard paper size that is nearly the
        // same.
        writer.setPageSize(QPageSize(QSizeF(picture.size()), QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        // Without this hint Qt may embed the picture as JPEG, which the filter test below turns
        // down.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.drawImage(QRectF(QPointF(), QSizeF(picture.size())), picture);
    }
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    // The document reads from these bytes without copying them; written is declared earlier and so
    // outlives it.
    pdf.processMemoryFile("picture", written.constData(), std::size_t(written.size()));
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        for (auto [name, image] : page.getImages()) {
            QPDFObjectHandle dictionary = image.getDict();
            // The samples are passed on still compressed and labelled /FlateDecode, so another
            // filter cannot be taken; leaving the loop leads to the throw below.
            if (!dictionary.getKey("/Filter").isNameAndEquals("/FlateDecode"))
                break;
            PdfEncodedImage encoded;
            encoded.width = int(dictionary.getKey("/Width").getIntValue());
            encoded.height = int(dictionary.getKey("/Height").getIntValue());
            encoded.samples = bytesOf(image.getRawStreamData());
            QPDFObjectHandle softMask = dictionary.getKey("/SMask");
            QPDFObjectHandle stencil = dictionary.getKey("/Mask");
            // Tested for a stream because /Mask can also be an array of colour key ranges, which
            // holds no samples.
            if (softMask.isStream()) {
                encoded.mask = PdfEncodedImage::Mask::Soft;
                encoded.maskSamples = bytesOf(softMask.getRawStreamData());
            } else if (stencil.isStream()) {
                encoded.mask = PdfEncodedImage::Mask::Stencil;
                encoded.maskSamples = bytesOf(stencil.getRawStreamData());
            }
            return encoded;
        }
    }
    throw std::runtime_error("the PDF writer embedded the picture in a form the pass does not take");
}

void putInPlace(QPDF& pdf, QPDFObjectHandle image, const PdfEncodedImage& encoded)
{
    QPDFObjectHandle dictionary = image.getDict();
    dictionary.replaceKey("/Width", QPDFObjectHandle::newInteger(encoded.width));
    dictionary.replaceKey("/Height", QPDFObjectHandle::newInteger(encoded.height));
    setCompressedSamples(image, encoded.samples);
    if (encoded.mask == PdfEncodedImage::Mask::None)
        return;
    QPDFObjectHandle mask = pdf.newStream();
    setCompressedSamples(mask, encoded.maskSamples);
    QPDFObjectHandle maskDictionary = mask.getDict();
    maskDictionary.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    maskDictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    maskDictionary.replaceKey("/Width", QPDFObjectHandle::newInteger(encoded.width));
    maskDictionary.replaceKey("/Height", QPDFObjectHandle::newInteger(encoded.height));
    if (encoded.mask == PdfEncodedImage::Mask::Soft) {
        maskDictionary.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
        maskDictionary.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceGray"));
        dictionary.replaceKey("/SMask", mask);
    } else {
        maskDictionary.replaceKey("/ImageMask", QPDFObjectHandle::newBool(true));
        // By default a 1 in a stencil hides the image at that pixel; [1 0] turns this round, so 1
        // shows it and 0 hides it.
        maskDictionary.replaceKey("/Decode", QPDFObjectHandle::parse("[1 0]"));
        dictionary.replaceKey("/Mask", mask);
    }
}

// Whether the image may be a stand-in: as large, with no mask.
bool mayBeStandIn(QPDFObjectHandle image)
{
    // Cheap tests on the dictionary alone, which spare most images the decoding; a match is
    // settled by the samples.
    QPDFObjectHandle dictionary = image.getDict();
    return hasIntegerValue(dictionary.getKey("/Width"), PdfPictureStandIns::standInSize.width())
           && hasIntegerValue(dictionary.getKey("/Height"), PdfPictureStandIns::standInSize.height())
           && dictionary.getKey("/ColorSpace").isNameAndEquals("/DeviceRGB") && !dictionary.hasKey("/SMask") && !dictionary.hasKey("/Mask");
}

} // namespace

std::vector<std::shared_ptr<const PdfEncodedImage>> replacePictureStandIns(QPDF& pdf, PdfPictureStandIns& standIns)
{
    std::vector<std::shared_ptr<const PdfEncodedImage>> used;
    if (standIns.pictureCount() == 0)
        return used;
    // The writer lists each page's images in its resources; a picture
    // shown on many pages is one image.
    std::set<QPDFObjGen> looked;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        // true also looks inside form XObjects, not just at the page's own resources.
        page.forEachImage(true, [&](QPDFObjectHandle& image, QPDFObjectHandle&, const std::string&) {
            // The id is noted before anything else, so an image shared by ten pages is examined
            // and replaced once.
            if (!looked.insert(image.getObjGen()).second || !mayBeStandIn(image))
                return;
            // Decoded, because the lookup goes by the plain samples and not by how they were
            // compressed.
            const std::shared_ptr<Buffer> samples = image.getStreamData(qpdf_dl_generalized);
            const std::optional<std::size_t> picture
                = standIns.pictureOfStandIn(std::string_view(reinterpret_cast<const char*>(samples->getBuffer()), samples->getSize()));
            if (!picture)
                return;
            std::shared_ptr<const PdfEncodedImage> encoded = standIns.encodingOf(*picture);
            if (!encoded) {
                logWarning(QStringLiteral("PDF pictures: picture %1 is embedded by the writer after all (%2)")
                               .arg(*picture + 1)
                               .arg(standIns.failureOf(*picture)));
                encoded = std::make_shared<const PdfEncodedImage>(embeddedByTheWriter(standIns.pictureAt(*picture)));
                // Once: its other stand-ins, in this document or another
                // part, take this one.
                standIns.setEncoding(*picture, encoded);
            }
            putInPlace(pdf, image, *encoded);
            used.push_back(std::move(encoded));
        });
    }
    return used;
}

} // namespace sm

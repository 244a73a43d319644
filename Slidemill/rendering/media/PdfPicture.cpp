/*
 * Draws the first page of a PDF into a QImage through QPdfDocument. renderFirstPage loads from the
 * open device, checks the load, the page count and the page size in that order, and only then
 * renders. The first check that fails writes its reason and ends the call.
 */
#include "rendering/media/PdfPicture.h"

#include <QPdfDocument>

namespace sm::PdfPicture {

namespace {
QString describe(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::None:
        return {};
    case QPdfDocument::Error::FileNotFound:
        return QStringLiteral("no such file");
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("not a PDF that can be read");
    case QPdfDocument::Error::IncorrectPassword:
        return QStringLiteral("the PDF is locked with a password");
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("the PDF is locked in a way that cannot be opened");
    case QPdfDocument::Error::DataNotYetAvailable:
    case QPdfDocument::Error::Unknown:
        break;
    }
    // Reached by the codes that break out of the switch and by values it does not list.
    return QStringLiteral("the PDF cannot be read");
}
} // namespace

// peek leaves the read position alone, so the device can go on to renderFirstPage. A header that
// starts beyond the first 1024 bytes is not found.
bool isPdf(QIODevice& file) { return file.peek(1024).contains("%PDF-"); }

std::optional<Page> renderFirstPage(QIODevice& file, const std::function<QSize(QSizeF pointSize)>& pixelSizeFor, QString* error)
{
    // Reads from the device while it works, so file must stay open until the call returns; error
    // must point to a string.
    QPdfDocument document;
    document.load(&file);
    if (document.status() != QPdfDocument::Status::Ready && document.error() != QPdfDocument::Error::None) {
        *error = describe(document.error());
        return std::nullopt;
    }
    if (document.pageCount() < 1) {
        *error = QStringLiteral("the PDF has no pages");
        return std::nullopt;
    }
    const QSizeF points = document.pagePointSize(0);
    // The callback never sees an empty size, so it may divide by either side.
    const QSize pixels = points.isEmpty() ? QSize() : pixelSizeFor(points);
    if (pixels.isEmpty()) {
        *error = QStringLiteral("its first page has no size");
        return std::nullopt;
    }
    QImage image = document.render(0, pixels);
    if (image.isNull()) {
        *error = QStringLiteral("its first page cannot be drawn");
        return std::nullopt;
    }
    return Page{std::move(image), points};
}

} // namespace sm::PdfPicture

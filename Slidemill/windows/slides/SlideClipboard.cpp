/*
 * Builds the clipboard data for one slide, from its source text and its PDF. The PDF also feeds
 * the PNG, so without a PDF there is no picture either. Each missing format is left out and the
 * text is still offered.
 */
#include "windows/slides/SlideClipboard.h"

#include "document/Document.h"
#include "document/Presentation.h"
#include "platform/Log.h"

#include <QBuffer>
#include <QPdfDocument>

namespace sm::SlideClipboard {

namespace {

QByteArray pngOfFirstPage(const QByteArray& pdf, double scale)
{
    // Declared before the document, so the buffer is destroyed after it and outlives its reading.
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1) {
        logError(QStringLiteral("Could not read the slide's PDF to copy its picture"));
        return {};
    }
    // Points times scale gives pixels: a page of 960 by 540 points at 2.0 becomes 1920 by 1080.
    const QSize size = (document.pagePointSize(0) * scale).toSize();
    const QImage image = document.render(0, size);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return png;
}

} // namespace

std::unique_ptr<QMimeData> mimeDataForSlideAtIndex(const Document& document, const Presentation& presentation, std::size_t index)
{
    const SlidePtr slide = presentation.slideAtIndex(index);
    // Only a missing slide gives null; a failed PDF or PNG does not.
    if (!slide)
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setText(document.sourceTextForRange(slide->range().location, slide->range().length));
    const QByteArray pdf = presentation.pdfForSlideAtIndex(index);
    if (!pdf.isEmpty()) {
        data->setData(pdfMimeType, pdf);
        const QByteArray png = pngOfFirstPage(pdf, 2.0);
        if (!png.isEmpty())
            data->setData(pngMimeType, png);
    }
    return data;
}

} // namespace sm::SlideClipboard

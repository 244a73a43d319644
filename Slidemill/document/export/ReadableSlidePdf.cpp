/*
 * Draws the prepared slide into a PDF in memory while a PdfTextRecord listens, then lets qpdf
 * apply that record to the bytes and write them anew. The first step has to be complete before the
 * second, which parses what it wrote.
 */
#include "document/export/ReadableSlidePdf.h"

#include "document/export/PDFRecordedText.h"
#include "platform/Log.h"
#include "rendering/items/OffScreenSlideRenderer.h"
#include "rendering/text/PdfTextRecord.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <stdexcept>

namespace sm {

QByteArray readableSlidePdf(OffScreenSlideRenderer& renderer)
{
    if (!renderer.isPrepared())
        return {};
    QByteArray written;
    PdfTextRecord record;
    {
        // This scope ends the writer and the buffer before the bytes in written are read.
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        renderer.setUpPdfWriter(writer);
        record.attach(&writer);
        record.beginPage();
        QPainter painter(&writer);
        renderer.drawPdfPage(painter);
        painter.end();
        record.detach();
    }
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // qpdf reads from this memory without copying it, so written must stay unchanged while pdf
        // lives.
        pdf.processMemoryFile("slide", written.constData(), std::size_t(written.size()));
        applyRecordedText(pdf, record);
        QPDFWriter output(pdf);
        output.setOutputMemory();
        // The file's /ID then follows from its contents, not from the time.
        output.setDeterministicID(true);
        output.write();
        const std::shared_ptr<Buffer> result = output.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(result->getBuffer()), qsizetype(result->getSize()));
    } catch (const std::exception& failure) {
        logError(QStringLiteral("PDF text: the slide's page keeps Qt's text (%1)").arg(QString::fromLocal8Bit(failure.what())));
        return written;
    }
}

} // namespace sm

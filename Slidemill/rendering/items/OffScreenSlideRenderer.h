#pragma once
// A slide view of fixed size that is never shown: it is prepared for one
// slide and build step at a time, laid out at once, and then drawn into a
// bitmap or onto a PDF page. Thumbnails use it in thumbnail mode at the
// thumbnail size; the slide PDFs of the clipboard and export use it in
// export mode at the reference size. Main thread only.

#include "rendering/items/SlideView.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

#include <optional>

class QPdfWriter;

namespace sm {

class OffScreenSlideRenderer {
public:
    OffScreenSlideRenderer(QSizeF size, bool thumbnail);

    QSizeF size() const { return m_size; }
    SlideView& slideView() { return m_slideView; }
    const SlideView& slideView() const { return m_slideView; }

    // Replaces the previous slide with this one at the build step (none: the
    // finished slide) and lays it out. Answers false, leaving the view
    // empty, for a null slide, a slide the theme has no stylesheet for (one
    // outside the prepared deck) or a size that is zero or not finite:
    // such a slide is never drawn.
    bool prepare(const SlidePtr& slide, const SlidePresentation& presentation, std::optional<std::uint64_t> buildStep);
    bool isPrepared() const { return m_prepared; }

    // The prepared slide as a premultiplied ARGB bitmap of the size times
    // the pixel ratio, whole pixels rounded up, with that ratio set; a null
    // image when nothing is prepared or the ratio is not positive and finite.
    QImage image(double devicePixelRatio);
    // The prepared slide drawn straight at that pixel size (not drawn large
    // and scaled down) over transparency, as the regression export and the
    // theme picker's sample pictures are made; a transparent image of that
    // size when nothing is prepared.
    QImage imageOfPixelSize(QSize pixels);

    // Sets the writer up for this renderer's pages: 72 dpi, the page the
    // size in points, no margins. Call before painting on the writer.
    void setUpPdfWriter(QPdfWriter& writer) const;
    // Draws the prepared slide on the page the painter is on (a painter on a
    // writer set up as above), images kept lossless, links as annotations.
    // Draws nothing when nothing is prepared.
    void drawPdfPage(QPainter& painter);
    // A one-page PDF of the prepared slide; empty when nothing is prepared.
    QByteArray pdfData();

private:
    QSizeF m_size;
    SlideView m_slideView;
    bool m_prepared = false;
};

} // namespace sm

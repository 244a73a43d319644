#pragma once
// What the text drawn on PDF pages says, glyph run by glyph run, for the
// pass over the written document that makes its text readable.
//
// Qt's PDF writer tells readers which characters a glyph stands for by
// looking the glyph up in its font's character map. That loses every glyph
// the shaper put in place of the characters (ligatures such as "fi" and
// "ffi", contextual forms, emoji sequences), glyphs that several characters
// share, and every character beyond the first 65,536. So while a record is
// attached to a PDF writer, the slide text drawing adds each glyph run it
// hands the writer, with the characters each glyph stands for, and each link
// it draws, with its rectangle on the page; the pass then writes the fonts'
// character maps and the link annotations from the record.
//
// Each glyph run drawn becomes one text object of the page, in drawing
// order, so the pass pairs the page's text objects with the record's runs.

#include "rendering/PaintDeviceAttachment.h"

#include <QRectF>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <cstdint>
#include <map>
#include <vector>

class QPaintDevice;

namespace sm {

class PdfTextRecord {
public:
    // A run as the drawing hands it over.
    struct GlyphRun {
        // The size the font is drawn at on the page, in the writer's units.
        double pixelSize = 0.0;
        // What each glyph stands for, in the order the glyphs are drawn;
        // empty for a glyph whose characters an earlier glyph of the run
        // already gives.
        std::vector<QString> glyphText;
        // The run's characters in reading order, when its glyphs alone do
        // not give them (a glyph stands for nothing, or the glyphs are not
        // in reading order).
        QString actualText;
    };
    struct Link {
        // On the page, in points from its top left corner.
        QRectF rect;
        QUrl url;
    };
    // A page's runs, kept as one text and the places in it: a page of a
    // huge table draws millions of runs of a glyph or two, which as objects
    // of their own would cost more than the page's contents.
    class Page {
    public:
        void addGlyphRun(const GlyphRun& run);
        std::size_t runCount() const { return m_runs.size(); }
        double pixelSize(std::size_t run) const { return m_sizes[m_runs[run].size]; }
        std::size_t glyphCount(std::size_t run) const;
        QStringView glyphText(std::size_t run, std::size_t glyph) const;
        QStringView actualText(std::size_t run) const;

        std::vector<Link> links;

    private:
        // Places in the texts, which a page's keep well within 32 bits. A
        // run's glyphs' texts follow the run before's in m_text; few runs
        // state their characters, so those are kept apart, by run.
        struct Run {
            std::uint32_t firstGlyph = 0;
            // In m_sizes: a page draws its text at a few sizes.
            std::uint32_t size = 0;
        };
        struct ActualText {
            std::uint32_t run = 0;
            std::uint32_t start = 0;
            std::uint32_t length = 0;
        };
        std::vector<Run> m_runs;
        std::vector<double> m_sizes;
        std::map<double, std::uint32_t> m_sizeIndex;
        // Where each glyph's text ends in m_text; it begins where the one
        // before it ends.
        std::vector<std::uint32_t> m_glyphTextEnds;
        QString m_text;
        std::vector<ActualText> m_actualTexts;
        QString m_actualText;
    };

    PdfTextRecord() = default;
    PdfTextRecord(const PdfTextRecord&) = delete;
    PdfTextRecord& operator=(const PdfTextRecord&) = delete;
    ~PdfTextRecord();

    // Keeps the record of what is drawn on the device from now on, until
    // detached or destroyed. One record per device.
    void attach(QPaintDevice* device);
    void detach();
    // The record kept for the device; null when none is.
    static PdfTextRecord* recordForDevice(const QPaintDevice* device);

    // Starts the next page; call before drawing on it.
    void beginPage();
    void addGlyphRun(const GlyphRun& run);
    void addLink(Link link);

    const std::vector<Page>& pages() const { return m_pages; }

private:
    Page& currentPage();

    std::vector<Page> m_pages;
    PaintDeviceAttachment<PdfTextRecord> m_attachment{this};
};

} // namespace sm

#include "rendering/text/SlideTextDrawing.h"

#include "foundation/Services.h"
#include "rendering/items/PaintableArea.h"
#include "rendering/text/ColorGlyphPictures.h"
#include "rendering/text/GlyphRunText.h"
#include "rendering/text/ImageTextAttachment.h"
#include "rendering/text/PdfTextRecord.h"
#include "rendering/text/SlideTextLayout.h"
#include "rendering/text/TypesettingFonts.h"
#include "themes/TextAttachments.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace sm {

namespace {

constexpr double S = TypesettingFonts::Scale;

// The smallest rectangle with whole-numbered edges that holds the rectangle.
QRectF integral(const QRectF& r)
{
    const double left = std::floor(r.left());
    const double top = std::floor(r.top());
    return QRectF(left, top, std::ceil(r.right()) - left, std::ceil(r.bottom()) - top);
}

double pointSize(const TextAttributes& a) { return a.font ? a.font->pointSize : FontDescriptor::systemFont(12.0).pointSize; }

QColor foreground(const TextAttributes& a) { return a.foregroundColor.value_or(QColor(Qt::black)); }

void drawGlyphs(QPainter& painter, const QList<QGlyphRun>& runs, QPointF offset, const QColor& color)
{
    painter.setPen(color);
    for (const QGlyphRun& run : runs)
        painter.drawGlyphRun(offset * S, run);
}

// The glyphs on a PDF page, each run added to the page's text record (when
// one is kept) with the characters its glyphs stand for, which move there,
// and colour glyphs drawn as pictures over their (outline-less) text.
void drawPdfGlyphs(QPainter& painter, std::vector<GlyphRunText>& runs, QPointF offset, const QColor& color, PdfTextRecord* record)
{
    for (GlyphRunText& entry : runs) {
        if (entry.run.glyphIndexes().isEmpty())
            continue;
        const bool colorGlyphs = isColorFont(entry.run.rawFont());
        // Colour glyphs' text is drawn invisibly with boxes of their extent
        // (their pictures follow).
        painter.setPen(colorGlyphs ? QColor(Qt::transparent) : color);
        painter.drawGlyphRun(offset * S, colorGlyphs ? outlineTwinRun(entry.run) : entry.run);
        if (record)
            record->addGlyphRun({entry.run.rawFont().pixelSize(), std::move(entry.glyphText), std::move(entry.actualText)});
        if (colorGlyphs)
            drawColorGlyphPictures(painter, offset * S, entry.run);
    }
}

// The range's link, for the pass that turns the page's recorded links into
// link annotations: the range's box on the page. The painter is at
// container points.
void recordLink(QPainter& painter, PdfTextRecord& record, const SlideTextLayout& layout, const SlideTextLayout::Line& line,
                TextRange range, const TextAttributes& a)
{
    const double x0 = layout.xForCharacter(line, range.location);
    const double x1 = layout.xForCharacter(line, range.end());
    const TypesettingFonts::Entry& e = Services::current().typesettingFonts().entry(a.font);
    const double baseline = line.baseline - a.baselineOffset.value_or(0.0);
    const QRectF box(std::min(x0, x1), baseline - e.ascent, std::abs(x1 - x0), e.ascent + e.descent);
    record.addLink({painter.deviceTransform().mapRect(box), *a.link});
}

// The glyphs' outlines filled: the look of the glyphs without their text,
// for shadows on a PDF page, where drawn glyphs would repeat the words.
void fillGlyphOutlines(QPainter& painter, const QList<QGlyphRun>& runs, QPointF offset, const QColor& color)
{
    QPainterPath outlines;
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            outlines.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i] + offset * S));
    }
    painter.fillPath(outlines, color);
}

// The range's text as anchored text, so that the PDF writer links it. The
// painter is at device scale, as for glyph runs.
void drawAnchoredText(QPainter& painter, const SlideTextLayout& layout, const SlideTextLayout::Line& line, TextRange range,
                      const TextAttributes& a)
{
    const TypesettingFonts::Entry& e = Services::current().typesettingFonts().entry(a.font);
    QTextLayout anchored(layout.text().string().mid(range.location, range.length), e.font, TypesettingFonts::device());
    QTextCharFormat format;
    format.setFont(e.font, QTextCharFormat::FontPropertiesAll);
    if (a.kern && *a.kern != 0.0) {
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(TypesettingFonts::letterSpacingForPoints(*a.kern));
    }
    format.setForeground(foreground(a));
    format.setAnchor(true);
    format.setAnchorHref(a.link->toString(QUrl::FullyEncoded));
    anchored.setFormats({{0, int(range.length), format}});
    anchored.beginLayout();
    QTextLine qtLine = anchored.createLine();
    anchored.endLayout();
    if (!qtLine.isValid())
        return;
    const double x = layout.xForCharacter(line, range.location);
    const double baseline = line.baseline - a.baselineOffset.value_or(0.0);
    anchored.draw(&painter, QPointF(x * S, baseline * S - qtLine.ascent()));
}

void addBar(std::vector<TextBar>& bars, const SlideTextLayout& layout, const SlideTextLayout::Line& line, TextRange range, double y,
            double height, const QColor& color)
{
    const double x0 = layout.xForCharacter(line, range.location);
    const double x1 = layout.xForCharacter(line, range.end());
    bars.push_back({integral(QRectF(std::min(x0, x1), y, std::abs(x1 - x0), height)), color});
}

// The underline sits `underlineOffset` below the baseline; the strikethrough
// is centred half an x-height above it. Widths and offsets default to a
// tenth and a twentieth of the point size, rounded.
void addDecorations(std::vector<TextBar>& bars, const SlideTextLayout& layout, const SlideTextLayout::Line& line, TextRange range,
                    const TextAttributes& a)
{
    const double shift = a.baselineOffset.value_or(0.0);
    const double size = pointSize(a);
    if (a.underlineStyle && *a.underlineStyle != 0) {
        const float width = float(a.underlineWidth.value_or(std::round(size * 0.1)));
        const float offset = float(a.underlineOffset.value_or(std::round(size * 0.05)));
        addBar(bars, layout, line, range, std::round(line.baseline - shift + offset), width, foreground(a));
    }
    if (a.strikethroughStyle && *a.strikethroughStyle != 0) {
        const float width = float(a.strikethroughWidth.value_or(std::round(size * 0.1)));
        const double xHeight = Services::current().typesettingFonts().entry(a.font).xHeight;
        addBar(bars, layout, line, range, std::round(line.baseline - shift - 0.5 * xHeight - 0.5 * width), width,
               a.strikethroughColor.value_or(foreground(a)));
    }
}

void drawAttachment(QPainter& painter, const TextAttachment& attachment, const QRectF& cell)
{
    if (cell.isEmpty())
        return;
    if (const auto* rule = dynamic_cast<const HorizontalRuleAttachment*>(&attachment)) {
        painter.fillRect(cell, rule->color());
        return;
    }
    if (const auto* formula = dynamic_cast<const ImageTextAttachment*>(&attachment)) {
        formula->draw(painter, cell);
        return;
    }
    const auto* picture = dynamic_cast<const ImageAttachment*>(&attachment);
    if (!picture || picture->image().isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Pictures in a PDF stay as they are instead of being re-encoded as JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(cell, picture->image());
    painter.restore();
}

// Whether anything of the line can land in the area: its glyphs, raised
// runs, shadows and attachments stay within a margin of its fragment.
bool mayReach(const SlideTextLayout::Line& line, const std::optional<QRectF>& area)
{
    constexpr double OverhangMargin = 100.0;
    if (!area)
        return true;
    if (area->isEmpty())
        return false;
    const double margin = std::max(OverhangMargin, line.fragment.height());
    return line.fragment.bottom() + margin >= area->top() && line.fragment.top() - margin <= area->bottom();
}

// The painter's settings that drawing a text changes, set back as they
// were when it is done; a setting that is as it was stays untouched.
class TextDrawingPainterState {
public:
    explicit TextDrawingPainterState(QPainter& painter)
        : m_painter(painter)
        , m_transform(painter.transform())
        , m_pen(painter.pen())
        , m_brush(painter.brush())
        , m_font(painter.font())
        , m_hints(painter.renderHints())
    {
    }
    TextDrawingPainterState(const TextDrawingPainterState&) = delete;
    TextDrawingPainterState& operator=(const TextDrawingPainterState&) = delete;
    ~TextDrawingPainterState()
    {
        if (m_painter.transform() != m_transform)
            m_painter.setTransform(m_transform);
        m_painter.setPen(m_pen);
        m_painter.setBrush(m_brush);
        if (m_painter.font() != m_font)
            m_painter.setFont(m_font);
        if (m_painter.renderHints() != m_hints) {
            m_painter.setRenderHints(m_painter.renderHints() & ~m_hints, false);
            m_painter.setRenderHints(m_hints, true);
        }
    }

private:
    QPainter& m_painter;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    QPainter::RenderHints m_hints;
};

} // namespace

void drawSlideText(QPainter& painter, const SlideTextLayout& layout)
{
    const AttributedString& text = layout.text();
    const bool pdf = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf;
    PdfTextRecord* record = pdf ? PdfTextRecord::recordForDevice(painter.device()) : nullptr;
    // A text may run far past the slide's edge (a list of thousands of
    // items): the lines that cannot show are not drawn, so that a PDF page
    // holds no glyphs beyond it.
    const std::optional<QRectF> area = paintableArea(painter);
    // What the text changes of the painter is set back when it is drawn,
    // and glyphs are positioned at device scale by scaling the painter and
    // setting it back for each run, instead of saving and restoring states:
    // a PDF page writes every saved and restored state out, a table of many
    // cells one for each. Each drawing below sets the pen it draws with.
    const TextDrawingPainterState callers(painter);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform textTransform = painter.transform();
    QTransform glyphTransform = textTransform;
    glyphTransform.scale(1.0 / S, 1.0 / S);
    for (const SlideTextLayout::Line& line : layout.lines()) {
        if (!mayReach(line, area))
            continue;
        text.enumerateRuns(line.range, [&](const TextAttributes& a, TextRange range, bool&) {
            if (a.isHidden())
                return;
            if (a.attachment) {
                for (qsizetype i = range.location; i < range.end(); ++i)
                    drawAttachment(painter, *a.attachment, layout.attachmentCell(line, i));
                return;
            }
            const QPointF raise(0.0, -a.baselineOffset.value_or(0.0));
            if (pdf && record && a.link)
                recordLink(painter, *record, layout, line, range, a);
            painter.setTransform(glyphTransform);
            std::vector<GlyphRunText> pdfRuns;
            QList<QGlyphRun> runs;
            if (record) {
                pdfRuns = glyphRunsWithText(layout, line, range);
                // The runs alone serve the shadow only.
                if (a.shadow)
                    for (const GlyphRunText& entry : pdfRuns)
                        runs.append(entry.run);
            } else {
                runs = layout.glyphRuns(line, range);
                if (pdf)
                    for (const QGlyphRun& run : runs)
                        pdfRuns.push_back({run, {}, {}});
            }
            // Shadows are stored y-up.
            if (a.shadow) {
                const QPointF shadowOffset = raise + QPointF(a.shadow->offset.x(), -a.shadow->offset.y());
                if (pdf)
                    fillGlyphOutlines(painter, runs, shadowOffset, a.shadow->color);
                else
                    drawGlyphs(painter, runs, shadowOffset, a.shadow->color);
            }
            if (pdf && !record && a.link)
                drawAnchoredText(painter, layout, line, range, a);
            else if (pdf)
                drawPdfGlyphs(painter, pdfRuns, raise, foreground(a), record);
            else
                drawGlyphs(painter, runs, raise, foreground(a));
            painter.setTransform(textTransform);
        });
    }
    for (const TextBar& bar : textBars(layout, area))
        painter.fillRect(bar.rect, bar.color);
}

namespace {

// Glyphs that follow each other in one font and colour, in the painter's
// coordinates at device scale.
struct MergedGlyphRun {
    QRawFont font;
    QColor color;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    std::vector<QString> glyphText;
};

// Appends the text's glyphs, moved to its origin, to the runs; false when
// the text needs more than plain glyphs.
bool gatherPlainGlyphs(const PlacedSlideText& placed, const std::optional<QRectF>& area, bool recorded,
                       std::vector<MergedGlyphRun>& merged)
{
    const SlideTextLayout& layout = *placed.layout;
    bool plain = true;
    for (const SlideTextLayout::Line& line : layout.lines()) {
        if (!plain)
            break;
        if (area && !mayReach(line, area->translated(-placed.origin)))
            continue;
        layout.text().enumerateRuns(line.range, [&](const TextAttributes& a, TextRange range, bool& stop) {
            if (a.isHidden())
                return;
            if (a.attachment || a.link || a.shadow || (a.underlineStyle && *a.underlineStyle != 0)
                || (a.strikethroughStyle && *a.strikethroughStyle != 0)) {
                plain = false;
                stop = true;
                return;
            }
            const QPointF shift = (placed.origin + QPointF(0.0, -a.baselineOffset.value_or(0.0))) * S;
            const QColor color = foreground(a);
            std::vector<GlyphRunText> runs;
            if (recorded) {
                runs = glyphRunsWithText(layout, line, range);
            } else {
                for (const QGlyphRun& run : layout.glyphRuns(line, range))
                    runs.push_back({run, {}, {}});
            }
            for (GlyphRunText& entry : runs) {
                const QList<quint32> glyphs = entry.run.glyphIndexes();
                if (glyphs.isEmpty())
                    continue;
                const QList<QPointF> positions = entry.run.positions();
                const QRawFont font = entry.run.rawFont();
                if (positions.size() != glyphs.size() || entry.run.flags() != QGlyphRun::GlyphRunFlags() || !entry.actualText.isEmpty()
                    || isColorFont(font)) {
                    plain = false;
                    stop = true;
                    return;
                }
                if (merged.empty() || merged.back().color != color || !(merged.back().font == font))
                    merged.push_back({font, color, {}, {}, {}});
                MergedGlyphRun& target = merged.back();
                target.glyphs.append(glyphs);
                for (const QPointF& position : positions)
                    target.positions.append(position + shift);
                if (recorded)
                    std::move(entry.glyphText.begin(), entry.glyphText.end(), std::back_inserter(target.glyphText));
            }
        });
    }
    return plain;
}

} // namespace

bool drawPlainSlideTextsAtOnce(QPainter& painter, std::span<const PlacedSlideText> texts)
{
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Pdf)
        return false;
    PdfTextRecord* record = PdfTextRecord::recordForDevice(painter.device());
    const std::optional<QRectF> area = paintableArea(painter);
    std::vector<MergedGlyphRun> merged;
    for (const PlacedSlideText& placed : texts)
        if (!gatherPlainGlyphs(placed, area, record != nullptr, merged))
            return false;
    const TextDrawingPainterState callers(painter);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(1.0 / S, 1.0 / S);
    for (MergedGlyphRun& run : merged) {
        QGlyphRun glyphRun;
        glyphRun.setRawFont(run.font);
        glyphRun.setGlyphIndexes(run.glyphs);
        glyphRun.setPositions(run.positions);
        painter.setPen(run.color);
        painter.drawGlyphRun(QPointF(), glyphRun);
        if (record)
            record->addGlyphRun({run.font.pixelSize(), std::move(run.glyphText), {}});
    }
    return true;
}

std::vector<TextBar> textBars(const SlideTextLayout& layout, const std::optional<QRectF>& area)
{
    std::vector<TextBar> bars;
    for (const SlideTextLayout::Line& line : layout.lines()) {
        if (!mayReach(line, area))
            continue;
        // Bars end at the line's last drawn glyph: neither its break nor
        // the white space a wrapped line ends with carries one.
        TextRange drawn = line.range;
        const QString& string = layout.text().string();
        drawn.length = std::min(drawn.end(), string.size()) - drawn.location;
        while (drawn.length > 0 && string[drawn.end() - 1].isSpace())
            --drawn.length;
        layout.text().enumerateRuns(drawn, [&](const TextAttributes& a, TextRange range, bool&) {
            if (!a.isHidden() && !a.attachment)
                addDecorations(bars, layout, line, range, a);
        });
    }
    return bars;
}

void drawDebugTextFrames(QPainter& painter, const SlideTextLayout& layout, const QRectF& bounds)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const auto stroke = [&](const QRectF& r, const QColor& color) {
        QPen pen(color);
        pen.setCosmetic(true);
        painter.setPen(pen);
        if (r.height() == 0.0)
            painter.drawLine(r.topLeft(), r.topRight());
        else
            painter.drawRect(r);
    };
    stroke(bounds, Qt::green);
    const auto& lines = layout.lines();
    if (!lines.empty()) {
        const SlideTextLayout::Line& first = lines.front();
        const TypesettingFonts::Entry& e = Services::current().typesettingFonts().entry(layout.text().attributesAt(0).font);
        const double y0 = std::round(first.baseline) + 0.5;
        stroke(QRectF(0.0, y0, bounds.width(), 0.0), QColor(128, 0, 128));
        stroke(QRectF(0.0, y0 - e.xHeight, bounds.width(), 0.0), Qt::yellow);
        stroke(QRectF(0.0, y0 - e.capHeight, bounds.width(), 0.0), Qt::red);
        stroke(first.fragment, Qt::blue);
    }
    painter.restore();
}

} // namespace sm

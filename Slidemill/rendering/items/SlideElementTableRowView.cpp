/*
 * Measures a row's cells at one common wrap width and paints them side by side. Geometry is worked
 * out in text units: columnWidth gives wrapWidth, cellRects places the measured texts with it, and
 * totalViewScale converts to the item's own units. paint chooses between plain and debug drawing;
 * paintRow measures again for the actual width, tries to draw all texts in one go, and otherwise
 * draws cell by cell. The row points at texts that m_owner keeps alive, and their layouts are
 * released after each drawing while the measurements remain.
 */
#include "rendering/items/SlideElementTableRowView.h"

#include "foundation/RezovadorIdeConfiguration.h"
#include "rendering/text/SlideTextDrawing.h"

#include <algorithm>
#include <cmath>

namespace sm {

namespace {
const QColor DebugRowColor = Qt::green;
const QColor DebugAscentColor = QColor(128, 0, 128);
const QColor DebugDescentColor = Qt::yellow;

void strokeDebugRect(QPainter& painter, const QRectF& rect, const QColor& color)
{
    QPen pen(color);
    // A cosmetic pen keeps its width on the device whatever the row's scale.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}
} // namespace

namespace {
// The cells' texts, kept for a row of its own.
std::shared_ptr<const void> textsOfCells(const SlideTableCells& cells, std::vector<SlideTableCellText*>& texts)
{
    // The raw pointers put into texts stay valid as long as the returned handle is held, because
    // it owns a share of each text.
    auto owned = std::make_shared<std::vector<std::shared_ptr<SlideTableCellText>>>();
    for (const auto& cell : cells) {
        owned->push_back(cell->sharedText());
        texts.push_back(owned->back().get());
    }
    return owned;
}
} // namespace

SlideElementTableRowView::SlideElementTableRowView(SlideElementPtr element, QObject* slideView, const SlideTableCells& cells)
    : SlideElementTableRowView(std::move(element), slideView, nullptr, {})
{
    // The delegated constructor has finished by now, so m_texts exists and can be filled through
    // the reference.
    m_owner = textsOfCells(cells, m_texts);
}

SlideElementTableRowView::SlideElementTableRowView(SlideElementPtr element, QObject* slideView, std::shared_ptr<const void> owner,
                                                   std::vector<SlideTableCellText*> texts)
    : SlideElementView(std::move(element), slideView)
    , m_owner(std::move(owner))
    , m_texts(std::move(texts))
{
    // A change of the debug switch redraws the row at once.
    RezovadorIdeConfiguration configuration;
    connect(&configuration.userDefaults(), &UserDefaults::valueChanged, this, [this] { emit needsDisplay(); });
}

SlideTableCell SlideElementTableRowView::cell(std::size_t index) const
{
    // The pointer shares ownership with m_owner while pointing at one text, so the returned cell
    // keeps the texts alive even after the row is gone. An index out of range throws.
    SlideTableCell cell(std::shared_ptr<SlideTableCellText>(m_owner, m_texts.at(index)));
    // Zero means the row has not been measured yet; the cell is then handed out without a size
    // update.
    if (m_wrapWidth > 0.0)
        cell.updateContentSize(m_wrapWidth);
    return cell;
}

void SlideElementTableRowView::measureCells(double wrapWidth) const
{
    for (SlideTableCellText* text : m_texts)
        text->measure(wrapWidth);
    m_wrapWidth = std::max(1.0, wrapWidth);
}

double SlideElementTableRowView::totalViewScale() const
{
    const double scale = slideViewScale() * contentScale();
    // paintRow divides by this value, so a zero or a NaN must not get out.
    return std::isnormal(scale) ? scale : 1.0;
}

double SlideElementTableRowView::columnWidth(double width) const
{
    if (m_texts.empty())
        return std::max(1.0, width - 2 * LeftRightPadding);
    // A row 320 wide with three cells has columns of (320 - 20) / 3 = 100, and wrapWidth then
    // leaves 90 for the text, so neighbouring texts stay 10 apart.
    return std::max(1.0, (width - 2 * LeftRightPadding) / double(m_texts.size()));
}

double SlideElementTableRowView::wrapWidth(double width) const
{
    return std::max(1.0, columnWidth(width) - LeftRightPadding);
}

std::vector<QRectF> SlideElementTableRowView::cellRects(double width) const
{
    std::vector<QRectF> rects;
    rects.reserve(m_texts.size());
    const double column = columnWidth(width);
    const double wrap = wrapWidth(width);
    double x = LeftRightPadding;
    for (SlideTableCellText* text : m_texts) {
        const SlideTableCellMeasurement& measurement = text->measure(wrap);
        // The ascent is taken off so that it ends exactly at the margin: with margin 12 and ascent
        // 8 the text starts at 4. An ascent larger than the margin gives a negative top.
        rects.emplace_back(QPointF(x, m_margin - measurement.firstLineAscent), measurement.contentSize);
        x += column;
    }
    return rects;
}

QSizeF SlideElementTableRowView::intrinsicContentSizeForContainerSize(QSizeF size) const
{
    const double scale = totalViewScale();
    if (m_texts.empty())
        return {size.width(), scale * 2 * m_margin};
    const double wrap = wrapWidth(size.width());
    measureCells(wrap);
    const SlideTableCellMeasurement* tallest = nullptr;
    for (SlideTableCellText* text : m_texts) {
        const SlideTableCellMeasurement& measurement = text->measure(wrap);
        // Cells are compared by full content height, and among equals the first one supplies the
        // ascent and descent used below.
        if (!tallest || measurement.contentSize.height() > tallest->contentSize.height())
            tallest = &measurement;
    }
    // The tallest text overlaps the margins by its ascent above and its descent below. Content 50,
    // margin 12, ascent 8 and descent 5 give 50 + 24 - 8 - 5 = 61: the text runs from 4 to 54, its
    // last baseline is at 49, and 12 remain below.
    const double height = tallest->contentSize.height() + 2 * m_margin - tallest->firstLineAscent - tallest->lastLineDescent;
    return {size.width(), scale * height};
}

void SlideElementTableRowView::paint(QPainter& painter) const
{
    if (isHidden())
        return;
    const bool debug = RezovadorIdeConfiguration().debugTextFrames();
    if (debug) {
        // The frames' pens are not left behind for what is drawn next.
        painter.save();
        paintRow(painter, true);
        painter.restore();
    } else {
        paintRow(painter, false);
    }
}

void SlideElementTableRowView::paintRow(QPainter& painter, bool debug) const
{
    const QRectF bounds = this->bounds();
    if (debug)
        strokeDebugRect(painter, bounds, DebugRowColor);
    if (m_texts.empty())
        return;
    const double scale = totalViewScale();
    // Back from the item's units to text units: bounds 640 wide at scale 2 hold a row 320 wide.
    const double width = bounds.width() / scale;
    // The cells as wide as the row they are drawn in (measured already
    // when the layout pass gave the row this width).
    const double wrap = wrapWidth(width);
    measureCells(wrap);

    // The cells set back all they change but the transformation.
    const QTransform itemTransform = painter.transform();
    painter.scale(scale, scale);
    const QTransform rowTransform = painter.transform();
    const std::vector<QRectF> rects = cellRects(width);
    if (!debug) {
        // The placed entries point into the cells' layouts, so these may be released only after
        // the drawing call has returned. Debug drawing skips this path because its frames are
        // drawn cell by cell.
        std::vector<PlacedSlideText> placed;
        placed.reserve(m_texts.size());
        for (std::size_t i = 0; i < m_texts.size(); ++i)
            placed.push_back({&m_texts[i]->layoutAtWidth(wrap), rects[i].topLeft()});
        // True means that the whole row is drawn; otherwise the loop below draws every cell.
        if (drawPlainSlideTextsAtOnce(painter, placed)) {
            painter.setTransform(itemTransform);
            releaseCellLayouts();
            return;
        }
    }
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        const SlideTableCellMeasurement& cell = m_texts[i]->measure(wrap);
        const QRectF& rect = rects[i];
        if (debug) {
            // The previous cell left its own transformation on the painter, while the frames are
            // given in row coordinates.
            painter.setTransform(rowTransform);
            strokeDebugRect(painter, QRectF(rect.left(), rect.top(), rect.width(), cell.firstLineAscent), DebugAscentColor);
            strokeDebugRect(painter, QRectF(rect.left(), rect.bottom() - cell.lastLineDescent, rect.width(), cell.lastLineDescent),
                            DebugDescentColor);
        }
        // Each cell is moved to its place without a state of its own: a PDF
        // page writes every restored state out, and a large table would
        // hold one for each of its cells.
        QTransform cellTransform = rowTransform;
        // Starts from the row's transformation each time, so the offsets do not add up from cell
        // to cell.
        cellTransform.translate(rect.left(), rect.top());
        painter.setTransform(cellTransform);
        drawSlideText(painter, m_texts[i]->layoutAtWidth(wrap));
    }
    painter.setTransform(itemTransform);
    releaseCellLayouts();
}

void SlideElementTableRowView::releaseCellLayouts() const
{
    // Drawing laid the cells out again; their measurements stay.
    for (SlideTableCellText* text : m_texts)
        text->releaseLayout();
}

} // namespace sm

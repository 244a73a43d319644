#include "rendering/items/SlideElementTableRowView.h"

#include "foundation/RezovadorIdeConfiguration.h"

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
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}
} // namespace

SlideElementTableRowView::SlideElementTableRowView(SlideElementPtr element, QObject* slideView, SlideTableCells cells)
    : SlideElementView(std::move(element), slideView)
    , m_cells(std::move(cells))
{
    // A change of the debug switch redraws the row at once.
    RezovadorIdeConfiguration configuration;
    connect(&configuration.userDefaults(), &UserDefaults::valueChanged, this, [this] { emit needsDisplay(); });
}

double SlideElementTableRowView::totalViewScale() const
{
    const double scale = slideViewScale() * contentScale();
    return std::isnormal(scale) ? scale : 1.0;
}

double SlideElementTableRowView::columnWidth(double width) const
{
    if (m_cells.empty())
        return std::max(1.0, width - 2 * LeftRightPadding);
    return std::max(1.0, (width - 2 * LeftRightPadding) / double(m_cells.size()));
}

double SlideElementTableRowView::wrapWidth(double width) const
{
    return std::max(1.0, columnWidth(width) - LeftRightPadding);
}

std::vector<QRectF> SlideElementTableRowView::cellRects(double width) const
{
    std::vector<QRectF> rects;
    rects.reserve(m_cells.size());
    const double column = columnWidth(width);
    double x = LeftRightPadding;
    for (const auto& cell : m_cells) {
        rects.emplace_back(QPointF(x, m_margin - cell->firstLineAscent()), cell->contentSize());
        x += column;
    }
    return rects;
}

QSizeF SlideElementTableRowView::intrinsicContentSizeForContainerSize(QSizeF size) const
{
    const double scale = totalViewScale();
    if (m_cells.empty())
        return {size.width(), scale * 2 * m_margin};
    const double wrap = wrapWidth(size.width());
    const SlideTableCell* tallest = nullptr;
    for (const auto& cell : m_cells) {
        cell->updateContentSize(wrap);
        if (!tallest || cell->contentSize().height() > tallest->contentSize().height())
            tallest = cell.get();
    }
    const double height = tallest->contentSize().height() + 2 * m_margin - tallest->firstLineAscent() - tallest->lastLineDescent();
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
    if (m_cells.empty())
        return;
    const double scale = totalViewScale();
    const double width = bounds.width() / scale;
    // The cells as wide as the row they are drawn in (measured already
    // when the layout pass gave the row this width).
    const double wrap = wrapWidth(width);
    for (const auto& cell : m_cells)
        cell->updateContentSize(wrap);

    // The cells set back all they change but the transformation.
    const QTransform itemTransform = painter.transform();
    painter.scale(scale, scale);
    const QTransform rowTransform = painter.transform();
    const std::vector<QRectF> rects = cellRects(width);
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const SlideTableCell& cell = *m_cells[i];
        const QRectF& rect = rects[i];
        if (debug) {
            painter.setTransform(rowTransform);
            strokeDebugRect(painter, QRectF(rect.left(), rect.top(), rect.width(), cell.firstLineAscent()), DebugAscentColor);
            strokeDebugRect(painter, QRectF(rect.left(), rect.bottom() - cell.lastLineDescent(), rect.width(), cell.lastLineDescent()),
                            DebugDescentColor);
        }
        // Each cell is moved to its place without a state of its own: a PDF
        // page writes every restored state out, and a large table would
        // hold one for each of its cells.
        QTransform cellTransform = rowTransform;
        cellTransform.translate(rect.left(), rect.top());
        painter.setTransform(cellTransform);
        cell.paint(painter);
    }
    painter.setTransform(itemTransform);
}

} // namespace sm

/*
 * A strip holds a count, a selected index and its child items; updateItems turns the count into
 * widgets through the virtual createItemViewAtIndex and makeItemView. A left click travels from
 * the item's clicked signal to didSelectSwatch, which looks up the item's position, calls
 * setSelectedIndex and then emits activated, so didChangeSelectedIndex comes first. A selection
 * set by code takes the same path without activated. Items paint from their own selected flag,
 * which the strip pushes into them.
 */
#include "toolkit/HorizontalSelectionView.h"

#include "toolkit/AppStylesheet.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sm {

HorizontalSelectionItemView::HorizontalSelectionItemView(QWidget* parent)
    : QWidget(parent)
{
    // An item always keeps its own size.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void HorizontalSelectionItemView::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

// Accepting the press makes this item the mouse grabber, so the matching release arrives here even
// when the pointer has moved off it.
void HorizontalSelectionItemView::mousePressEvent(QMouseEvent* event) { event->accept(); }

void HorizontalSelectionItemView::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the item before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(this);
}

HorizontalSelectionView::HorizontalSelectionView(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The strip takes exactly the size its items need and follows it as items come and go.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    setFocusPolicy(Qt::NoFocus); // never the keyboard focus
}

void HorizontalSelectionView::setNumberOfItems(std::size_t count)
{
    if (count == m_numberOfItems)
        return;
    m_numberOfItems = count;
    updateItems();
}

void HorizontalSelectionView::setSelectedIndex(std::size_t index)
{
    // An index past the end leaves every item unselected. It is kept, so an item created for it
    // later starts out selected.
    m_selectedIndex = index;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->setSelected(i == index);
    emit didChangeSelectedIndex(this);
}

void HorizontalSelectionView::setHorizontalSpacing(double spacing)
{
    m_horizontalSpacing = spacing;
    // The layout takes whole pixels: 2.6 is laid out as 3, while horizontalSpacing() still returns
    // 2.6.
    m_layout->setSpacing(int(std::lround(spacing)));
}

HorizontalSelectionItemView* HorizontalSelectionView::createItemViewAtIndex(std::size_t index)
{
    HorizontalSelectionItemView* item = makeItemView();
    item->setSelected(index == m_selectedIndex);
    connect(item, &HorizontalSelectionItemView::clicked, this, &HorizontalSelectionView::didSelectSwatch);
    return item;
}

void HorizontalSelectionView::updateItems()
{
    // The old items are deleted at once, so pointers taken from items() earlier are invalid after
    // this.
    for (HorizontalSelectionItemView* item : m_items) {
        m_layout->removeWidget(item);
        delete item;
    }
    m_items.clear();
    for (std::size_t i = 0; i < m_numberOfItems; ++i) {
        HorizontalSelectionItemView* item = createItemViewAtIndex(i);
        m_layout->addWidget(item);
        m_items.push_back(item);
    }
}

void HorizontalSelectionView::didSelectSwatch(HorizontalSelectionItemView* item)
{
    // Items are appended in index order, so the position in the vector is the index.
    const auto position = std::find(m_items.begin(), m_items.end(), item);
    if (position == m_items.end())
        return;
    setSelectedIndex(std::size_t(position - m_items.begin()));
    emit activated(this);
}

PageIndicatorView::PageIndicatorView(QWidget* parent)
    : HorizontalSelectionView(parent)
{
}

ColorSchemeSwatchesView::ColorSchemeSwatchesView(QWidget* parent)
    : HorizontalSelectionView(parent)
{
    setHorizontalSpacing(2.0);
}

void ColorSchemeSwatchesView::setColors(const std::vector<QColor>& colors)
{
    if (colors == m_colors)
        return;
    // Stored before the rebuild, because createItemViewAtIndex reads the colours from here. The
    // number of items stays as set by setNumberOfItems.
    m_colors = colors;
    updateItems();
}

HorizontalSelectionItemView* ColorSchemeSwatchesView::createItemViewAtIndex(std::size_t index)
{
    // The cast relies on makeItemView returning a ColorSchemeSwatchView; an override in a subclass
    // must keep to that.
    auto* swatch = static_cast<ColorSchemeSwatchView*>(HorizontalSelectionView::createItemViewAtIndex(index));
    // The count may run ahead of the colours until they arrive.
    if (index < m_colors.size())
        swatch->setColor(m_colors[index]);
    return swatch;
}

void PageIndicatorDotView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isSelected() ? appStyle().warmGrayColor() : QColor(0x48, 0x48, 0x48));
    painter.drawEllipse(QRectF(width() / 2.0 - 3, 0, 6, 6));
}

void ColorSchemeSwatchView::setColor(const std::optional<QColor>& color)
{
    m_color = color;
    update();
}

void ColorSchemeSwatchView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    QRectF square = bounds.adjusted(3, 3, -3, -3);
    if (isSelected()) {
        painter.setPen(QPen(appStyle().selectionColor(), 2.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        painter.drawRect(bounds.adjusted(1, 1, -1, -1));
    } else if (m_color) {
        const QColor c = m_color->toRgb();
        // Perceived brightness from 0 to 1: pure blue gives 0.114 and gets the ring, pure red
        // gives 0.299 and does not.
        const double white = 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF();
        if (white < 0.25) {
            painter.fillRect(square, appStyle().themeColorSwatchContrastBorderColor());
            square.adjust(1, 1, -1, -1);
        }
    }
    if (m_color)
        painter.fillRect(square, *m_color);
}

} // namespace sm

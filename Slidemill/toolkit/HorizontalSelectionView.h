#pragma once
// A horizontal strip of small clickable items with one selected item: the
// page dots under the theme picker's pages and the row of colour swatches
// under each theme. The strip rebuilds its items when their number changes,
// marks the selected one, reports every selection (didChangeSelectedIndex,
// the delegate's call) and sends its own action (activated) when the user
// clicks an item.

#include <QColor>
#include <QWidget>

#include <optional>
#include <vector>

class QHBoxLayout;

namespace sm {

class HorizontalSelectionItemView : public QWidget {
    Q_OBJECT
public:
    explicit HorizontalSelectionItemView(QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

signals:
    void clicked(sm::HorizontalSelectionItemView* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_selected = false;
};

class HorizontalSelectionView : public QWidget {
    Q_OBJECT
public:
    explicit HorizontalSelectionView(QWidget* parent = nullptr);

    std::size_t numberOfItems() const { return m_numberOfItems; }
    // Rebuilds the items when the count changes; an equal count keeps them.
    void setNumberOfItems(std::size_t count);

    // Not checked against the number of items.
    std::size_t selectedIndex() const { return m_selectedIndex; }
    // Marks the item at the index and always reports the selection, also
    // when it did not change or was set by code.
    void setSelectedIndex(std::size_t index);

    double horizontalSpacing() const { return m_horizontalSpacing; }
    void setHorizontalSpacing(double spacing);

    const std::vector<HorizontalSelectionItemView*>& items() const { return m_items; }

signals:
    void didChangeSelectedIndex(sm::HorizontalSelectionView* view);
    // The strip's own action: the user clicked an item.
    void activated(sm::HorizontalSelectionView* view);

protected:
    // A new item of the strip's kind.
    virtual HorizontalSelectionItemView* makeItemView() = 0;
    // A new item for the index, selected when it is the selected index.
    virtual HorizontalSelectionItemView* createItemViewAtIndex(std::size_t index);
    void updateItems();

private:
    void didSelectSwatch(HorizontalSelectionItemView* item);

    QHBoxLayout* m_layout;
    std::vector<HorizontalSelectionItemView*> m_items;
    std::size_t m_numberOfItems = 0;
    std::size_t m_selectedIndex = 0;
    double m_horizontalSpacing = 0.0;
};

// A page dot: 11 by 10 points, a 6-point circle at the top centre.
class PageIndicatorDotView : public HorizontalSelectionItemView {
    Q_OBJECT
public:
    using HorizontalSelectionItemView::HorizontalSelectionItemView;
    QSize sizeHint() const override { return {11, 10}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A colour swatch: 19 by 19 points. Selected, it has a blue frame; a dark
// colour otherwise gets a thin grey ring so that it shows on dark
// backgrounds. Without a colour it shows only the frame.
class ColorSchemeSwatchView : public HorizontalSelectionItemView {
    Q_OBJECT
public:
    using HorizontalSelectionItemView::HorizontalSelectionItemView;
    const std::optional<QColor>& color() const { return m_color; }
    void setColor(const std::optional<QColor>& color);
    QSize sizeHint() const override { return {19, 19}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_color;
};

class PageIndicatorView : public HorizontalSelectionView {
    Q_OBJECT
public:
    explicit PageIndicatorView(QWidget* parent = nullptr);

protected:
    HorizontalSelectionItemView* makeItemView() override { return new PageIndicatorDotView; }
};

class ColorSchemeSwatchesView : public HorizontalSelectionView {
    Q_OBJECT
public:
    explicit ColorSchemeSwatchesView(QWidget* parent = nullptr);

    const std::vector<QColor>& colors() const { return m_colors; }
    // Rebuilds the items when the list differs from the current one.
    void setColors(const std::vector<QColor>& colors);

protected:
    HorizontalSelectionItemView* makeItemView() override { return new ColorSchemeSwatchView; }
    HorizontalSelectionItemView* createItemViewAtIndex(std::size_t index) override;

private:
    std::vector<QColor> m_colors;
};

} // namespace sm

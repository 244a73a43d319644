/*
 * Places each item from the optional insets kept in its entry, working out the horizontal and
 * vertical axes separately. pin() adds the widget on first use, records one edge and invalidates
 * the layout; setGeometry() later turns the pins into a rectangle. Pins on one widget add up over
 * several calls, and pinning the same edge again replaces its inset.
 */
#include "toolkit/EdgePinLayout.h"

#include <QWidget>

#include <algorithm>

namespace sm {

EdgePinLayout::EdgePinLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

EdgePinLayout::~EdgePinLayout()
{
    // The layout owns its items. Deleting one made by addWidget() leaves the widget alive.
    for (Entry& e : m_entries)
        delete e.item;
}

EdgePinLayout::Entry* EdgePinLayout::entryFor(QWidget* widget)
{
    for (Entry& e : m_entries)
        if (e.item->widget() == widget)
            return &e;
    return nullptr;
}

void EdgePinLayout::addPinnedWidget(QWidget* widget)
{
    // addWidget() wraps the widget in an item and comes back through addItem(), which appends an
    // entry without pins.
    if (!entryFor(widget))
        addWidget(widget);
}

void EdgePinLayout::pin(QWidget* widget, Edge edge, double inset)
{
    addPinnedWidget(widget);
    // Looked up after the add, since growing the vector can move the entries and leave an earlier
    // pointer dangling.
    Entry* e = entryFor(widget);
    switch (edge) {
    case Left: e->left = inset; break;
    case Right: e->right = inset; break;
    case Top: e->top = inset; break;
    case Bottom: e->bottom = inset; break;
    case VerticalCenter: e->centreVertically = true; break;
    }
    invalidate();
}

void EdgePinLayout::addItem(QLayoutItem* item)
{
    Entry entry;
    entry.item = item;
    m_entries.push_back(entry);
}

QLayoutItem* EdgePinLayout::itemAt(int index) const
{
    return index >= 0 && index < int(m_entries.size()) ? m_entries[size_t(index)].item : nullptr;
}

QLayoutItem* EdgePinLayout::takeAt(int index)
{
    if (index < 0 || index >= int(m_entries.size()))
        return nullptr;
    QLayoutItem* item = m_entries[size_t(index)].item;
    // The pins go with the entry, and the caller now owns the item.
    m_entries.erase(m_entries.begin() + index);
    return item;
}

int EdgePinLayout::count() const { return int(m_entries.size()); }

QSize EdgePinLayout::sizeHint() const
{
    QSize hint(0, 0);
    for (const Entry& e : m_entries) {
        const QSize h = e.item->sizeHint();
        const int w = h.width() + int(e.left.value_or(0) + e.right.value_or(0));
        const int ht = h.height() + int(e.top.value_or(0) + e.bottom.value_or(0));
        // Items are placed independently, so the hint is the largest need on each axis, not a sum.
        // A widget 100 wide with side insets 8 and 12 asks for 120.
        hint = hint.expandedTo(QSize(w, ht));
    }
    return hint;
}

QSize EdgePinLayout::minimumSize() const { return {0, 0}; }

void EdgePinLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    for (Entry& e : m_entries) {
        const QSize hint = e.item->sizeHint();
        const QSize maximum = e.item->maximumSize();
        const QSize minimum = e.item->minimumSize();
        const int preferredWidth = std::clamp(hint.width(), minimum.width(), maximum.width());
        const int preferredHeight = std::clamp(hint.height(), minimum.height(), maximum.height());

        int x = rect.left(), w = preferredWidth;
        if (e.left && e.right) {
            x = rect.left() + int(*e.left);
            w = rect.width() - int(*e.left + *e.right);
        } else if (e.left) {
            x = rect.left() + int(*e.left);
        } else if (e.right) {
            // QRect::right() is left + width - 1, hence the + 1. In a parent 200 wide at 0, a
            // 50-wide widget with inset 10 gets 199 + 1 - 10 - 50 = 140 and ends at 190.
            x = rect.right() + 1 - int(*e.right) - w;
        }

        int y = rect.top(), h = preferredHeight;
        if (e.top && e.bottom) {
            y = rect.top() + int(*e.top);
            // If the height limits win, the top inset holds and the bottom one gives way: 200 high
            // with insets of 10 and a maximum of 100 gives y 10, height 100.
            h = std::clamp(rect.height() - int(*e.top + *e.bottom), minimum.height(), maximum.height());
        } else if (e.top) {
            y = rect.top() + int(*e.top);
        } else if (e.bottom) {
            // The centre pin counts only when neither top nor bottom is pinned.
            y = rect.bottom() + 1 - int(*e.bottom) - h;
        } else if (e.centreVertically) {
            y = rect.top() + (rect.height() - h) / 2;
        }
        // Widgets are placed directly, without QWidgetItem's alignment handling and its skipping
        // of hidden widgets. Sizes stop at 0 when the insets exceed the parent.
        e.item->widget() ? e.item->widget()->setGeometry(x, y, std::max(0, w), std::max(0, h))
                         : e.item->setGeometry(QRect(x, y, std::max(0, w), std::max(0, h)));
    }
}

} // namespace sm

#pragma once
// A layout that places each of its widgets by pins to the parent's edges,
// as layout constraints do: both side edges pinned stretch the widget across,
// one pinned edge keeps its preferred size, the vertical centre pin centres
// it. Used by the constraint helpers of ViewHelpers.h.

#include <QLayout>

#include <optional>
#include <vector>

namespace sm {

class EdgePinLayout : public QLayout {
    Q_OBJECT
public:
    enum Edge { Left, Right, Top, Bottom, VerticalCenter };

    explicit EdgePinLayout(QWidget* parent);
    ~EdgePinLayout() override;

    // Adds the widget (once) without pins.
    void addPinnedWidget(QWidget* widget);
    // Pins an edge of the widget at the inset from the parent's same edge.
    void pin(QWidget* widget, Edge edge, double inset);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item = nullptr;
        std::optional<double> left, right, top, bottom;
        bool centreVertically = false;
    };
    Entry* entryFor(QWidget* widget);
    std::vector<Entry> m_entries;
};

} // namespace sm

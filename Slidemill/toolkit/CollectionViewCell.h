#pragma once
// One item's widget in a collection view. The view makes cells through the
// factory registered for a reuse identifier, keeps them only while their
// item is visible, and hands a cell that left the visible area to the next
// item that asks for its identifier, after prepareForReuse().

#include "toolkit/CollectionViewIndexPath.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace sm {

class CollectionViewCell : public QWidget {
    Q_OBJECT
public:
    explicit CollectionViewCell(QWidget* parent = nullptr);

    // The cell's content goes here; it covers the whole cell.
    QWidget& contentView() const { return *m_contentView; }

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);

    // The item the cell shows; nothing while it waits for reuse.
    const std::optional<CollectionViewIndexPath>& indexPath() const { return m_indexPath; }
    void setIndexPath(const std::optional<CollectionViewIndexPath>& indexPath) { m_indexPath = indexPath; }

    const QString& reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(const QString& identifier) { m_reuseIdentifier = identifier; }

    // Called before the cell is handed out for another item.
    virtual void prepareForReuse();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_contentView;
    bool m_selected = false;
    std::optional<CollectionViewIndexPath> m_indexPath;
    QString m_reuseIdentifier;
};

} // namespace sm

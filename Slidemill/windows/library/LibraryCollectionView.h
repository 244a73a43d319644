#pragma once
// The library window's grid: tiles of 310 by 215 points (a 290 by 163
// thumbnail with a 10-point margin and a 42-point title area below it),
// laid out by LibraryWindowLayout with 20 points between columns, 3 between
// rows, 30 at the sides, a 70-point header and a 38-point footer; Tab moves
// the selection, which may be empty.

#include "toolkit/CollectionView.h"
#include "windows/library/LibraryWindowLayout.h"

namespace sm {

class LibraryCollectionView : public CollectionView, public LibraryWindowLayoutDelegate {
    Q_OBJECT
public:
    static constexpr double cellMargin = 10;
    static constexpr QSizeF thumbnailSize{290, 163};
    static constexpr double titleHeight = 42;
    static inline const QString reuseIdentifier = QStringLiteral("SlideDeckCell");

    explicit LibraryCollectionView(QWidget* parent = nullptr);

    static QSizeF recentCellSize();
    LibraryWindowLayout& libraryLayout() const;

    // LibraryWindowLayoutDelegate
    QSizeF sizeForItemInSection(std::size_t) const override { return recentCellSize(); }
    double heightForHeaderInSection(std::size_t) const override { return 70; }
    double heightForFooterInSection(std::size_t) const override { return 38; }
};

} // namespace sm

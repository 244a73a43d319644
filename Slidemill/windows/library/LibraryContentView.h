#pragma once
// The library window's content: the notification bar on top (no height
// while it shows nothing) and the grid below, filling the rest. Files
// dragged onto it are accepted when at least one is a presentation
// (Markdown or text): the grid is tinted while they hover, and on the drop
// each such file is opened, in order.

#include <QList>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QMimeData;

namespace sm {

class LibraryCollectionView;

class LibraryContentView : public QWidget {
    Q_OBJECT
public:
    using OpenFile = std::function<void(const QUrl& url)>;

    explicit LibraryContentView(QWidget* topView, QWidget* parent = nullptr);

    QWidget& topView() const { return *m_topView; }
    LibraryCollectionView& collectionView() const { return *m_collectionView; }
    void setOpenFile(OpenFile openFile) { m_openFile = std::move(openFile); }

    // The tint of the grid while presentations are dragged over it.
    void configureForDragOver(bool dragOver);
    bool isConfiguredForDragOver() const { return m_dragOver; }
    // The dragged local files that are presentations; nothing when the
    // drag carries no files.
    static std::optional<QStringList> filePathsInDraggingInfo(const QMimeData& data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* m_topView;
    LibraryCollectionView* m_collectionView;
    OpenFile m_openFile;
    bool m_dragOver = false;
    // Whether the drag under way carries a presentation, decided when it
    // entered: each move would otherwise look into every file again.
    bool m_dragCarriesPresentations = false;
};

} // namespace sm

#pragma once
// The menus of one slides window (File, Edit, View, Slideshow) with every
// item a member, so that the window connects each item to its command and
// enables it from its state by a name the compiler checks. The items know
// nothing of the window; their shortcuts work while the window is active.

#include <QKeySequence>
#include <QObject>

#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace sm {

class SlidesWindowMenus : public QObject {
    Q_OBJECT
    // Filled while the members below are made: declared first.
    std::vector<QAction*> m_items;

public:
    // Adds the menus to the bar, in the bar's order.
    explicit SlidesWindowMenus(QMenuBar& menuBar, QObject* parent = nullptr);
    ~SlidesWindowMenus() override;

    // Every item, in menu order.
    const std::vector<QAction*>& items() const { return m_items; }

    QMenu* const file;
    QAction* const showInFileManager;
    QAction* const exportSlides;
    QAction* const close;

    QMenu* const edit;
    QAction* const editInEditor;
    QAction* const copy;
    QAction* const chooseEditor;

    QMenu* const view;
    // Checkable: checked while the theme strip is shown.
    QAction* const themes;
    QAction* const nextTheme;
    QAction* const previousTheme;
    QAction* const reloadStylesheets;
    QAction* const floatingWindow;
    // Checkable, one of the two checked.
    QAction* const aspectRatio16By9;
    QAction* const aspectRatio4By3;

    QMenu* const slideshow;
    QAction* const present;
    QAction* const rehearse;

signals:
    // One of the menus is about to open.
    void aboutToShow();

private:
    QAction* addItem(QMenu& menu, const QString& title, const QKeySequence& shortcut);
};

} // namespace sm

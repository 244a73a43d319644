/*
 * Builds a window's menu bar and keeps each item in a const member, while addItem() also collects
 * it in one list. All the building happens in the constructor's initializer list, so the order in
 * which the members are declared is the order on screen. The items get titles, shortcuts and
 * checkability here but no commands; the controller connects those. The opening of any of the four
 * menus is passed on as one signal.
 */
#include "windows/slides/SlidesWindowMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace sm {

namespace {
// The item is already in the menu, so the separator goes in front of it. Returning the item lets
// the call wrap addItem() inside the initializer list.
QAction* separatorThen(QMenu& menu, QAction* item)
{
    menu.insertSeparator(item);
    return item;
}
} // namespace

SlidesWindowMenus::SlidesWindowMenus(QMenuBar& menuBar, QObject* parent)
    : QObject(parent)
    , file(menuBar.addMenu(tr("&File")))
    , showInFileManager(addItem(*file, tr("Show in File Manager"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)))
    , exportSlides(addItem(*file, tr("Export\u2026"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)))
    , close(separatorThen(*file, addItem(*file, tr("Close"), QKeySequence::Close)))
    , edit(menuBar.addMenu(tr("&Edit")))
    , editInEditor(addItem(*edit, tr("Edit in Editor"), QKeySequence(Qt::CTRL | Qt::Key_E)))
    , copy(addItem(*edit, tr("Copy"), QKeySequence::Copy))
    , chooseEditor(addItem(*edit, tr("Choose Markdown Editor\u2026"), QKeySequence()))
    , view(menuBar.addMenu(tr("&View")))
    , themes(addItem(*view, tr("Themes"), QKeySequence(Qt::CTRL | Qt::Key_T)))
    , nextTheme(addItem(*view, tr("Next Theme"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Right)))
    , previousTheme(addItem(*view, tr("Previous Theme"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Left)))
    , reloadStylesheets(addItem(*view, tr("Reload Stylesheets"), QKeySequence()))
    , floatingWindow(separatorThen(*view, addItem(*view, tr("Floating Window"), QKeySequence())))
    , aspectRatio16By9(separatorThen(*view, addItem(*view, tr("16:9"), QKeySequence())))
    , aspectRatio4By3(addItem(*view, tr("4:3"), QKeySequence()))
    , slideshow(menuBar.addMenu(tr("&Slideshow")))
    , present(addItem(*slideshow, tr("Present"), QKeySequence(Qt::Key_F5)))
    , rehearse(addItem(*slideshow, tr("Rehearse"), QKeySequence(Qt::SHIFT | Qt::Key_F5)))
{
    themes->setCheckable(true);
    // The group unchecks one ratio when the other is chosen; the check is moved by the click
    // itself, before the presentation has changed.
    auto* ratios = new QActionGroup(view);
    ratios->setExclusive(true);
    for (QAction* item : {aspectRatio16By9, aspectRatio4By3}) {
        item->setCheckable(true);
        ratios->addAction(item);
    }
    for (QMenu* menu : {file, edit, view, slideshow})
        connect(menu, &QMenu::aboutToShow, this, &SlidesWindowMenus::aboutToShow);
}

SlidesWindowMenus::~SlidesWindowMenus() = default;

// The menu owns the action it creates; m_items only points to it. Items made without this method
// would be absent from items().
QAction* SlidesWindowMenus::addItem(QMenu& menu, const QString& title, const QKeySequence& shortcut)
{
    QAction* item = menu.addAction(title);
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    m_items.push_back(item);
    return item;
}

} // namespace sm

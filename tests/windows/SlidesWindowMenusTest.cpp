// The slides window's menus on their own: which item sits where, under
// which shortcut, and the aspect-ratio pair that is one choice.
#include "windows/slides/SlidesWindowMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace sm;

namespace {

// The menu's entries, a separator as "-".
QStringList entries(const QMenu& menu)
{
    // Walks the actions in menu order, so comparing the list checks positions and separators as
    // well as titles.
    QStringList titles;
    for (const QAction* action : menu.actions())
        titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return titles;
}

// Builds the menus on a bare window's menu bar and compares each menu's full list of entries, so
// an added, moved or renamed item fails here until the table follows.
TEST(SlidesWindowMenusTest, EachMenuHoldsItsItemsInOrder)
{
    // Declared before the menus, so the bar they are built on is destroyed after them.
    QMainWindow window;
    const SlidesWindowMenus menus(*window.menuBar());
    const QList<QAction*> bar = window.menuBar()->actions();
    ASSERT_EQ(bar.size(), 4);
    EXPECT_EQ(bar[0]->menu(), menus.file);
    EXPECT_EQ(bar[3]->menu(), menus.slideshow);

    const struct {
        const QMenu* menu;
        QStringList entries;
    } cases[] = {
        {menus.file, {QStringLiteral("Show in File Manager"), QStringLiteral("Export\u2026"), QStringLiteral("-"), QStringLiteral("Close")}},
        {menus.edit, {QStringLiteral("Edit in Editor"), QStringLiteral("Copy"), QStringLiteral("Choose Markdown Editor\u2026")}},
        {menus.view,
         {QStringLiteral("Themes"), QStringLiteral("Next Theme"), QStringLiteral("Previous Theme"), QStringLiteral("Reload Stylesheets"),
          QStringLiteral("-"), QStringLiteral("Floating Window"), QStringLiteral("-"), QStringLiteral("16:9"), QStringLiteral("4:3")}},
        {menus.slideshow, {QStringLiteral("Present"), QStringLiteral("Rehearse")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entries(*c.menu), c.entries) << c.menu->title().toStdString();
    // Separators do not count as items: 3 in file, 3 in edit, 7 in view and 2 in slideshow make
    // 15.
    EXPECT_EQ(menus.items().size(), 15u);
}

// Compares the shortcuts of the listed items, then the shortcut context of everything items()
// returns, with or without a shortcut.
TEST(SlidesWindowMenusTest, ShortcutsBelongToTheWindow)
{
    QMainWindow window;
    const SlidesWindowMenus menus(*window.menuBar());
    const struct {
        const QAction* item;
        QKeySequence shortcut;
    } cases[] = {
        {menus.present, QKeySequence(Qt::Key_F5)},
        {menus.rehearse, QKeySequence(Qt::SHIFT | Qt::Key_F5)},
        {menus.copy, QKeySequence(QKeySequence::Copy)},
        {menus.themes, QKeySequence(Qt::CTRL | Qt::Key_T)},
        {menus.nextTheme, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Right)},
        {menus.editInEditor, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {menus.exportSlides, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
        {menus.showInFileManager, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.item->shortcut(), c.shortcut) << c.item->text().toStdString();
    // With the window context a shortcut acts only while its own window is active, so two open
    // slides windows do not compete for the same keys.
    for (const QAction* item : menus.items())
        EXPECT_EQ(item->shortcutContext(), Qt::WindowShortcut) << item->text().toStdString();
}

TEST(SlidesWindowMenusTest, TheAspectRatiosAreOneChoiceAndOpeningAMenuIsReported)
{
    QMainWindow window;
    SlidesWindowMenus menus(*window.menuBar());
    EXPECT_TRUE(menus.themes->isCheckable());
    // One ratio is checked first, so that triggering the other has something to uncheck. Without
    // this the last expectation would hold even for two independent items.
    menus.aspectRatio16By9->setChecked(true);
    menus.aspectRatio4By3->trigger();
    EXPECT_TRUE(menus.aspectRatio4By3->isChecked());
    EXPECT_FALSE(menus.aspectRatio16By9->isChecked());

    // The menus' own signals are emitted directly, so no popup has to open. Each of the four must
    // be passed on once, which makes four reports.
    QSignalSpy opened(&menus, &SlidesWindowMenus::aboutToShow);
    for (QMenu* menu : {menus.file, menus.edit, menus.view, menus.slideshow})
        emit menu->aboutToShow();
    EXPECT_EQ(opened.size(), 4);
}

} // namespace

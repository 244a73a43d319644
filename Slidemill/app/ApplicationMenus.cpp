/*
 * Builds the program's menu items once and lends the same actions to the menu bar of each window.
 * The constructor fills the Help menu item by item, then the debug and example controllers place
 * theirs around the examples' title. Since addTo inserts shared actions, a change such as
 * disabling Clear Menu shows in all bars at once. A chosen recent file or example leaves here as a
 * signal carrying its URL.
 */
#include "app/ApplicationMenus.h"

#include "app/DebugMenuController.h"
#include "app/ExamplePresentationsMenuController.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace sm {

namespace {

QAction* item(QObject& owner, const QString& title, const QKeySequence& shortcut = {})
{
    auto* action = new QAction(title, &owner);
    action->setShortcut(shortcut);
    return action;
}

QAction* addItem(QMenu& menu, const QString& title, const QKeySequence& shortcut = {})
{
    QAction* action = menu.addAction(title);
    action->setShortcut(shortcut);
    return action;
}

QAction* webItem(bool wanted, QMenu& menu, const QString& title) { return wanted ? addItem(menu, title) : nullptr; }

// Expects an action already in the menu and hands it back, so that a member can be initialised
// with it.
QAction* separatorThen(QMenu& menu, QAction* action)
{
    menu.insertSeparator(action);
    return action;
}

} // namespace

// Members are initialised in the order the header declares them, which is also the order of the
// Help items: moving about before examplesTitle there would move it in the menu.
ApplicationMenus::ApplicationMenus(const Contents& contents, QObject* parent)
    : QObject(parent)
    , newDocument(item(*this, tr("New"), QKeySequence::New))
    , openDocument(item(*this, tr("Open\u2026"), QKeySequence::Open))
    // Shared by the bars of several windows, so owned by none of them.
    , openRecent(new QMenu(tr("Open Recent")))
    , clearRecent(item(*this, tr("Clear Menu")))
    , clearCache(item(*this, tr("Clear Cache\u2026")))
    , quit(item(*this, tr("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q)))
    , help(new QMenu(tr("&Help")))
    , showHelp(addItem(*help, tr("Slidemill Help"), QKeySequence::HelpContents))
    , visitWebsite(webItem(contents.webItems, *help, tr("Slidemill Website")))
    , visitTutorialsWebsite(webItem(contents.webItems, *help, tr("Tutorials")))
    , examplesTitle(separatorThen(*help, addItem(*help, tr("Example Presentations"))))
    , about(separatorThen(*help, addItem(*help, tr("About Slidemill"))))
    // Placed relative to the examples' title, whatever follows it.
    , toggleDebugFrames(contents.debug ? contents.debug->setupMenuItems(*help, *examplesTitle) : nullptr)
{
    examplesTitle->setEnabled(false);
    showRecentDocuments({});
    if (contents.examples) {
        contents.examples->setupMenuItems(*help, *examplesTitle, [this](const QUrl& url) { emit exampleChosen(url); });
        const QList<QAction*> items = help->actions();
        // Examples follow the title directly and carry a URL as data. The separator before About
        // carries none and ends the walk: with the title at 2 and three examples, items 3 to 5 are
        // taken.
        for (qsizetype i = items.indexOf(examplesTitle) + 1; i < items.size() && items[i]->data().typeId() == QMetaType::QUrl; ++i)
            m_examples.push_back(items[i]);
    }
}

ApplicationMenus::~ApplicationMenus()
{
    // Neither menu has a parent that would delete it.
    delete openRecent;
    delete help;
}

void ApplicationMenus::addTo(QMenuBar& menuBar, QMenu* fileMenu)
{
    QMenu* file = fileMenu;
    if (!file) {
        file = new QMenu(tr("&File"), &menuBar);
        const QList<QAction*> top = menuBar.actions();
        menuBar.insertMenu(top.isEmpty() ? nullptr : top.first(), file);
    }
    // Null for an empty menu, where inserting before null appends. A File menu of Save and Close
    // becomes New, Open, Open Recent, separator, Save, Close, separator, Clear Cache, Quit.
    QAction* first = file->actions().value(0);
    file->insertAction(first, newDocument);
    file->insertAction(first, openDocument);
    file->insertMenu(first, openRecent);
    if (first)
        file->insertSeparator(first);
    file->addSeparator();
    file->addAction(clearCache);
    file->addAction(quit);
    menuBar.addMenu(help);
}

void ApplicationMenus::showRecentDocuments(const QList<QUrl>& urls)
{
    // This must precede clear(), which deletes the actions the menu owns; afterwards these
    // pointers would dangle.
    for (QAction* recent : m_recentDocuments)
        delete recent;
    m_recentDocuments.clear();
    // Clear Menu belongs to this object, not to the menu, so clear() merely takes it out and it
    // can be added again below.
    openRecent->clear();
    for (const QUrl& url : urls) {
        QAction* recent = openRecent->addAction(QFileInfo(url.toLocalFile()).fileName());
        recent->setToolTip(url.toLocalFile());
        recent->setData(url);
        connect(recent, &QAction::triggered, this, [this, url] { emit recentDocumentChosen(url); });
        m_recentDocuments.push_back(recent);
    }
    if (!urls.isEmpty())
        openRecent->addSeparator();
    openRecent->addAction(clearRecent);
    clearRecent->setEnabled(!urls.isEmpty());
}

} // namespace sm

// The program's own menus: where their items go in each window's bar, what
// is enabled in which state, and what each item does once the program is up.
#include "AppShellTestSupport.h"

#include "app/AppDelegate.h"
#include "app/ApplicationMenus.h"
#include "app/ExamplePresentationsMenuController.h"
#include "common/EventLoop.h"
#include "document/Document.h"
#include "windows/slides/DocumentController.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/slides/SlidesWindowController.h"
#include "windows/slides/SlidesWindowMenus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

using namespace sm;
using namespace sm::test;

namespace {

// Renders a menu or menu bar as text, with each separator as "-", so one list comparison checks
// wording, order and grouping together. A menu holding New, a separator and Quit gives {"New",
// "-", "Quit"}.
QStringList titles(const QList<QAction*>& items)
{
    QStringList result;
    for (const QAction* item : items)
        result << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return result;
}

// Adds nothing to the fixture. The name of its own keeps the tests that build the menus directly
// apart from those that start a whole program.
class ApplicationMenusTest : public ShellFixture { };

TEST_F(ApplicationMenusTest, EachBarGetsTheItemsAroundItsFileMenuAndTheOneHelpMenu)
{
    // Declared before the bars, so it is destroyed after them, and the shared items and Help menu
    // outlive the bars that show them.
    ApplicationMenus menus({});
    // A window with menus of its own, and one with none.
    QMenuBar window;
    QMenu* file = window.addMenu(QStringLiteral("&File"));
    // Export is in place before addTo runs, which makes the split visible: New, Open and Open
    // Recent go in front of it, Clear Cache and Quit behind it, with a separator on each side.
    file->addAction(QStringLiteral("Export"));
    window.addMenu(QStringLiteral("&View"));
    QMenuBar bare;
    menus.addTo(window, file);
    // Without a File menu to fill, addTo makes one. There are no window items to set off, so the
    // two groups are divided by one separator instead of two.
    menus.addTo(bare);

    EXPECT_EQ(titles(window.actions()), (QStringList{"&File", "&View", "&Help"}));
    EXPECT_EQ(titles(file->actions()), (QStringList{"New", "Open\u2026", "Open Recent", "-", "Export", "-", "Clear Cache\u2026", "Quit"}));
    EXPECT_EQ(titles(bare.actions()), (QStringList{"&File", "&Help"}));
    EXPECT_EQ(titles(bare.actions().first()->menu()->actions()), (QStringList{"New", "Open\u2026", "Open Recent", "-", "Clear Cache\u2026", "Quit"}));
    // The same items in both: enabling one enables it everywhere.
    EXPECT_EQ(bare.actions().first()->menu()->actions().first(), menus.newDocument);
    // These compare pointers, not titles: both bars must show the very same menu object, not two
    // menus that happen to read alike.
    EXPECT_EQ(window.actions().last()->menu(), menus.help);
    EXPECT_EQ(bare.actions().last()->menu(), menus.help);
}

TEST_F(ApplicationMenusTest, TheShortcutsWorkInEveryWindowThatHasTheItems)
{
    ApplicationMenus menus({});
    int quits = 0;
    int helps = 0;
    QObject::connect(menus.quit, &QAction::triggered, [&] { ++quits; });
    QObject::connect(menus.showHelp, &QAction::triggered, [&] { ++helps; });
    QMainWindow library;
    QMainWindow slides;
    int shown = 0;
    // The first window stays open while the second is tried, so in the second round both hold the
    // same actions. A key press must still trigger its action exactly once.
    for (QMainWindow* window : {&library, &slides}) {
        SCOPED_TRACE(window == &library ? "first window" : "second window");
        menus.addTo(*window->menuBar());
        // The widget has to be shown first: windowHandle() is null until a native window exists,
        // and the key events below are sent to that handle.
        window->show();
        // Window shortcuts are matched against the active window, so each window is made active,
        // and the pending events are processed, before its keys are sent.
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
        QKeyEvent quitKey(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
        QCoreApplication::sendEvent(window->windowHandle(), &quitKey);
        QKeyEvent helpKey(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(window->windowHandle(), &helpKey);
        ++shown;
        // The counters run on across the rounds, so they must equal the number of windows tried: 1
        // after the first and 2 after the second. A press that did nothing or fired twice would
        // break the equality.
        EXPECT_EQ(quits, shown);
        EXPECT_EQ(helps, shown);
    }
}

TEST_F(ApplicationMenusTest, TheHelpMenuHoldsTheWebItemsOnlyWhenTheBuildNamesASite)
{
    // The menus receive this controller by pointer, so it is declared outside the loop and
    // outlives the menus of both rounds.
    const ExamplePresentationsMenuController examples(places());
    for (const bool web : {false, true}) {
        SCOPED_TRACE(web ? "with a site" : "without a site");
        ApplicationMenus menus({web, &examples, nullptr});
        QStringList expected{"Slidemill Help"};
        if (web)
            expected << "Slidemill Website"
                     << "Tutorials";
        expected << "-"
                 << "Example Presentations"
                 << "Big Text"
                 << "Tables"
                 << "-"
                 << "About Slidemill";
        EXPECT_EQ(titles(menus.help->actions()), expected);
        // Without a site these two pointers stay null instead of naming disabled or hidden items,
        // so code that uses them has to check first.
        EXPECT_EQ(menus.visitWebsite != nullptr, web);
        EXPECT_EQ(menus.visitTutorialsWebsite != nullptr, web);
        // The title is a heading for the examples listed below it, so it can't be chosen.
        EXPECT_FALSE(menus.examplesTitle->isEnabled());
        EXPECT_EQ(menus.toggleDebugFrames, nullptr);
    }
}

TEST_F(ApplicationMenusTest, ChoosingAnExampleOrARecentFileNamesItsFile)
{
    const ExamplePresentationsMenuController examples(places());
    ApplicationMenus menus({false, &examples, nullptr});
    QList<QUrl> examplesChosen;
    QObject::connect(&menus, &ApplicationMenus::exampleChosen, [&](const QUrl& url) { examplesChosen << url; });
    QList<QUrl> recentsChosen;
    QObject::connect(&menus, &ApplicationMenus::recentDocumentChosen, [&](const QUrl& url) { recentsChosen << url; });
    ASSERT_EQ(menus.examples().size(), 2u);
    // The examples are in menu order, Big Text at 0 and Tables at 1, so this triggers the item for
    // tables.md. The item carries its file's URL as its data, and the signal must deliver that
    // same URL.
    menus.examples()[1]->trigger();
    ASSERT_EQ(examplesChosen.size(), 1);
    EXPECT_EQ(examplesChosen[0], menus.examples()[1]->data().toUrl());
    EXPECT_EQ(QFileInfo(examplesChosen[0].toLocalFile()).fileName(), QStringLiteral("tables.md"));

    // This talk is never written to disk: listing it and choosing it need just its URL.
    const QUrl talk = QUrl::fromLocalFile(path(QStringLiteral("talks/my talk.md")));
    menus.showRecentDocuments({talk});
    menus.recentDocuments().front()->trigger();
    ASSERT_EQ(recentsChosen.size(), 1);
    EXPECT_EQ(recentsChosen[0], talk);
    // Still 1 from the earlier choice: a recent file is reported through its own signal and
    // doesn't count as an example.
    EXPECT_EQ(examplesChosen.size(), 1);
}

TEST_F(ApplicationMenusTest, ClearMenuIsEnabledOnlyWhileThereAreRecentFiles)
{
    ApplicationMenus menus({});
    const QUrl one = QUrl::fromLocalFile(path(QStringLiteral("one.md")));
    const QUrl two = QUrl::fromLocalFile(path(QStringLiteral("talks/two.md")));
    // The rows run in order on one menu, so each starts from what the row before it left. The
    // third would prove nothing about removing old items if the second hadn't filled the menu.
    const struct {
        const char* name;
        QList<QUrl> recents;
        QStringList items;
    } cases[] = {
        {"none at first", {}, {"Clear Menu"}},
        {"two, newest first", {two, one}, {"two.md", "one.md", "-", "Clear Menu"}},
        {"none again: the old items go", {}, {"Clear Menu"}},
        {"one", {one}, {"one.md", "-", "Clear Menu"}},
    };
    EXPECT_FALSE(menus.clearRecent->isEnabled());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        menus.showRecentDocuments(c.recents);
        EXPECT_EQ(titles(menus.openRecent->actions()), c.items);
        // The separator and Clear Menu are not counted: two recent files give four menu items but
        // a size of 2. Items show the bare file name, so talks/two.md reads "two.md".
        EXPECT_EQ(menus.recentDocuments().size(), std::size_t(c.recents.size()));
        EXPECT_EQ(menus.clearRecent->isEnabled(), !c.recents.isEmpty());
    }
}

// Once the program is up, each item does what its command does.
class ApplicationMenusCommandsTest : public ShellFixture {
protected:
    AppDelegate::Options options()
    {
        AppDelegate::Options options = shellOptions();
        // Answers the question with no, so the test needs no dialog and the cache is not cleared.
        options.confirmClearCache = [](QWidget*) { return false; };
        return options;
    }
};

TEST_F(ApplicationMenusCommandsTest, TheItemsRunTheirCommands)
{
    const QString talk = write(QStringLiteral("talk.md"), "# One\n");
    AppDelegate delegate(options());
    // The program has to be started before its menus are fetched, because the reference below is
    // taken through the pointer that menus() returns.
    delegate.startUp();
    ApplicationMenus& menus = *delegate.menus();
    DocumentController& documents = delegate.documentController();
    // Waits until the controller reports no open documents, as closing may need the event loop.
    // Each stage below starts from none, so that a document found later was opened by the item
    // under test.
    const auto closeAll = [&] {
        documents.closeAllDocuments();
        return waitUntil([&] { return !documents.hasOpenDocuments(); });
    };

    // A slides window gets the items in its own File menu.
    ASSERT_TRUE(documents.openDocumentWithContentsOfURL(QUrl::fromLocalFile(talk), true));
    Document* document = documents.documentForURL(QUrl::fromLocalFile(talk));
    ASSERT_NE(document, nullptr);
    SlidesWindowController* window = documents.windowControllerForDocument(*document);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowMenus()->file->actions().first(), menus.newDocument);
    EXPECT_EQ(window->slidesWindow().menuBar()->actions().last()->menu(), menus.help);
    ASSERT_TRUE(closeAll());

    // Open Recent lists the files when it opens, and opens the one chosen.
    emit menus.openRecent->aboutToShow();
    ASSERT_EQ(menus.recentDocuments().size(), 1u);
    EXPECT_TRUE(menus.clearRecent->isEnabled());
    menus.recentDocuments().front()->trigger();
    EXPECT_NE(documents.documentForURL(QUrl::fromLocalFile(talk)), nullptr);
    ASSERT_TRUE(closeAll());
    menus.clearRecent->trigger();
    EXPECT_TRUE(documents.recentDocumentURLs().isEmpty());
    emit menus.openRecent->aboutToShow();
    EXPECT_TRUE(menus.recentDocuments().empty());
    EXPECT_FALSE(menus.clearRecent->isEnabled());

    // An example opens its copy.
    ASSERT_FALSE(menus.examples().empty());
    menus.examples().front()->trigger();
    ASSERT_EQ(documents.documents().size(), 1u);
    // The item's URL points into the fixture's examples folder, so the document opened is the copy
    // and not the file under resources.
    EXPECT_EQ(documents.documents().front()->fileURL(), menus.examples().front()->data().toUrl());
    ASSERT_TRUE(closeAll());

    // Clear Cache asks first and says it came from the menu.
    menus.clearCache->trigger();
    // The confirmation was answered with no, yet the event is there: it records that the command
    // was chosen, not that a cache was cleared.
    const AnalyticsEvent* cleared = recorder->last(QStringLiteral("clearCache"));
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->properties()->value(QStringLiteral("source")).toString(), QStringLiteral("menu"));

    menus.about->trigger();
    EXPECT_TRUE(recorder->last(QStringLiteral("openAbout")));

    // Quitting goes through the quit option, which the fixture replaces with a counter, so the
    // test process keeps running.
    menus.quit->trigger();
    EXPECT_EQ(quits, 1);
}

TEST_F(ApplicationMenusCommandsTest, NewAsksWhereToWriteThePresentation)
{
    AppDelegate::Options asking = options();
    // The callback below captures this by reference, so it is declared before the delegate and
    // outlives it.
    int asked = 0;
    asking.chooseNewPresentationURL = [&](QWidget*) {
        ++asked;
        // An empty optional stands for a cancelled choice: the question is asked once, and no
        // document may be opened afterwards.
        return std::optional<QUrl>();
    };
    AppDelegate delegate(asking);
    delegate.startUp();
    delegate.menus()->newDocument->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(delegate.documentController().hasOpenDocuments());
}

} // namespace

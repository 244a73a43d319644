#pragma once
// The program's own menu items, made once and shared by every window's menu
// bar: New, Open, Open Recent, Clear Cache and Quit at the ends of the
// window's File menu; help, the web site, the examples, the debug item and
// About in the Help menu. Every item is a member, so that the program
// connects each one to its command by a name the compiler checks. The
// recent files are listed afresh each time Open Recent opens, and Clear Menu
// is enabled only while there are some.

#include <QList>
#include <QObject>
#include <QUrl>

#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace sm {

class DebugMenuController;
class ExamplePresentationsMenuController;

class ApplicationMenus : public QObject {
    Q_OBJECT
public:
    struct Contents {
        // The web site and the tutorials.
        bool webItems = false;
        // Nothing when null.
        const ExamplePresentationsMenuController* examples = nullptr;
        // The debug item when its switch is on.
        const DebugMenuController* debug = nullptr;
    };

    explicit ApplicationMenus(const Contents& contents, QObject* parent = nullptr);
    ~ApplicationMenus() override;

    // Puts the items into a window's bar: around the items of its File menu
    // (a File menu of their own first in the bar when it has none) and the
    // Help menu last.
    void addTo(QMenuBar& menuBar, QMenu* fileMenu = nullptr);
    // Lists the recent files in Open Recent, newest first.
    void showRecentDocuments(const QList<QUrl>& urls);

    QAction* const newDocument;
    QAction* const openDocument;
    // Shared by every File menu: one recent file an item.
    QMenu* const openRecent;
    // Enabled while the list has files.
    QAction* const clearRecent;
    QAction* const clearCache;
    QAction* const quit;

    QMenu* const help;
    QAction* const showHelp;
    // Null without web items.
    QAction* const visitWebsite;
    QAction* const visitTutorialsWebsite;
    // Disabled: the title of the examples that follow it.
    QAction* const examplesTitle;
    QAction* const about;
    // Null unless the debug switch is on.
    QAction* const toggleDebugFrames;

    // The example presentations in menu order; each item's data is its file.
    const std::vector<QAction*>& examples() const { return m_examples; }
    // The recent files listed now, in menu order.
    const std::vector<QAction*>& recentDocuments() const { return m_recentDocuments; }

signals:
    void recentDocumentChosen(const QUrl& url);
    void exampleChosen(const QUrl& url);

private:
    std::vector<QAction*> m_examples;
    std::vector<QAction*> m_recentDocuments;
};

} // namespace sm

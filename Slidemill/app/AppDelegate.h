#pragma once
// The running program: brings the process up in a fixed order (startUp),
// decides when the library window is shown (LibraryWindowRules), gives every
// window's menu bar the program's own menus (ApplicationMenus) and carries
// their commands (new, open, open recent, the examples, about, help, clear
// cache, quit), answers the requests of later starts of the program (through
// its InstanceRequestHandler), and posts
// "zid.ozodoreduzod.DisplaysChangedNotification" when the number of screens
// changes (once during start-up, since nothing was counted before).

#include "app/InstanceRequestHandler.h"
#include "commands/InstanceRequest.h"
#include "desktop/ExamplePresentationManager.h"
#include "desktop/RecentDocuments.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "windows/library/LibraryWindowRules.h"
#include "windows/slides/DocumentController.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace sm {

class AboutWindowController;
class Analytics;
class ApplicationMenus;
class AnalyticsEventClient;
class DebugMenuController;
class ExamplePresentationsMenuController;
class FloatingWindowManager;
class LibraryWindowController;

class AppDelegate : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The standard ones unless given.
        UserDefaults* userDefaults = nullptr;
        // The desktop's list unless given; "-" writes none.
        QString bookmarksPath;
        std::optional<ExamplePresentationManager::Places> examplePlaces;
        // The platform's screens unless given.
        std::function<std::size_t()> screenCount;
        // Quitting the program (the application's quit unless given).
        std::function<void()> quit;
        // The new presentation's destination (the save dialog unless given).
        std::function<std::optional<QUrl>(QWidget* parent)> chooseNewPresentationURL;
        // Whether the cache is to be cleared (a confirmation unless given).
        std::function<bool(QWidget* parent)> confirmClearCache;
        // Runs the outside editor on a new presentation (the slides
        // window's edit command unless given).
        std::function<void(Document& document)> edit;
        // The process's hub unless given.
        Analytics* analytics = nullptr;
        // Tells the user something went wrong (a message box unless given).
        std::function<void(const QString& message)> alert;
        // Picks templates and themes for new presentations (the system's
        // randomness unless given): a number below the bound.
        std::function<std::size_t(std::size_t bound)> random;
        // Whole start-up: crash log, analytics services, highlighting and
        // installed themes. Tests leave them out.
        bool processServices = true;
    };

    AppDelegate();
    explicit AppDelegate(Options options, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Brings the program up; the steps and their order are listed there.
    void startUp();
    void applicationActivated();
    void applicationDeactivated();
    void updateForNumberOfScreens();
    std::size_t screenCount() const { return m_screenCount; }

    DocumentController& documentController() { return *m_documentController; }
    LibraryWindowRules& libraryWindowRules() { return m_rules; }
    FloatingWindowManager* floatingWindowManager() const { return m_floatingWindowManager.get(); }
    // The items every window's menu bar gets; made during start-up.
    ApplicationMenus* menus() const { return m_menus.get(); }

    // Asks where to write a new presentation, writes and opens it; false
    // when nothing was made. The sender is reported to the analytics.
    bool newDocument(QObject* sender);

    // What later starts of the program ask for.
    InstanceRequestHandler& instanceRequests() { return m_instanceRequests; }
    // Brings the program up and then does what its own start asked for. The
    // request comes last: start-up's first count of the screens tells every
    // slides window that the screens changed, which would end a
    // presentation that the request had just started.
    InstanceReply launch(const InstanceRequest& request);

private:
    // The steps of start-up that are more than a line.
    void startProcessServices();
    void makeApplicationMenus();
    void followApplication();

    // The program was started again without files.
    void reopen(bool hasVisibleWindows);
    // Writes the settings and ends the analytics session.
    void shutDown();

    // The commands of the application menus; the sender is reported to the
    // analytics.
    void openDocument(QObject* sender);
    void openRecentDocument(const QUrl& url);
    void openExamplePresentation(const QUrl& url);
    void about();
    void showHelp();
    void visitWebsite();
    void visitTutorialsWebsite();
    void clearCache(QObject* sender);

    void createLibraryWindow();
    void dropLibraryWindow();
    void documentOpened(Document* document);
    QWidget* activeWindow() const;
    Analytics& analytics() const;
    void quit();

    Options m_options;
    UserDefaults& m_userDefaults;
    RezovadorIdeConfiguration m_configuration;
    RecentDocuments m_recentDocuments;
    std::unique_ptr<DocumentController> m_documentController;
    LibraryWindowRules m_rules;
    std::unique_ptr<ExamplePresentationsMenuController> m_examplePresentationMenuController;
    std::unique_ptr<DebugMenuController> m_debugMenuController;
    std::unique_ptr<ApplicationMenus> m_menus;
    std::unique_ptr<LibraryWindowController> m_libraryWindowController;
    std::unique_ptr<FloatingWindowManager> m_floatingWindowManager;
    std::unique_ptr<AboutWindowController> m_aboutWindowController;
    AnalyticsEventClient* m_eventClient = nullptr;
    std::size_t m_screenCount = 0;
    InstanceRequestHandler m_instanceRequests;
};

} // namespace sm

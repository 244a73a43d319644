/*
 * Ties the parts of the program together: it owns the document controller, the menus, the library
 * and about windows and the rules that react to documents opening and closing. The constructor
 * only builds and connects objects; launch() runs the start-up and then handles the first request.
 * From then on control arrives through signals, from menus, documents, screens and the
 * application's state. Functions in the options, where given, take the place of dialogs, quitting
 * and the screen count, so the same paths run without them.
 */
#include "app/AppDelegate.h"

#include "analytics/Analytics.h"
#include "analytics/AnalyticsEventClient.h"
#include "analytics/AnalyticsServices.h"
#include "app/AboutWindowController.h"
#include "app/ApplicationMenus.h"
#include "app/CrashLog.h"
#include "app/DebugMenuController.h"
#include "app/ExamplePresentationsMenuController.h"
#include "app/NewPresentationCreator.h"
#include "desktop/RecentlyUsedBookmarks.h"
#include "document/Document.h"
#include "foundation/SandboxURLAccess.h"
#include "foundation/Services.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/scripting/Highlighter.h"
#include "rendering/scripting/HighlighterCodeHighlighting.h"
#include "themes/CustomThemePackages.h"
#include "themes/ThemeManager.h"
#include "themes/ThemeResources.h"
#include "toolkit/FolderAccessPanel.h"
#include "windows/floating/FloatingWindowManager.h"
#include "windows/library/LibraryWindowController.h"
#include "windows/presenting/DisplaysChangedNotification.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/slides/SlidesWindowController.h"
#include "windows/slides/SlidesWindowMenus.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#ifndef SLIDEMILL_WEBSITE_URL
#define SLIDEMILL_WEBSITE_URL ""
#endif

namespace sm {

namespace {

QString bookmarksPathFor(const QString& given)
{
    // "-" yields an empty path, while an empty argument selects the default one; any other text is
    // used as it is.
    if (given == QLatin1String("-"))
        return {};
    return given.isEmpty() ? RecentlyUsedBookmarks::defaultPath() : given;
}

std::optional<QUrl> runSaveDialog(QWidget* parent)
{
    QString path = QFileDialog::getSaveFileName(parent, QObject::tr("New Presentation"), QDir::home().filePath(QStringLiteral("presentation.md")),
                                                QObject::tr("Markdown presentations (*.md)"));
    if (path.isEmpty())
        return std::nullopt;
    // "talk" becomes "talk.md", while "talk.txt" keeps the suffix that was typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".md");
    return QUrl::fromLocalFile(path);
}

bool askToClearCache(QWidget* parent)
{
    QMessageBox alert(parent);
    alert.setText(QObject::tr("This deletes all cached images. Are you sure you want to continue?"));
    QPushButton* ok = alert.addButton(QObject::tr("OK"), QMessageBox::AcceptRole);
    alert.addButton(QObject::tr("Cancel"), QMessageBox::RejectRole);
    alert.setDefaultButton(ok);
    if (parent)
        alert.setWindowModality(Qt::WindowModal);
    alert.exec();
    // Closing the box with Escape counts as the Cancel button, so only a real OK gives true.
    return alert.clickedButton() == ok;
}

// The slides window's own command, when it has one that can run.
void sendEdit(DocumentController& controller, Document& document)
{
    // Both the window controller and its menus may be null; then nothing is sent.
    SlidesWindowController* window = controller.windowControllerForDocument(document);
    if (SlidesWindowMenus* menus = window ? window->windowMenus() : nullptr)
        menus->editInEditor->trigger();
}

// The product's web site as the build gives it; empty: no web items.
QString websiteAddress() { return QStringLiteral(SLIDEMILL_WEBSITE_URL); }

} // namespace

AppDelegate::AppDelegate()
    : AppDelegate(Options())
{
}

AppDelegate::AppDelegate(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_userDefaults(m_options.userDefaults ? *m_options.userDefaults : UserDefaults::standard())
    , m_configuration(m_userDefaults)
    , m_recentDocuments(m_userDefaults, bookmarksPathFor(m_options.bookmarksPath))
    , m_documentController(std::make_unique<DocumentController>(m_recentDocuments))
    , m_rules({[this] { return m_documentController->hasOpenDocuments(); }, [this] { createLibraryWindow(); }, [this] { dropLibraryWindow(); },
               [this] { quit(); }})
    , m_instanceRequests({*m_documentController, [this] { return m_floatingWindowManager.get(); },
                          [this](bool hasVisibleWindows) { reopen(hasVisibleWindows); }})
{
    connect(m_documentController.get(), &DocumentController::documentOpened, this, &AppDelegate::documentOpened);
    connect(m_documentController.get(), &DocumentController::documentClosed, this, [this] { m_rules.documentsChanged(); });
}

Analytics& AppDelegate::analytics() const { return m_options.analytics ? *m_options.analytics : Services::current().analytics(); }

void AppDelegate::quit()
{
    // Both the Quit item and the rules end here, so an option set for quitting covers both ways.
    if (m_options.quit)
        m_options.quit();
    else
        QCoreApplication::quit();
}

AppDelegate::~AppDelegate()
{
    // The connections to this object would otherwise last until the QObject base is destroyed,
    // after the members. A close signal sent while the window is being torn down would then reach
    // a half-destroyed delegate.
    if (m_libraryWindowController)
        disconnect(m_libraryWindowController.get(), nullptr, this, nullptr);
}

// Start-up, in this order.
void AppDelegate::startUp()
{
    // The defaults come first because the services started next already read the configuration,
    // for example whether to log to the console.
    m_configuration.registerStandardUserDefaults();
    if (m_options.processServices)
        startProcessServices();
    // The session begins before the first event is logged.
    analytics().beginSession();
    analytics().logAppLaunched();
    // Before any window: each one gets them when it is made.
    makeApplicationMenus();
    // May open the library window.
    m_rules.startUpFinished();
    m_floatingWindowManager = std::make_unique<FloatingWindowManager>(m_userDefaults);
    // The first count: nothing was counted before, so it posts once.
    updateForNumberOfScreens();
    // Connected last, so activation and screen signals reach this object only once the rules,
    // menus and window manager are in place.
    followApplication();
}

// The crash log, console logging when switched on, the analytics services
// the build configures, code highlighting and the user's installed themes.
void AppDelegate::startProcessServices()
{
    CrashLog::install();
    if (m_configuration.consoleLoggingEnabled())
        Log::shared().addLogger(std::make_shared<ConsoleLogger>());
    // Only the services the build configures; none by default.
    m_eventClient = AnalyticsServices::registerConfiguredServices(analytics(), m_configuration).eventClient;
    SandboxURLAccess::sharedInstance().setFolderAccessPanel(showFolderAccessPanel);
    // Code is highlighted wherever a deck is read; the script engine
    // starts loading now, so that code typed later is coloured at once.
    HighlighterCodeHighlighting::registerSharedHighlighter();
    Services::current().highlighter().startLoading();
    CustomThemePackages::loadInstalledCustomThemes(Services::current().themeManager());
}

// The example copies are refreshed when their controller is made.
void AppDelegate::makeApplicationMenus()
{
    // Both controllers are made before the menus, which receive plain pointers to them.
    m_examplePresentationMenuController = std::make_unique<ExamplePresentationsMenuController>(m_options.examplePlaces);
    m_debugMenuController = std::make_unique<DebugMenuController>(m_userDefaults);
    m_menus = std::make_unique<ApplicationMenus>(
        ApplicationMenus::Contents{!websiteAddress().isEmpty(), m_examplePresentationMenuController.get(), m_debugMenuController.get()});
    // The lambdas below capture this reference, which binds them to the menus object and not to
    // the local name. They stay valid after this method returns, as long as m_menus holds that
    // object.
    ApplicationMenus& menus = *m_menus;
    // The action is passed along as the sender, so that the command's origin can be told;
    // SourceNamesProvider names a QAction "menu".
    connect(menus.newDocument, &QAction::triggered, this, [this, &menus] { newDocument(menus.newDocument); });
    connect(menus.openDocument, &QAction::triggered, this, [this, &menus] { openDocument(menus.openDocument); });
    // Filled each time the submenu is about to open, so it shows the documents known at that
    // moment without having to follow every change.
    connect(menus.openRecent, &QMenu::aboutToShow, this, [this, &menus] { menus.showRecentDocuments(m_documentController->recentDocumentURLs()); });
    connect(&menus, &ApplicationMenus::recentDocumentChosen, this, &AppDelegate::openRecentDocument);
    connect(menus.clearRecent, &QAction::triggered, this, [this] { m_recentDocuments.clear(); });
    connect(menus.clearCache, &QAction::triggered, this, [this, &menus] { clearCache(menus.clearCache); });
    connect(menus.quit, &QAction::triggered, this, &AppDelegate::quit);
    connect(menus.showHelp, &QAction::triggered, this, &AppDelegate::showHelp);
    // The website items can be null, so they are checked before connecting.
    if (menus.visitWebsite)
        connect(menus.visitWebsite, &QAction::triggered, this, &AppDelegate::visitWebsite);
    if (menus.visitTutorialsWebsite)
        connect(menus.visitTutorialsWebsite, &QAction::triggered, this, &AppDelegate::visitTutorialsWebsite);
    connect(&menus, &ApplicationMenus::exampleChosen, this, &AppDelegate::openExamplePresentation);
    connect(menus.about, &QAction::triggered, this, &AppDelegate::about);
}

// The screens, the program's activation and its end.
void AppDelegate::followApplication()
{
    // A plain QCoreApplication has no screens or activation state; the cast then gives null and
    // none of these connections is made.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::screenAdded, this, &AppDelegate::updateForNumberOfScreens);
        connect(application, &QGuiApplication::screenRemoved, this, &AppDelegate::updateForNumberOfScreens);
        // Other states, such as hidden or suspended, are ignored.
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationActivated();
            else if (state == Qt::ApplicationInactive)
                applicationDeactivated();
        });
        connect(application, &QCoreApplication::aboutToQuit, this, &AppDelegate::shutDown);
    }
}

void AppDelegate::applicationActivated()
{
    // Coming back starts the same upload as leaving, so queued events get a chance to go out at
    // both moments.
    applicationDeactivated();
    m_rules.applicationActivated();
}

void AppDelegate::applicationDeactivated()
{
    if (m_eventClient)
        m_eventClient->uploadQueuedEvents([](bool) { logDebug(QStringLiteral("Finished uploading keen events")); });
}

void AppDelegate::reopen(bool hasVisibleWindows)
{
    m_rules.reopen(hasVisibleWindows);
    // Without visible windows nothing is raised here, and what to show is left to the rules. With
    // them, the window to raise is looked up after the rules have run.
    if (hasVisibleWindows)
        if (QWidget* window = activeWindow()) {
            window->raise();
            window->activateWindow();
        }
}

void AppDelegate::shutDown()
{
    // Runs on aboutToQuit, whichever way the quit began: the settings are written out first, then
    // the session ends.
    m_userDefaults.synchronize();
    analytics().endSession();
}

void AppDelegate::updateForNumberOfScreens()
{
    const std::size_t count = m_options.screenCount ? m_options.screenCount() : std::size_t(QGuiApplication::screens().size());
    // Only a changed count is posted: going from two screens to one notifies once, and a further
    // signal that still finds one does nothing.
    if (count == m_screenCount)
        return;
    // Stored before posting, so an observer whose reaction leads back here finds the new count and
    // does not cause a second post.
    m_screenCount = count;
    NotificationCenter::defaultCenter().post(DisplaysChangedNotification);
}

void AppDelegate::createLibraryWindow()
{
    LibraryWindowController::Dependencies dependencies;
    dependencies.documentController = m_documentController.get();
    dependencies.examplePlaces = m_options.examplePlaces;
    dependencies.newDocument = [this](QObject* sender) { newDocument(sender); };
    dependencies.analytics = &analytics();
    m_libraryWindowController = std::make_unique<LibraryWindowController>(std::move(dependencies));
    // Start-up makes the menus before the rules can ask for this window; the check covers a call
    // before that.
    if (m_menus)
        m_menus->addTo(*m_libraryWindowController->window().menuBar());
    // The rules may drop the window in answer, so they are told through a queued call, after the
    // close event has been handled. With this object as the context, the call is discarded if the
    // delegate is destroyed first.
    connect(m_libraryWindowController.get(), &LibraryWindowController::windowWillClose, this, [this] {
        // Not inside the window's own close handling.
        QMetaObject::invokeMethod(
            this, [this] { m_rules.libraryWindowClosedByUser(); }, Qt::QueuedConnection);
    });
    m_libraryWindowController->showWindow();
}

void AppDelegate::dropLibraryWindow()
{
    // Releasing first empties the member at once, so activeWindow() no longer offers this window
    // and a second call returns early.
    LibraryWindowController* controller = m_libraryWindowController.release();
    if (!controller)
        return;
    // Without this, a close signal from the window on its way out would be taken for the user
    // closing it.
    disconnect(controller, nullptr, this, nullptr);
    controller->window().hide();
    // It may be in the middle of its own event (a double click that opened
    // a presentation): it goes when the event loop turns.
    controller->deleteLater();
}

void AppDelegate::documentOpened(Document* document)
{
    if (SlidesWindowController* controller = m_documentController->windowControllerForDocument(*document); controller && m_menus) {
        // The slides window may have a File menu of its own, which is passed to the shared menus;
        // null when it has no menus.
        SlidesWindowMenus* windowMenus = controller->windowMenus();
        m_menus->addTo(*controller->slidesWindow().menuBar(), windowMenus ? windowMenus->file : nullptr);
    }
    // Told last, because the rules may drop the library window, and the new document's window has
    // its menus by then.
    m_rules.documentsChanged();
}

QWidget* AppDelegate::activeWindow() const
{
    // The order matters: the active window, then the library window, then the first visible
    // top-level window. Null is possible, and the dialogs that take the result as their parent
    // then have none.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (m_libraryWindowController)
        return &m_libraryWindowController->window();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isWindow())
            return window;
    return nullptr;
}

bool AppDelegate::newDocument(QObject* sender)
{
    NewPresentationCreator::Hooks hooks;
    // Unlike the other commands, this one prefers the library window as the parent even when
    // another window is active.
    QWidget* parent = m_libraryWindowController ? &m_libraryWindowController->window() : activeWindow();
    hooks.chooseDestination = [this, parent] { return m_options.chooseNewPresentationURL ? m_options.chooseNewPresentationURL(parent) : runSaveDialog(parent); };
    hooks.open = [this](const QUrl& url) { return m_documentController->openDocumentWithContentsOfURL(url, true); };
    // With no edit option, the slides window's own menu action is triggered, so editing starts
    // just as if the user had chosen it.
    hooks.edit = [this](Document& document) {
        if (m_options.edit)
            m_options.edit(document);
        else
            sendEdit(*m_documentController, document);
    };
    hooks.alert = [this, parent](const QString& message) {
        if (m_options.alert)
            m_options.alert(message);
        else
            QMessageBox::warning(parent, tr("New Presentation"), message);
    };
    NewPresentationCreator::Sources sources;
    sources.analytics = &analytics();
    sources.random = m_options.random;
    // The creator lives only for this call; its hooks hold the dialogs and the document
    // controller, and its result says how the command went.
    NewPresentationCreator creator(std::move(hooks), std::move(sources));
    return creator.newDocument(sender);
}

void AppDelegate::openDocument(QObject* sender)
{
    // Logged before the panel opens, so a panel that is then cancelled counts as well.
    analytics().logOpenDocument(sender);
    m_documentController->runOpenPanel(activeWindow());
}

void AppDelegate::openRecentDocument(const QUrl& url) { m_documentController->openDocumentWithContentsOfURL(url, true); }

void AppDelegate::openExamplePresentation(const QUrl& url)
{
    // Receives the reason for a failure, which goes into the log line together with the example's
    // URL.
    QString error;
    if (!m_documentController->openDocumentWithContentsOfURL(url, true, &error))
        logError(QStringLiteral("Could not open the example %1: %2").arg(url.toString(), error));
}

void AppDelegate::about()
{
    analytics().logDisplayAboutWindow();
    // Each call builds a new window, reads the credits again and destroys the previous window, so
    // at most one is open.
    m_aboutWindowController = std::make_unique<AboutWindowController>();
    m_aboutWindowController->showWindow();
}

void AppDelegate::showHelp()
{
    analytics().logHelpOpened();
    // The help is a page among the program's own resources, opened in whatever the desktop uses
    // for such files.
    QDesktopServices::openUrl(QUrl::fromLocalFile(ThemeResources::resourcePath(QStringLiteral("help/index.html"))));
}

void AppDelegate::visitWebsite()
{
    analytics().logVisitSlidemillWebsite();
    if (!websiteAddress().isEmpty())
        QDesktopServices::openUrl(QUrl(websiteAddress()));
}

void AppDelegate::visitTutorialsWebsite()
{
    analytics().logVisitSlidemillTutorialsWebsite();
    // The leading slash replaces the whole path of the address: one ending in "/app/" leads to
    // "/help/tutorials/" on the same host, not to "/app/help/tutorials/".
    if (!websiteAddress().isEmpty())
        QDesktopServices::openUrl(QUrl(websiteAddress()).resolved(QUrl(QStringLiteral("/help/tutorials/"))));
}

void AppDelegate::clearCache(QObject* sender)
{
    QWidget* parent = activeWindow();
    const bool accepted = m_options.confirmClearCache ? m_options.confirmClearCache(parent) : askToClearCache(parent);
    // Logged after the answer and in both cases, so a refusal is recorded too; only an accepted
    // one goes on to clear the cache.
    analytics().logClearCache(sender, accepted);
    if (accepted)
        Services::current().assetCache().clearCache();
}

InstanceReply AppDelegate::launch(const InstanceRequest& request)
{
    // Must come before the request: a document opened by it needs the menus, and the handler can
    // get the floating window manager only once it has been made.
    startUp();
    return m_instanceRequests.handle(request);
}

} // namespace sm

#include "app/AppDelegate.h"

#include "analytics/Analytics.h"
#include "analytics/AnalyticsEventClient.h"
#include "analytics/AnalyticsServices.h"
#include "app/AboutWindowController.h"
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
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#ifndef SLIDEMILL_WEBSITE_URL
#define SLIDEMILL_WEBSITE_URL ""
#endif

namespace sm {

namespace {

QString bookmarksPathFor(const QString& given)
{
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
    return alert.clickedButton() == ok;
}

// The slides window's own command, when it has one that can run.
void sendEdit(DocumentController& controller, Document& document)
{
    SlidesWindowController* window = controller.windowControllerForDocument(document);
    if (SlidesWindowMenus* menus = window ? window->windowMenus() : nullptr)
        menus->editInEditor->trigger();
}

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
    if (m_options.quit)
        m_options.quit();
    else
        QCoreApplication::quit();
}

AppDelegate::~AppDelegate()
{
    if (m_libraryWindowController)
        disconnect(m_libraryWindowController.get(), nullptr, this, nullptr);
}

void AppDelegate::startUp()
{
    m_configuration.registerStandardUserDefaults();
    if (m_options.processServices) {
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
    analytics().beginSession();
    analytics().logAppLaunched();
    m_examplePresentationMenuController = std::make_unique<ExamplePresentationsMenuController>(m_options.examplePlaces);
    m_debugMenuController = std::make_unique<DebugMenuController>(m_userDefaults);
}

void AppDelegate::finishStartUp()
{
    m_rules.startUpFinished();
    m_floatingWindowManager = std::make_unique<FloatingWindowManager>(m_userDefaults);
    updateForNumberOfScreens();
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::screenAdded, this, &AppDelegate::updateForNumberOfScreens);
        connect(application, &QGuiApplication::screenRemoved, this, &AppDelegate::updateForNumberOfScreens);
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
    if (hasVisibleWindows)
        if (QWidget* window = activeWindow()) {
            window->raise();
            window->activateWindow();
        }
}

void AppDelegate::shutDown()
{
    m_userDefaults.synchronize();
    analytics().endSession();
}

void AppDelegate::updateForNumberOfScreens()
{
    const std::size_t count = m_options.screenCount ? m_options.screenCount() : std::size_t(QGuiApplication::screens().size());
    if (count == m_screenCount)
        return;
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
    installApplicationMenus(*m_libraryWindowController->window().menuBar());
    connect(m_libraryWindowController.get(), &LibraryWindowController::windowWillClose, this, [this] {
        // Not inside the window's own close handling.
        QMetaObject::invokeMethod(
            this, [this] { m_rules.libraryWindowClosedByUser(); }, Qt::QueuedConnection);
    });
    m_libraryWindowController->showWindow();
}

void AppDelegate::dropLibraryWindow()
{
    LibraryWindowController* controller = m_libraryWindowController.release();
    if (!controller)
        return;
    disconnect(controller, nullptr, this, nullptr);
    controller->window().hide();
    // It may be in the middle of its own event (a double click that opened
    // a presentation): it goes when the event loop turns.
    controller->deleteLater();
}

void AppDelegate::documentOpened(Document* document)
{
    if (SlidesWindowController* controller = m_documentController->windowControllerForDocument(*document))
        installApplicationMenus(*controller->slidesWindow().menuBar());
    m_rules.documentsChanged();
}

QWidget* AppDelegate::activeWindow() const
{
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
    QWidget* parent = m_libraryWindowController ? &m_libraryWindowController->window() : activeWindow();
    hooks.chooseDestination = [this, parent] { return m_options.chooseNewPresentationURL ? m_options.chooseNewPresentationURL(parent) : runSaveDialog(parent); };
    hooks.open = [this](const QUrl& url) { return m_documentController->openDocumentWithContentsOfURL(url, true); };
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
    NewPresentationCreator creator(std::move(hooks), std::move(sources));
    return creator.newDocument(sender);
}

void AppDelegate::openDocument(QObject* sender)
{
    analytics().logOpenDocument(sender);
    m_documentController->runOpenPanel(activeWindow());
}

void AppDelegate::openExamplePresentation(const QUrl& url)
{
    QString error;
    if (!m_documentController->openDocumentWithContentsOfURL(url, true, &error))
        logError(QStringLiteral("Could not open the example %1: %2").arg(url.toString(), error));
}

void AppDelegate::about()
{
    analytics().logDisplayAboutWindow();
    m_aboutWindowController = std::make_unique<AboutWindowController>();
    m_aboutWindowController->showWindow();
}

void AppDelegate::showHelp()
{
    analytics().logHelpOpened();
    QDesktopServices::openUrl(QUrl::fromLocalFile(ThemeResources::resourcePath(QStringLiteral("help/index.html"))));
}

QString AppDelegate::websiteAddress() { return QStringLiteral(SLIDEMILL_WEBSITE_URL); }

void AppDelegate::visitWebsite()
{
    analytics().logVisitSlidemillWebsite();
    if (!websiteAddress().isEmpty())
        QDesktopServices::openUrl(QUrl(websiteAddress()));
}

void AppDelegate::visitTutorialsWebsite()
{
    analytics().logVisitSlidemillTutorialsWebsite();
    if (!websiteAddress().isEmpty())
        QDesktopServices::openUrl(QUrl(websiteAddress()).resolved(QUrl(QStringLiteral("/help/tutorials/"))));
}

void AppDelegate::clearCache(QObject* sender)
{
    QWidget* parent = activeWindow();
    const bool accepted = m_options.confirmClearCache ? m_options.confirmClearCache(parent) : askToClearCache(parent);
    analytics().logClearCache(sender, accepted);
    if (accepted)
        Services::current().assetCache().clearCache();
}

void AppDelegate::fillRecentMenu(QMenu& menu)
{
    menu.clear();
    const QList<QUrl> recents = m_documentController->recentDocumentURLs();
    for (const QUrl& url : recents) {
        QAction* item = menu.addAction(QFileInfo(url.toLocalFile()).fileName());
        item->setToolTip(url.toLocalFile());
        connect(item, &QAction::triggered, this, [this, url] { m_documentController->openDocumentWithContentsOfURL(url, true); });
    }
    if (!recents.isEmpty())
        menu.addSeparator();
    QAction* clear = menu.addAction(tr("Clear Menu"));
    clear->setEnabled(!recents.isEmpty());
    connect(clear, &QAction::triggered, this, [this] { m_recentDocuments.clear(); });
}

void AppDelegate::installApplicationMenus(QMenuBar& menuBar)
{
    QMenu* file = nullptr;
    for (QAction* item : menuBar.actions())
        if (item->menu() && item->text() == tr("&File"))
            file = item->menu();
    if (!file) {
        file = new QMenu(tr("&File"), &menuBar);
        const QList<QAction*> top = menuBar.actions();
        menuBar.insertMenu(top.isEmpty() ? nullptr : top.first(), file);
    }
    QAction* first = file->actions().value(0);
    QAction* newItem = new QAction(tr("New"), file);
    newItem->setObjectName(QStringLiteral("newDocument:"));
    newItem->setShortcut(QKeySequence::New);
    connect(newItem, &QAction::triggered, this, [this, newItem] { newDocument(newItem); });
    QAction* openItem = new QAction(tr("Open\u2026"), file);
    openItem->setObjectName(QStringLiteral("openDocument:"));
    openItem->setShortcut(QKeySequence::Open);
    connect(openItem, &QAction::triggered, this, [this, openItem] { openDocument(openItem); });
    auto* recent = new QMenu(tr("Open Recent"), file);
    recent->setObjectName(QStringLiteral("openRecentMenu"));
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecentMenu(*recent); });
    file->insertAction(first, newItem);
    file->insertAction(first, openItem);
    file->insertMenu(first, recent);
    if (first)
        file->insertSeparator(first);
    file->addSeparator();
    QAction* clearItem = file->addAction(tr("Clear Cache\u2026"));
    clearItem->setObjectName(QStringLiteral("clearCache:"));
    connect(clearItem, &QAction::triggered, this, [this, clearItem] { clearCache(clearItem); });
    QAction* quitItem = file->addAction(tr("Quit"));
    quitItem->setObjectName(QStringLiteral("terminate:"));
    quitItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quitItem, &QAction::triggered, this, &AppDelegate::quit);

    QMenu* help = menuBar.addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    QAction* helpItem = help->addAction(tr("Slidemill Help"));
    helpItem->setShortcut(QKeySequence::HelpContents);
    connect(helpItem, &QAction::triggered, this, &AppDelegate::showHelp);
    if (!websiteAddress().isEmpty()) {
        connect(help->addAction(tr("Slidemill Website")), &QAction::triggered, this, &AppDelegate::visitWebsite);
        connect(help->addAction(tr("Tutorials")), &QAction::triggered, this, &AppDelegate::visitTutorialsWebsite);
    }
    help->addSeparator();
    QAction* examplesTitle = help->addAction(tr("Example Presentations"));
    examplesTitle->setObjectName(QStringLiteral("exampleTitleMenuItem"));
    examplesTitle->setEnabled(false);
    help->addSeparator();
    QAction* about = help->addAction(tr("About Slidemill"));
    about->setObjectName(QStringLiteral("about:"));
    connect(about, &QAction::triggered, this, &AppDelegate::about);
    // The examples directly after their title, then the debug item
    // relative to it.
    if (m_examplePresentationMenuController)
        m_examplePresentationMenuController->setupMenuItems(*help, *examplesTitle, [this](const QUrl& url) { openExamplePresentation(url); });
    if (m_debugMenuController)
        m_debugMenuController->setupMenuItems(*help, *examplesTitle);
}

InstanceReply AppDelegate::launch(const InstanceRequest& request)
{
    startUp();
    finishStartUp();
    return m_instanceRequests.handle(request);
}

} // namespace sm

/*
 * The constructor builds the page, its channel and its injected script, then queues the load. From
 * there traffic runs both ways: the script's functions call the bridge, which reports to the item,
 * and the item's commands come back through the runner set here. Item and view may go in either
 * order, so each is reached through a guarded pointer.
 */
#include "views/WebVideoView.h"

#include "platform/Log.h"
#include "rendering/media/SlideMediaWebVideoView.h"
#include "views/WebVideoBridge.h"
#include "views/WebVideoPage.h"

#include <QChildEvent>
#include <QFile>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace sm {

namespace {
// The page may call the player's ready function before the channel has
// connected: reports wait for it.
constexpr char bridgeFunctions[] = R"JS(
var app = null;
var player;
var slidemillPendingReports = [];
function slidemillReport(call) { if (app) call(app); else slidemillPendingReports.push(call); }
if (typeof qt !== 'undefined' && qt.webChannelTransport) {
    new QWebChannel(qt.webChannelTransport, function (channel) {
        app = channel.objects.app;
        var pending = slidemillPendingReports;
        slidemillPendingReports = [];
        pending.forEach(function (call) { call(app); });
    });
}
function stateChanged(x) { slidemillReport(function (a) { a.webViewPlayerStateChanged(x); }); }
function onYouTubePlayerReady(p) {
    player = p;
    slidemillReport(function (a) { a.webViewPlayerDidLoad(); });
    player.addEventListener('onStateChange', 'stateChanged');
}
)JS";
} // namespace

QString WebVideoView::bridgeScript()
{
    // Built once per process, on first use. A failed read is kept too: later views get the same
    // empty script, with no second attempt or log line.
    static const QString script = [] {
        QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        if (!channelScript.open(QIODevice::ReadOnly)) {
            logError(QStringLiteral("The web channel's script is missing: online videos cannot be driven"));
            return QString();
        }
        // The channel's script goes first because the bridge functions use QWebChannel as soon as
        // they run.
        return QString::fromUtf8(channelScript.readAll()) + QString::fromLatin1(bridgeFunctions);
    }();
    return script;
}

WebVideoView::WebVideoView(SlideMediaWebVideoView& item, QWidget* parent)
    : QWebEngineView(parent)
    , m_item(&item)
{
    setFocusPolicy(Qt::NoFocus);
    const QUrl playerPage = item.embeddedPlayerURL();
    m_page = new WebVideoPage(playerPage, this);
    m_page->settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    // Nothing beyond the player itself: no icon of the page.
    m_page->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // The page owns the channel and the channel owns the bridge, so both go with the page.
    auto* channel = new QWebChannel(m_page);
    channel->registerObject(QStringLiteral("app"), new WebVideoBridge(&item, channel));
    m_page->setWebChannel(channel);
    QWebEngineScript script;
    script.setName(QStringLiteral("slidemill-video-bridge"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // Isolated worlds do not share their globals with the page, so the player could not find its
    // ready function there.
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(bridgeScript());
    m_page->scripts().insert(script);
    setPage(m_page);
    refuseFocus();
    connect(m_page, &QWebEnginePage::loadFinished, this, &WebVideoView::loadFinished);
    QPointer<WebVideoPage> page = m_page;
    // The item keeps this runner and may call it after the page is gone; the command then does
    // nothing.
    item.setScriptRunner([page](const QString& command) {
        if (page)
            page->runJavaScript(command);
    });
    // The load starts from the event loop: a slide switch returns with the
    // poster shown, and the page follows.
    if (playerPage.isValid())
        QMetaObject::invokeMethod(
            m_page, [page, playerPage] { page->load(playerPage); }, Qt::QueuedConnection);
}

WebVideoView::~WebVideoView()
{
    if (m_item)
        m_item->setScriptRunner({});
}

void WebVideoView::loadFinished(bool ok)
{
    refuseFocus();
    m_loaded = ok;
    emit playerPageLoaded(ok);
}

// Covers only the widgets that exist now, so it has to run again on child events and after each
// load.
void WebVideoView::refuseFocus()
{
    setFocusPolicy(Qt::NoFocus);
    if (QWidget* proxy = focusProxy())
        proxy->setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
}

// ChildAdded can arrive while the child is still being constructed and may yet set its own policy;
// ChildPolished comes later and gives a second pass.
bool WebVideoView::event(QEvent* event)
{
    // The engine makes the widget that shows the page when it likes.
    if (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildAdded)
        refuseFocus();
    return QWebEngineView::event(event);
}

} // namespace sm

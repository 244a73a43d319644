/*
 * Holds a web page to one address by answering the engine's requests to navigate, open windows and
 * use features. Refused navigations and windows are counted, and refused navigations are logged
 * without their query.
 */
#include "views/WebVideoPage.h"

#include "platform/Log.h"
#include "views/WebVideoEngine.h"

namespace sm {

WebVideoPage::WebVideoPage(QUrl playerPage, QObject* parent)
    : QWebEnginePage(webVideoProfile(), parent)
    , m_playerPage(std::move(playerPage))
{
    connect(this, &QWebEnginePage::featurePermissionRequested, this, &WebVideoPage::denyFeature);
}

bool WebVideoPage::mayNavigate(const QUrl& playerPage, const QUrl& url, NavigationType type)
{
    if (type == NavigationTypeLinkClicked)
        return false;
    // Query and fragment are not compared, so the player may reload itself with other parameters.
    // port() is -1 when none is written, so an explicit default port does not match an omitted
    // one.
    return url.scheme() == playerPage.scheme() && url.host() == playerPage.host() && url.port() == playerPage.port()
           && url.path() == playerPage.path();
}

bool WebVideoPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // The player's own frames load what the service needs; the page itself
    // and every click stay on the player.
    if (!isMainFrame && type != NavigationTypeLinkClicked)
        return true;
    if (mayNavigate(m_playerPage, url, type))
        return true;
    ++m_refusedNavigations;
    logInfo(QStringLiteral("The video player may not open %1").arg(url.toString(QUrl::RemoveQuery)));
    return false;
}

QWebEnginePage* WebVideoPage::createWindow(WebWindowType)
{
    ++m_refusedWindows;
    // Without a page to load into, the engine drops the request.
    return nullptr;
}

void WebVideoPage::denyFeature(const QUrl& origin, Feature feature)
{
    setFeaturePermission(origin, feature, PermissionDeniedByUser);
}

} // namespace sm

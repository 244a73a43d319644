#pragma once
// The page that shows an online video's embedded player. It stays on the
// player page: its main frame goes nowhere else, links clicked inside the
// player are refused, it opens no windows, and every request for a device
// or a permission (camera, microphone, location, notifications) is denied.
// The page reports through a web channel on which only the bridge object
// is registered.

#include <QUrl>
#include <QWebEnginePage>

namespace sm {

class WebVideoPage : public QWebEnginePage {
    Q_OBJECT
public:
    WebVideoPage(QUrl playerPage, QObject* parent = nullptr);

    const QUrl& playerPage() const { return m_playerPage; }
    // Navigations refused so far, for tests and the log.
    int refusedNavigations() const { return m_refusedNavigations; }
    int refusedWindows() const { return m_refusedWindows; }

    // Whether the main frame may go to that address: the player page only
    // (scheme, host, port and path), and never by a click.
    static bool mayNavigate(const QUrl& playerPage, const QUrl& url, NavigationType type);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    void denyFeature(const QUrl& origin, Feature feature);

    QUrl m_playerPage;
    int m_refusedNavigations = 0;
    int m_refusedWindows = 0;
};

} // namespace sm

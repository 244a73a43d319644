#pragma once
// The live player of an online video: a web view that loads the embedded
// player page of the item and joins it to the item. The page gets the
// bridge ("app", its only object) and, as each document is created, the
// channel's script and the two functions the player page calls: the
// player's ready call, which keeps the player for the commands, reports
// the load and asks for every state change, and the state-change handler.
// The item's commands run in the page as script.
//
// The view stays hidden until its page has loaded, so the item's poster
// shows until then. Neither the view nor anything inside it takes the
// keyboard focus: keys keep going to the slide windows.

#include <QPointer>
#include <QWebEngineView>

namespace sm {

class SlideMediaWebVideoView;
class WebVideoPage;

class WebVideoView : public QWebEngineView {
    Q_OBJECT
public:
    WebVideoView(SlideMediaWebVideoView& item, QWidget* parent);
    ~WebVideoView() override;

    WebVideoPage* playerPage() const { return m_page; }
    bool isLoaded() const { return m_loaded; }

    // The script put into every document of the page.
    static QString bridgeScript();

signals:
    void playerPageLoaded(bool ok);

protected:
    bool event(QEvent* event) override;

private:
    void refuseFocus();
    void loadFinished(bool ok);

    QPointer<SlideMediaWebVideoView> m_item;
    WebVideoPage* m_page = nullptr;
    bool m_loaded = false;
};

} // namespace sm

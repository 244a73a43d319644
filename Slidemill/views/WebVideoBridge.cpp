/*
 * Passes each call from the page on to the view through a guarded pointer, so a report that
 * arrives after the view's end is dropped.
 */
#include "views/WebVideoBridge.h"

#include "rendering/media/SlideMediaWebVideoView.h"

namespace sm {

WebVideoBridge::WebVideoBridge(SlideMediaWebVideoView* view, QObject* parent)
    : QObject(parent)
    , m_view(view)
{
}

void WebVideoBridge::webViewPlayerDidLoad()
{
    if (m_view)
        m_view->webVideoDidLoad();
}

void WebVideoBridge::webViewPlayerStateChanged(int state)
{
    if (m_view)
        m_view->webVideoChangedPlayingState(state);
}

} // namespace sm

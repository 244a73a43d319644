#include "rendering/media/GifFrameClock.h"

#include "rendering/media/SlideMediaGifView.h"

#include <algorithm>

namespace sm {

GifFrameClock::GifFrameClock()
{
    m_elapsed.start();
    m_timer.setInterval(tickIntervalMilliseconds);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &GifFrameClock::tick);
}

GifFrameClock& GifFrameClock::sharedClock()
{
    static GifFrameClock* clock = new GifFrameClock();
    return *clock;
}

double GifFrameClock::now() const
{
    if (m_timeSource)
        return m_timeSource();
    return double(m_elapsed.nsecsElapsed()) / 1.0e9;
}

void GifFrameClock::addView(SlideMediaGifView* view)
{
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    if (!m_timer.isActive())
        m_timer.start();
}

void GifFrameClock::removeView(SlideMediaGifView* view)
{
    std::erase(m_views, view);
    if (m_views.empty())
        m_timer.stop();
}

void GifFrameClock::tick()
{
    ++m_tickCount;
    // A view may leave while another one repaints.
    const std::vector<SlideMediaGifView*> views = m_views;
    for (SlideMediaGifView* view : views)
        if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->clockTicked();
}

} // namespace sm

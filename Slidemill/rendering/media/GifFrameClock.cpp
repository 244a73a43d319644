/*
 * Passes each timer timeout on to the registered clients. Ticks carry no time of their own: a
 * client that needs it asks now(), which reads the elapsed timer or the replacement source, so a
 * late tick does not shift the time read.
 */
#include "rendering/media/GifFrameClock.h"

#include "foundation/Services.h"
#include <algorithm>

namespace sm {

GifFrameClock::GifFrameClock()
{
    m_elapsed.start();
    m_timer.setInterval(tickIntervalMilliseconds);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &GifFrameClock::tick);
}

GifFrameClock& Services::frameClock()
{
    // Kept for the process, as GIF views may tick until the very end.
    return made(m_frameClock, [] { return keptForTheProcess(new GifFrameClock()); });
}

double GifFrameClock::now() const
{
    if (m_timeSource)
        return m_timeSource();
    return double(m_elapsed.nsecsElapsed()) / 1.0e9;
}

void GifFrameClock::addClient(GifFrameClockClient* client)
{
    if (!client || std::find(m_clients.begin(), m_clients.end(), client) != m_clients.end())
        return;
    m_clients.push_back(client);
    if (!m_timer.isActive())
        m_timer.start();
}

void GifFrameClock::removeClient(GifFrameClockClient* client)
{
    std::erase(m_clients, client);
    if (m_clients.empty())
        m_timer.stop();
}

void GifFrameClock::tick()
{
    ++m_tickCount;
    // A client may leave while another one repaints.
    const std::vector<GifFrameClockClient*> clients = m_clients;
    // Walks the copy because clockTicked may add or remove clients. The lookup skips one removed
    // earlier in this tick, whose pointer may dangle; one added now waits for the next tick.
    for (GifFrameClockClient* client : clients)
        if (std::find(m_clients.begin(), m_clients.end(), client) != m_clients.end())
            client->clockTicked();
}

} // namespace sm

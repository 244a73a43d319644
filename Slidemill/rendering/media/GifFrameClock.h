#pragma once
// The one clock that advances the animated GIFs on screen. It ticks on the
// main thread at about the screen's refresh rate, and only while at least
// one client (a GIF on a slide view shown on screen) follows it; thumbnails, hidden
// slide views and off-screen renders cost no ticks. Time is wall-clock
// time in seconds. Main thread only.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

namespace sm {

// What the clock drives: told of every tick while it follows the clock.
class GifFrameClockClient {
public:
    virtual void clockTicked() = 0;

protected:
    ~GifFrameClockClient() = default;
};

class GifFrameClock : public QObject {
    Q_OBJECT
public:
    static constexpr int tickIntervalMilliseconds = 16;

    GifFrameClock();

    // Seconds since the clock was made, or what the source answers.
    double now() const;
    // Replaces the wall clock (tests step time by hand); empty: the wall clock.
    void setTimeSource(std::function<double()> source) { m_timeSource = std::move(source); }

    // Clients ticked on every tick; the timer runs while there is one.
    void addClient(GifFrameClockClient* client);
    void removeClient(GifFrameClockClient* client);
    bool isRunning() const { return m_timer.isActive(); }
    int tickCount() const { return m_tickCount; }
    // One tick now, as the timer gives it.
    void tick();

private:
    QElapsedTimer m_elapsed;
    std::function<double()> m_timeSource;
    QTimer m_timer;
    std::vector<GifFrameClockClient*> m_clients;
    int m_tickCount = 0;
};

} // namespace sm

#include "commands/InterruptSignals.h"

#include <atomic>
#include <csignal>

namespace sm::app {

namespace {

// Written by the handler: the one state a signal handler may touch.
std::atomic<int> noted{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int handled[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[3];

extern "C" void note(int signal)
{
    int none = 0;
    noted.compare_exchange_strong(none, signal);
}

} // namespace

InterruptSignals::InterruptSignals()
{
    noted = 0;
    struct sigaction action = {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i)
        sigaction(handled[i], &action, &previous[i]);
    // Stays ignored: whatever the process writes later fails the same way.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

InterruptSignals::~InterruptSignals()
{
    for (int i = 0; i < 3; ++i)
        sigaction(handled[i], &previous[i], nullptr);
}

int InterruptSignals::received() { return noted.load(); }

} // namespace sm::app

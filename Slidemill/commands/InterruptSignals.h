#pragma once
// Long commands stop cleanly on SIGINT, SIGTERM and SIGHUP: while a guard
// lives, the signal is only noted, and the command checks between steps,
// removes what it had begun and exits with 128 + the signal's number.
// SIGXFSZ is ignored from then on, so a file-size limit makes writes fail
// with an error the command reports instead of killing the process.

namespace sm::app {

class InterruptSignals {
public:
    InterruptSignals();
    ~InterruptSignals();
    InterruptSignals(const InterruptSignals&) = delete;
    InterruptSignals& operator=(const InterruptSignals&) = delete;

    // The number of the first signal noted; 0 for none.
    static int received();
    static bool wasReceived() { return received() != 0; }
    // 128 + the signal's number.
    static int exitStatus() { return 128 + received(); }
};

} // namespace sm::app

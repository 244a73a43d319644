#pragma once
// Whether the program's windows can open here. Without a display Qt stops
// the program with an abort and a hint about reinstalling it; the user is
// told plainly instead that a window needs a display, and which command
// works without one, and the program ends with status 2.

#include <QProcessEnvironment>
#include <QString>

namespace sm::app {

// The exit status when no window can open.
inline constexpr int NoDisplayExitStatus = 2;

// Nothing in the environment names a display: no platform chosen
// (QT_QPA_PLATFORM) and neither DISPLAY nor WAYLAND_DISPLAY set.
bool environmentLacksDisplay(const QProcessEnvironment& environment);

// What the user is told, as one or more lines without the final newline.
QString noDisplayMessage();

// While it lives, a platform that cannot start (a display named but not
// reachable) ends the program with the message and NoDisplayExitStatus
// instead of Qt's abort. Made just before the windowed application.
class PlatformStartGuard {
public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

} // namespace sm::app

#pragma once
// The program is three executables behind one command. `slidemill` only
// looks at its first argument and becomes (exec) the program that runs it:
// slidemill-windows for the commands that may open windows, linked with the
// widgets and the web engine, and slidemill-headless for everything else,
// which loads neither and so starts in a fraction of the time. Plain C++
// without Qt, so that the choice itself costs nothing.

#include <array>
#include <string_view>

namespace sm::app {

enum class CommandApplication {
    // A QGuiApplication, on the offscreen platform unless one is chosen.
    Headless,
    // A QApplication: the program's windows.
    Windowed,
};

inline constexpr const char* HeadlessProgramName = "slidemill-headless";
inline constexpr const char* WindowProgramName = "slidemill-windows";

// The commands that run headless, as the program's table names them, and
// "help", which asks for the list as --help does.
inline constexpr std::array<std::string_view, 11> HeadlessCommandNames = {
    "--help",
    "--version",
    "--features",
    "export",
    "regression-export",
    "slide",
    "position",
    "floating-window",
    "notes",
    "slide-pdf",
    "help",
};

// The application the command named by the first argument runs on: no
// argument or a file opens windows, as do present and rehearse; an unknown
// option is refused by the headless program.
inline CommandApplication applicationForFirstArgument(const char* first)
{
    if (!first)
        return CommandApplication::Windowed;
    const std::string_view name(first);
    for (std::string_view headless : HeadlessCommandNames)
        if (name == headless)
            return CommandApplication::Headless;
    return name.starts_with('-') ? CommandApplication::Headless : CommandApplication::Windowed;
}

} // namespace sm::app

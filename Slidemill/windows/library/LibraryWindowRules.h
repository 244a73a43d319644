#pragma once
// When the library window exists. From the first activation on, it is shown
// while no presentation is open and closed as soon as one is; these rules
// run when a document opens or closes and when the program becomes active,
// never on every turn of the event loop. There is no dock on Linux to bring
// back a closed library: closing the library window while no presentation
// is open quits the program, and starting the program again without files
// (the reopen) shows a new library window.
//
// The rules only decide; the hooks act (the application delegate gives the
// real ones, tests give fakes).

#include <functional>

namespace sm {

class LibraryWindowRules {
public:
    struct Hooks {
        std::function<bool()> hasOpenDocument;
        // Makes and shows a new library window.
        std::function<void()> createLibraryWindow;
        // Closes the library window and lets it go.
        std::function<void()> dropLibraryWindow;
        std::function<void()> quit;
    };

    explicit LibraryWindowRules(Hooks hooks);

    bool applicationIsStarted() const { return m_applicationIsStarted; }
    bool shouldOpenLibraryWindow() const { return m_shouldOpenLibraryWindow; }
    bool holdsLibraryWindow() const { return m_holdsLibraryWindow; }

    // After launch.
    void startUpFinished();
    void applicationActivated();
    // A document opened or closed.
    void documentsChanged();
    // The user closed the library window.
    void libraryWindowClosedByUser();
    // The program was started again; visible windows: any window is shown.
    void reopen(bool hasVisibleWindows);

    void showLibraryWindow();
    void closeLibraryWindow();
    void updateLibraryWindow();

private:
    Hooks m_hooks;
    bool m_applicationIsStarted = false;
    bool m_shouldOpenLibraryWindow = false;
    bool m_holdsLibraryWindow = false;
};

} // namespace sm

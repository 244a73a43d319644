/*
 * Turns application and document events into hook calls, guarded by two flags: one says whether a
 * library window is held, the other whether one may be shown.
 */
#include "windows/library/LibraryWindowRules.h"

namespace sm {

LibraryWindowRules::LibraryWindowRules(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

void LibraryWindowRules::startUpFinished() { m_shouldOpenLibraryWindow = true; }

void LibraryWindowRules::applicationActivated()
{
    // Runs before the flags are set, so an activation ahead of startUpFinished shows nothing by
    // itself.
    updateLibraryWindow();
    m_applicationIsStarted = true;
    m_shouldOpenLibraryWindow = true;
}

void LibraryWindowRules::documentsChanged()
{
    if (m_applicationIsStarted)
        updateLibraryWindow();
}

void LibraryWindowRules::libraryWindowClosedByUser()
{
    // The window is gone; its controller goes too.
    if (m_holdsLibraryWindow) {
        m_holdsLibraryWindow = false;
        m_hooks.dropLibraryWindow();
    }
    m_shouldOpenLibraryWindow = false;
    if (!m_hooks.hasOpenDocument())
        m_hooks.quit();
}

void LibraryWindowRules::reopen(bool hasVisibleWindows)
{
    if (hasVisibleWindows)
        return;
    // Dropping a held window first makes showLibraryWindow create a new one; the permission, which
    // closing takes away, must then be given back.
    closeLibraryWindow();
    m_shouldOpenLibraryWindow = true;
    showLibraryWindow();
}

void LibraryWindowRules::showLibraryWindow()
{
    if (m_holdsLibraryWindow || !m_shouldOpenLibraryWindow)
        return;
    m_holdsLibraryWindow = true;
    m_hooks.createLibraryWindow();
}

void LibraryWindowRules::closeLibraryWindow()
{
    if (m_holdsLibraryWindow) {
        m_holdsLibraryWindow = false;
        m_hooks.dropLibraryWindow();
    }
    m_shouldOpenLibraryWindow = false;
}

void LibraryWindowRules::updateLibraryWindow()
{
    if (!m_hooks.hasOpenDocument()) {
        showLibraryWindow();
    } else {
        closeLibraryWindow();
        // Closing cleared this; it is set again so that the library returns once no document is
        // open.
        m_shouldOpenLibraryWindow = true;
    }
}

} // namespace sm

/*
 * Feeds one page from the themes controller and passes selections between the two. A new list,
 * first index or last-page flag gives the page a fresh tail of the group list, and its tiles are
 * rebuilt. The themes controller is held by reference and must outlive this object, while the page
 * can be destroyed earlier by its parent widget, which is why the pointer is tested before use.
 */
#include "windows/themepicker/ThemePageViewController.h"

#include "windows/themepicker/ThemePageView.h"
#include "windows/themepicker/ThemesController.h"

namespace sm {

ThemePageViewController::ThemePageViewController(ThemesController& themesController, ThemeThumbnailProviderSource providerSource,
                                                 QObject* parent)
    : QObject(parent)
    , m_themesController(themesController)
    , m_themePageView(new ThemePageView(std::move(providerSource)))
{
    // Runs before the signals are connected, so that the page's first selection is not sent back
    // to the themes controller.
    updateThemePageView();
    connect(m_themePageView, &ThemePageView::selectedThemeChanged, this,
            &ThemePageViewController::updateSelectionOnThemesArrayController);
    connect(&m_themesController, &ThemesController::selectedThemeChanged, this,
            &ThemePageViewController::updateSelectionOnThemePageView);
    connect(&m_themesController, &ThemesController::themeListChanged, this, &ThemePageViewController::updateThemePageView);
}

ThemePageViewController::~ThemePageViewController()
{
    // A page whose controller is gone is of no use.
    delete m_themePageView.data();
}

void ThemePageViewController::setFirstThemeIndex(std::size_t index)
{
    m_firstThemeIndex = index;
    updateThemePageView();
}

void ThemePageViewController::setLastPage(bool lastPage)
{
    m_lastPage = lastPage;
    updateThemePageView();
}

void ThemePageViewController::updateThemePageView()
{
    if (!m_themePageView)
        return;
    const auto& groups = m_themesController.themeGroups();
    // With 7 groups and a first index of 4 the page gets groups 4 to 6. An index past the end,
    // possible once the list has shrunk, gives an empty page.
    const std::size_t first = std::min(m_firstThemeIndex, groups.size());
    m_themePageView->setThemeGroups({groups.begin() + std::ptrdiff_t(first), groups.end()});
    m_themePageView->setLastPage(m_lastPage);
    updateSelectionOnThemePageView();
}

void ThemePageViewController::updateSelectionOnThemePageView()
{
    if (m_themePageView)
        m_themePageView->setSelectedTheme(m_themesController.selectedTheme());
}

void ThemePageViewController::updateSelectionOnThemesArrayController()
{
    if (m_themePageView)
        m_themesController.selectTheme(m_themePageView->selectedTheme());
}

} // namespace sm

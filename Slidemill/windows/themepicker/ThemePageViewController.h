#pragma once
// One page of the theme picker: shows the theme groups from its first
// group onwards in a ThemePageView and keeps the page's selection and the
// themes controller's in step, both ways.

#include "windows/themepicker/ThemeView.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace sm {

class ThemePageView;
class ThemesController;

class ThemePageViewController : public QObject {
    Q_OBJECT
public:
    ThemePageViewController(ThemesController& themesController, ThemeThumbnailProviderSource providerSource, QObject* parent = nullptr);
    ~ThemePageViewController() override;

    ThemesController& themesController() const { return m_themesController; }
    // Made with the controller; owned by whichever widget it is put in.
    ThemePageView* themePageView() const { return m_themePageView.data(); }

    std::size_t firstThemeIndex() const { return m_firstThemeIndex; }
    void setFirstThemeIndex(std::size_t index);
    bool isLastPage() const { return m_lastPage; }
    void setLastPage(bool lastPage);

    void updateThemePageView();
    void updateSelectionOnThemePageView();
    void updateSelectionOnThemesArrayController();

private:
    ThemesController& m_themesController;
    QPointer<ThemePageView> m_themePageView;
    std::size_t m_firstThemeIndex = 0;
    bool m_lastPage = false;
};

} // namespace sm

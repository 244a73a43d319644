#pragma once
// The theme picker: every theme as a tile, in pages of as many tiles as
// fit the width, with page dots, arrows, and the next/previous theme and
// page commands. It follows the themes controller's selection to the page
// that holds it; after a resize it shows the page sharing the most tiles
// with the page shown before.

#include "windows/themepicker/ThemePickerView.h"
#include "windows/themepicker/ThemeView.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace sm {

class PageIndicatorView;
class ThemePageViewController;
class ThemePagingView;
class ThemesController;

class ThemePickerViewController : public QObject {
    Q_OBJECT
public:
    // Tiles get their pictures from the provider source; none: the
    // program's rendered theme thumbnails.
    explicit ThemePickerViewController(ThemesController& themesController, ThemeThumbnailProviderSource providerSource = {},
                                       QObject* parent = nullptr);
    ~ThemePickerViewController() override;

    ThemesController& themesController() const { return m_themesController; }
    // The strip; owned by the widget it is put in (or this controller
    // until then).
    ThemePickerView& themePickerView() const { return *m_view; }
    ThemePagingView& themePagingView() const { return *m_pagingView; }
    PageIndicatorView& pageIndicatorView() const { return *m_pageIndicatorView; }
    QAbstractButton& leftButton() const { return *m_leftButton; }
    QAbstractButton& rightButton() const { return *m_rightButton; }

    std::size_t thumbnailsPerPage() const { return m_thumbnailsPerPage; }
    // The controller of the page shown.
    ThemePageViewController* selectedPageController() const;

    void updatePages();
    void updatePageController(std::size_t thumbnailsPerPage);
    void updatePageIndicator();
    void updateArrowVisibility();
    void moveToPageAtIndex(std::size_t index);
    // (first group of the page shown, tiles per page); (0, 0) before the
    // first paging.
    std::pair<std::size_t, std::size_t> themeRangeOnCurrentPage() const;
    std::size_t indexOfPageMaximallyOverlappingRange(std::size_t location, std::size_t length) const;
    void updateSelectionOnThemePageView();

    // Commands.
    void nextThemePage();
    void previousThemePage();
    void didSelectPage();
    void nextTheme();
    void previousTheme();
    bool hasNextTheme() const;
    bool hasPreviousTheme() const;

private:
    QWidget* pageViewForIdentifier(const QString& identifier);
    void preparePageView(QWidget* view, std::size_t firstGroup);
    void pageControllerDidEndLiveTransition();

    ThemesController& m_themesController;
    ThemeThumbnailProviderSource m_providerSource;
    QPointer<ThemePickerView> m_view;
    ThemePagingView* m_pagingView;
    PageIndicatorView* m_pageIndicatorView;
    QAbstractButton* m_leftButton;
    QAbstractButton* m_rightButton;
    std::size_t m_thumbnailsPerPage = 0;
    // Whether the dots were last faded in or out; none before the first time.
    std::optional<bool> m_pageIndicatorShown;
    std::vector<std::unique_ptr<ThemePageViewController>> m_pageControllers;
};

} // namespace sm

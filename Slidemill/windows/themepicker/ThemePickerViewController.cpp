/*
 * Builds the picker's widgets and keeps pages, dots and arrows in agreement with the list of
 * themes and the selected one. Page size follows from the paging view's bounds:
 * updatePageController cuts the theme groups into pages, and the paging view asks back through its
 * delegate for page views, each run by a controller kept here. The paging view holds the list of
 * pages and the selected index; dots and arrows are derived from it, so they are refreshed after
 * each page change. Next and previous theme just change the selection, and the page follows
 * through selectedThemeChanged.
 */
#include "windows/themepicker/ThemePickerViewController.h"

#include "document/RenderedThemeThumbnails.h"
#include "foundation/ImageInterfaceArt.h"
#include "foundation/Services.h"
#include "toolkit/HorizontalSelectionView.h"
#include "toolkit/ImageIcon.h"
#include "toolkit/ViewHelpers.h"
#include "windows/themepicker/ThemePageView.h"
#include "windows/themepicker/ThemePageViewController.h"
#include "windows/themepicker/ThemePaging.h"
#include "windows/themepicker/ThemePagingView.h"
#include "windows/themepicker/ThemePickerView.h"
#include "windows/themepicker/ThemesController.h"

#include <QPropertyAnimation>
#include <QToolButton>

namespace sm {

namespace {

constexpr int indicatorFadeMilliseconds = 250;
const QString pageIdentifier = QStringLiteral("themes");

// Returns a button without a parent; setParts hands it to the strip, which then owns it. NoFocus
// leaves the keyboard focus where it was when an arrow is clicked.
QToolButton* makeArrow(const Image& image, const QString& name)
{
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(iconFromImage(image));
    button->setIconSize(image.size().toSize());
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

} // namespace

ThemePickerViewController::ThemePickerViewController(ThemesController& themesController, ThemeThumbnailProviderSource providerSource,
                                                     QObject* parent)
    : QObject(parent)
    , m_themesController(themesController)
    , m_providerSource(std::move(providerSource))
    , m_view(new ThemePickerView)
    , m_pagingView(new ThemePagingView)
    , m_pageIndicatorView(new PageIndicatorView)
    , m_leftButton(makeArrow(SlidemillImages::themePickerLeftArrowImage(), tr("Previous Themes")))
    , m_rightButton(makeArrow(SlidemillImages::themePickerRightArrowImage(), tr("Next Themes")))
{
    if (!m_providerSource) {
        m_providerSource = [](const Theme::Ptr& theme) { return Services::current().themeThumbnails().providerForTheme(theme); };
        // Every tile asks for its poster at once: those kept on disk are read
        // together first.
        Services::current().themeThumbnails().preloadPosterThumbnails(m_themesController.themes());
        // Connected before the handler below that rebuilds the pages. Slots run in the order they
        // were connected, so a new list has its posters preloaded before its pages are made.
        connect(&m_themesController, &ThemesController::themeListChanged, this,
                [this] { Services::current().themeThumbnails().preloadPosterThumbnails(m_themesController.themes()); });
    }
    m_view->setObjectName(QStringLiteral("themePicker"));
    m_view->setAccessibleName(QStringLiteral("Theme picker"));
    m_pagingView->setObjectName(QStringLiteral("themePagingView"));
    m_pageIndicatorView->setObjectName(QStringLiteral("pageIndicatorView"));
    m_view->setParts(m_pagingView, m_pageIndicatorView, m_leftButton, m_rightButton);
    m_view->resize(m_view->width(), ThemePickerView::Height);

    // Has to be in place before updatePages, which gives the paging view its first pages and so
    // needs views from here.
    m_pagingView->setDelegate({
        [](std::size_t) { return pageIdentifier; },
        [this](const QString& identifier) { return pageViewForIdentifier(identifier); },
        [this](QWidget* view, std::size_t object) { preparePageView(view, object); },
        [this] { pageControllerDidEndLiveTransition(); },
    });
    connect(m_leftButton, &QAbstractButton::clicked, this, &ThemePickerViewController::previousThemePage);
    connect(m_rightButton, &QAbstractButton::clicked, this, &ThemePickerViewController::nextThemePage);
    connect(m_pageIndicatorView, &HorizontalSelectionView::activated, this, &ThemePickerViewController::didSelectPage);

    updatePages();
    const std::size_t group = m_themesController.selectedThemeGroupIndex().value_or(0);
    // updatePages has fixed the page size and list by now, which this search needs. With no theme
    // selected, group 0 decides the page.
    m_pagingView->setSelectedIndex(indexOfPageMaximallyOverlappingRange(group, 1));
    updatePageIndicator();
    updateArrowVisibility();
    connect(&m_themesController, &ThemesController::selectedThemeChanged, this,
            &ThemePickerViewController::updateSelectionOnThemePageView);
    connect(m_pagingView, &ThemePagingView::frameChanged, this, &ThemePickerViewController::updatePages);
    m_view->setPackageProblems(m_themesController.packageProblems());
    // A new list may have another number of groups.
    connect(&m_themesController, &ThemesController::themeListChanged, this, [this] {
        // Group numbers of the old list mean nothing in the new one. With zero here
        // themeRangeOnCurrentPage gives (0, 0), so the old page's range is not carried over.
        m_thumbnailsPerPage = 0;
        updatePages();
        m_view->setPackageProblems(m_themesController.packageProblems());
    });
}

ThemePickerViewController::~ThemePickerViewController()
{
    // Pages first: their views live in the paging view.
    m_pageControllers.clear();
    // The pointer is null if a host widget has already deleted the strip, and a strip that still
    // has a parent is left to it. Deleting the strip takes the paging view, dots and arrows along
    // as its children.
    if (m_view && !m_view->parent())
        delete m_view.data();
}

// The identifier can be ignored because the delegate gives the same one for every page. The
// controller is kept until the destructor, so a view that is reused for another page can still be
// matched to it.
QWidget* ThemePickerViewController::pageViewForIdentifier(const QString&)
{
    auto controller = std::make_unique<ThemePageViewController>(m_themesController, m_providerSource);
    QWidget* view = controller->themePageView();
    // Read before the push_back, so the first view gets 0. It numbers views in the order they were
    // made, not the pages they show.
    view->setProperty("themePageIndex", int(m_pageControllers.size()));
    m_pageControllers.push_back(std::move(controller));
    return view;
}

// Finds the controller by comparing view pointers, then points it at the groups from firstGroup
// on. An unknown view is left alone.
void ThemePickerViewController::preparePageView(QWidget* view, std::size_t firstGroup)
{
    const std::vector<std::size_t>& pages = m_pagingView->arrangedObjects();
    // A lone page does not count as the last one: with starts 0, 8 and 16 the page at 16 does,
    // with just 0 none does.
    const bool last = pages.size() >= 2 && firstGroup == pages.back();
    for (const auto& controller : m_pageControllers) {
        if (controller->themePageView() != view)
            continue;
        // The same page again keeps its tiles; a resize then adds or removes
        // only the difference.
        if (controller->firstThemeIndex() == firstGroup && controller->isLastPage() == last && !controller->themePageView()->themeGroups().empty())
            return;
        controller->setLastPage(last);
        controller->setFirstThemeIndex(firstGroup);
        return;
    }
}

// Null when the view shown belongs to none of the controllers, so callers have to check.
ThemePageViewController* ThemePickerViewController::selectedPageController() const
{
    for (const auto& controller : m_pageControllers)
        if (controller->themePageView() == m_pagingView->selectedView())
            return controller.get();
    return nullptr;
}

// The pages come first, since the dots and arrows read their count and index from the paging view.
void ThemePickerViewController::updatePages()
{
    updatePageController(ThemePageView::maximumNumberOfThumbnailsForBounds(QRectF(m_pagingView->rect())));
    updatePageIndicator();
    updateArrowVisibility();
}

void ThemePickerViewController::updatePageController(std::size_t thumbnailsPerPage)
{
    const std::size_t groups = m_themesController.themeGroups().size();
    if (groups == 0)
        return;
    // Taken before the page size and list are replaced, as it reads both. Going from 8 to 10 tiles
    // per page with page 1 shown gives (8, 8), groups 8 to 15. If the new pages start at 0, 10 and
    // 20, the first shares 2 of them and the second 6, so the second is shown.
    const auto old = themeRangeOnCurrentPage();
    // At least one tile per page, however narrow the view; zero is kept to mean that no paging has
    // been done.
    m_thumbnailsPerPage = std::max<std::size_t>(1, thumbnailsPerPage);
    m_pagingView->setArrangedObjects(ThemePaging::pageStarts(groups, m_thumbnailsPerPage));
    // The search reads the new list, so this must follow setArrangedObjects. The page is set
    // without a slide, which suits a resize.
    m_pagingView->setSelectedIndex(indexOfPageMaximallyOverlappingRange(old.first, old.second));
}

std::pair<std::size_t, std::size_t> ThemePickerViewController::themeRangeOnCurrentPage() const
{
    const std::vector<std::size_t>& pages = m_pagingView->arrangedObjects();
    // The index test also covers an empty list, where index 0 is already past the end. The length
    // given back is the page's capacity, even if fewer groups are left on that page.
    if (m_thumbnailsPerPage == 0 || m_pagingView->selectedIndex() >= pages.size())
        return {0, 0};
    return {pages[m_pagingView->selectedIndex()], m_thumbnailsPerPage};
}

// Callers pass a length of 1 to find the page holding one group.
std::size_t ThemePickerViewController::indexOfPageMaximallyOverlappingRange(std::size_t location, std::size_t length) const
{
    return ThemePaging::indexOfPageMaximallyOverlappingRange(m_pagingView->arrangedObjects(), m_thumbnailsPerPage, location, length);
}

void ThemePickerViewController::updatePageIndicator()
{
    const std::size_t pages = m_pagingView->arrangedObjects().size();
    // The dots fade only when they come or go, from the first call on.
    const bool shown = pages >= 2;
    // An empty optional differs from both true and false, so the first call sets the dots' alpha
    // whichever way it goes.
    if (shown != m_pageIndicatorShown) {
        m_pageIndicatorShown = shown;
        // Stopped before viewAlpha is read, so the new fade carries on from the alpha reached and
        // no older one writes over it.
        for (QPropertyAnimation* running : m_pageIndicatorView->findChildren<QPropertyAnimation*>(Qt::FindDirectChildrenOnly))
            running->stop();
        QPropertyAnimation* fade = AnimationExtras::brk_animationFromAlpha(*m_pageIndicatorView, viewAlpha(*m_pageIndicatorView), shown ? 1.0 : 0.0);
        fade->setDuration(indicatorFadeMilliseconds);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    m_pageIndicatorView->setNumberOfItems(pages);
    m_pageIndicatorView->setSelectedIndex(m_pagingView->selectedIndex());
    m_pageIndicatorView->adjustSize();
    // The dots stay centred under the pages.
    m_view->layoutParts();
}

void ThemePickerViewController::updateArrowVisibility()
{
    const std::size_t pages = m_pagingView->arrangedObjects().size();
    const std::size_t selected = m_pagingView->selectedIndex();
    m_view->setCanScrollLeft(selected >= 1);
    // Written as an addition because pages - 1 would wrap round for an empty list. With 3 pages
    // and index 2, 3 < 3 is false and the right arrow goes.
    m_view->setCanScrollRight(selected + 1 < pages);
}

void ThemePickerViewController::moveToPageAtIndex(std::size_t index)
{
    if (index >= m_pagingView->arrangedObjects().size())
        return;
    // Dots and arrows are refreshed as the slide starts and once more from the completion when it
    // has ended.
    m_pagingView->animateToSelectedIndex(index, [this] {
        updatePageIndicator();
        updateArrowVisibility();
    });
    updatePageIndicator();
    updateArrowVisibility();
}

void ThemePickerViewController::updateSelectionOnThemePageView()
{
    const std::size_t group = m_themesController.selectedThemeGroupIndex().value_or(0);
    const std::size_t page = indexOfPageMaximallyOverlappingRange(group, 1);
    // Choosing another theme on the page already shown must not start a slide.
    if (page != m_pagingView->selectedIndex())
        moveToPageAtIndex(page);
}

void ThemePickerViewController::nextThemePage()
{
    m_pagingView->navigateForward();
    updatePageIndicator();
    updateArrowVisibility();
}

void ThemePickerViewController::previousThemePage()
{
    m_pagingView->navigateBack();
    updatePageIndicator();
    updateArrowVisibility();
}

void ThemePickerViewController::didSelectPage() { moveToPageAtIndex(m_pageIndicatorView->selectedIndex()); }

// A wheel move is made inside the paging view and does not pass through moveToPageAtIndex, so the
// dots and arrows catch up here.
void ThemePickerViewController::pageControllerDidEndLiveTransition()
{
    m_pagingView->completeTransition();
    updatePageIndicator();
    updateArrowVisibility();
}

// False without a selection. With 10 groups, group 8 has a next one and group 9 has not.
bool ThemePickerViewController::hasNextTheme() const
{
    const auto group = m_themesController.selectedThemeGroupIndex();
    return group && *group + 1 < m_themesController.themeGroups().size();
}

bool ThemePickerViewController::hasPreviousTheme() const
{
    const auto group = m_themesController.selectedThemeGroupIndex();
    return group && *group != 0;
}

void ThemePickerViewController::nextTheme()
{
    if (!hasNextTheme())
        return;
    // Steps by group, not by theme, and takes the group's first theme, so each group must hold at
    // least one. hasNextTheme has already established that the optional has a value.
    m_themesController.selectTheme(m_themesController.themeGroups()[*m_themesController.selectedThemeGroupIndex() + 1].front());
}

void ThemePickerViewController::previousTheme()
{
    if (!hasPreviousTheme())
        return;
    // The subtraction cannot wrap, as hasPreviousTheme rules out group 0.
    m_themesController.selectTheme(m_themesController.themeGroups()[*m_themesController.selectedThemeGroupIndex() - 1].front());
}

} // namespace sm

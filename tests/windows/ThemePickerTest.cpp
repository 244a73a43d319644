// The theme picker on its own: the paging arithmetic, the pages and their
// tiles, the picker's pages, dots and arrows, scrubbing a thumbnail, and
// the themes controller's list and selection.
#include "windows/themepicker/ThemePickerViewController.h"

#include "windows/ThemePickerTestSupport.h"

#include "themes/CustomTheme.h"
#include "themes/StylesheetDocument.h"
#include "toolkit/HorizontalSelectionView.h"
#include "toolkit/ViewHelpers.h"
#include "windows/themepicker/ThemePageView.h"
#include "windows/themepicker/ThemePageViewController.h"
#include "windows/themepicker/ThemePaging.h"
#include "windows/themepicker/ThemePagingView.h"
#include "windows/themepicker/ThemePickerView.h"
#include "windows/themepicker/ThemeThumbnailFocusView.h"
#include "windows/themepicker/ThemeThumbnailView.h"
#include "windows/themepicker/ThemesController.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace sm;
using namespace sm::test;

namespace {

// ---------------------------------------------------------------- arithmetic

TEST(ThemePagingTest, TilesPerWidthAreWholeTilesAndAtLeastOne)
{
    // A tile is 187 wide with a gap of 16, so each takes a step of 203 and the count is the width
    // divided by 203, rounded down. The last tile's gap counts too: two tiles cover 390, yet 405.9
    // still gives one and 406 gives two. Widths below one step, zero and negative ones included,
    // are raised to one tile.
    const struct {
        double width;
        std::size_t tiles;
    } cases[] = {{900, 4}, {1000, 4}, {1300, 6}, {406, 2}, {405.9, 1}, {203, 1}, {150, 1}, {0, 1}, {-5, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ThemePaging::maximumNumberOfThumbnailsForWidth(c.width), c.tiles) << c.width;
}

TEST(ThemePagingTest, PagesStartEveryNGroups)
{
    // The results are indexes of first groups, not page numbers. Twenty groups fill five pages
    // exactly, while thirteen leave a last page holding group 12 alone.
    EXPECT_EQ(ThemePaging::pageStarts(20, 4), (std::vector<std::size_t>{0, 4, 8, 12, 16}));
    EXPECT_EQ(ThemePaging::pageStarts(13, 4), (std::vector<std::size_t>{0, 4, 8, 12}));
    EXPECT_EQ(ThemePaging::pageStarts(3, 1), (std::vector<std::size_t>{0, 1, 2}));
    // No groups means no pages at all, not one empty page.
    EXPECT_TRUE(ThemePaging::pageStarts(0, 4).empty());
    // Never a step of zero.
    EXPECT_EQ(ThemePaging::pageStarts(2, 0), (std::vector<std::size_t>{0, 1}));
}

TEST(ThemePagingTest, TheFirstPageSharingTheMostGroupsWins)
{
    const std::vector<std::size_t> wide = ThemePaging::pageStarts(20, 6); // 0, 6, 12, 18
    // Groups 8 to 11 share four with the page at 6.
    EXPECT_EQ(ThemePaging::indexOfPageMaximallyOverlappingRange(wide, 6, 8, 4), 1u);
    // Groups 4 to 7 share two with the pages at 0 and at 6: the first wins.
    EXPECT_EQ(ThemePaging::indexOfPageMaximallyOverlappingRange(wide, 6, 4, 4), 0u);
    // The last page starts at 18 and holds groups 18 and 19, so group 19 belongs to the page with
    // index 3.
    EXPECT_EQ(ThemePaging::indexOfPageMaximallyOverlappingRange(wide, 6, 19, 1), 3u);
    // Nothing shared, or an empty range: the first page.
    EXPECT_EQ(ThemePaging::indexOfPageMaximallyOverlappingRange(wide, 6, 40, 4), 0u);
    // The empty range starts at 12, where the page with index 2 begins, but with a length of zero
    // it shares nothing with that page.
    EXPECT_EQ(ThemePaging::indexOfPageMaximallyOverlappingRange(wide, 6, 12, 0), 0u);
}

// --------------------------------------------------------------------- pages

class ThemePageViewTest : public ::testing::Test {
protected:
    // Fills the fixture's registry and controller and returns the groups by value, so the caller's
    // vector remains when a later call replaces both members.
    std::vector<std::vector<Theme::Ptr>> groups(int count)
    {
        registry = stubThemeRegistry(count);
        controller = std::make_unique<ThemesController>(*registry);
        return controller->themeGroups();
    }

    // Builds a shown page of the given width. The layout is forced before returning, so a test can
    // read tiles and geometry at once without running the event loop. The last-page flag decides
    // whether free places are filled with placeholders.
    std::unique_ptr<ThemePageView> page(int width, std::vector<std::vector<Theme::Ptr>> themeGroups, bool last = false)
    {
        auto view = std::make_unique<ThemePageView>(numberedThumbnailSource());
        view->setLastPage(last);
        view->setThemeGroups(std::move(themeGroups));
        view->resize(width, 162);
        view->show();
        view->layoutIfNeeded();
        return view;
    }

    // Counts one kind of tile. Whatever is not a ThemeView is taken for a placeholder, and each
    // comparison that holds adds one to the count.
    static int tileCount(const ThemePageView& view, bool placeholders)
    {
        int count = 0;
        for (QWidget* tile : view.thumbnails())
            count += (qobject_cast<ThemeView*>(tile) == nullptr) == placeholders;
        return count;
    }

    // Declared before the controller, which keeps reading from it. Members are destroyed in
    // reverse order, so the controller goes first.
    std::unique_ptr<ThemeManager> registry;
    std::unique_ptr<ThemesController> controller;
};

TEST_F(ThemePageViewTest, AThousandPointPageHoldsFourTilesInACentredRow)
{
    // 1000 divided by 203 is 4.9, so four of the six groups get a tile and the other two are left
    // for another page.
    const auto view = page(1000, groups(6));
    ASSERT_EQ(view->thumbnails().size(), 4u);
    const QRect row = view->thumbnailContainer().geometry();
    // The row is 748 for the tiles plus 48 for the gaps, 796 in all, which leaves 102 on either
    // side. The tiles' own positions count from the row's left edge: 0, 203, 406 and 609.
    EXPECT_EQ(row.width(), 4 * 187 + 3 * 16);
    EXPECT_EQ(row.x(), (1000 - 796) / 2);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(view->thumbnails()[i]->geometry().x(), int(i) * 203);
        EXPECT_EQ(view->thumbnails()[i]->width(), 187);
    }
}

TEST_F(ThemePageViewTest, TheLastOfSeveralPagesFillsWithPlaceholdersASinglePageDoesNot)
{
    // The page starts at group 12 of 13, so one real tile is left and three placeholders bring the
    // row up to the four places of this width. Names count from zero, hence Theme 12 for the
    // thirteenth group.
    auto all = groups(13);
    const auto last = page(1000, {all.begin() + 12, all.end()}, true);
    EXPECT_EQ(tileCount(*last, false), 1);
    EXPECT_EQ(tileCount(*last, true), 3);
    EXPECT_EQ(qobject_cast<ThemeView*>(last->thumbnails()[0])->accessibilityTitle(), QStringLiteral("Theme 12"));

    // Without the last-page flag the row shrinks to its three tiles, 593 wide, instead of keeping
    // an empty fourth place.
    const auto single = page(1000, groups(3));
    EXPECT_EQ(tileCount(*single, false), 3);
    EXPECT_EQ(tileCount(*single, true), 0);
    EXPECT_EQ(single->thumbnailContainer().width(), 3 * 187 + 2 * 16);
}

TEST_F(ThemePageViewTest, WideningAddsOnlyTheNewTilesAndNarrowingRemovesOnlyTheSurplus)
{
    // The widths sit just above whole steps of 203: 620 holds three tiles, 1020 five and 420 two.
    const auto view = page(620, groups(10));
    ASSERT_EQ(view->thumbnails().size(), 3u);
    // The widgets' addresses are kept, because the test is about reuse: tiles rebuilt with the
    // same themes would look alike but lose their state and flicker.
    const std::vector<QWidget*> before = view->thumbnails();
    // Resizing a visible widget delivers the resize event at once, so the new tile count can be
    // read on the next line.
    view->resize(1020, 162);
    ASSERT_EQ(view->thumbnails().size(), 5u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(view->thumbnails()[i], before[i]);
    // The new tiles fade in, the row slides to its new width.
    EXPECT_LT(viewAlpha(*view->thumbnails()[4]), 1.0);
    // Five tiles and four gaps make 999. The 21 points left over are halved in whole numbers, so
    // the row comes to rest at x 10.
    const QRect row((1020 - (5 * 187 + 4 * 16)) / 2, 0, 5 * 187 + 4 * 16, 162);
    // The fade and the slide are separate movements, so the wait ends when both are done.
    EXPECT_TRUE(waitUntil([&] { return viewAlpha(*view->thumbnails()[4]) == 1.0 && view->thumbnailContainer().geometry() == row; }));

    view->resize(420, 162);
    ASSERT_EQ(view->thumbnails().size(), 2u);
    EXPECT_EQ(view->thumbnails()[0], before[0]);
    EXPECT_EQ(view->thumbnails()[1], before[1]);
}

TEST_F(ThemePageViewTest, AClickOnATileSelectsItsFirstSchemeAClickOnASwatchThatScheme)
{
    const auto view = page(1000, groups(4));
    auto* second = qobject_cast<ThemeView*>(view->thumbnails()[1]);
    ASSERT_NE(second, nullptr);
    // The point is in the tile's own coordinates and away from the swatches, so the click means
    // the tile as a whole and picks its first scheme.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(90, 50));
    ASSERT_TRUE(view->selectedTheme());
    EXPECT_EQ(view->selectedTheme()->name(), QStringLiteral("Theme 1"));
    EXPECT_EQ(view->selectedTheme()->variantName(), QStringLiteral("Scheme1"));
    EXPECT_TRUE(second->isSelected());
    EXPECT_FALSE(second->focusRingView().isHidden());

    // Swatches fade in over 0.45 s; the third one picks the third scheme.
    EXPECT_TRUE(waitUntil([&] { return viewAlpha(second->swatches()) == 1.0; }));
    ASSERT_EQ(second->swatches().items().size(), 3u);
    QWidget* third = second->swatches().items()[2];
    QTest::mouseClick(third, Qt::LeftButton, {}, third->rect().center());
    EXPECT_EQ(view->selectedTheme()->name(), QStringLiteral("Theme 1"));
    EXPECT_EQ(view->selectedTheme()->variantName(), QStringLiteral("Scheme3"));

    // A scheme set from code sends nothing.
    QSignalSpy sent(second, &ThemeView::triggered);
    // Only a user's choice may send the signal. If setting the index from code sent it as well, a
    // selection passed down to the tile would come back up as a new pick.
    second->setSelectedColorSchemeIndex(0);
    EXPECT_EQ(sent.count(), 0);
}

TEST_F(ThemePageViewTest, ANewSelectionReconfiguresOnlyTheOldAndTheNewTile)
{
    const auto view = page(1000, groups(4));
    const auto& themeGroups = view->themeGroups();
    // The second scheme of the first group is chosen on purpose: its index of 1 makes the later
    // return to 0 visible.
    view->setSelectedTheme(themeGroups[0][1]);
    // The lambda reads the tile list afresh on each call, so it keeps no pointer from before a
    // selection change.
    auto tile = [&](int i) { return qobject_cast<ThemeView*>(view->thumbnails()[std::size_t(i)]); };
    EXPECT_TRUE(tile(0)->isSelected());
    EXPECT_EQ(tile(0)->selectedColorSchemeIndex(), 1u);
    view->setSelectedTheme(themeGroups[2][0]);
    EXPECT_FALSE(tile(0)->isSelected());
    EXPECT_TRUE(tile(2)->isSelected());
    EXPECT_FALSE(tile(1)->isSelected());
    // The old tile shows its first scheme again.
    EXPECT_EQ(tile(0)->selectedColorSchemeIndex(), 0u);
}

// -------------------------------------------------------------------- picker

class ThemePickerControllerTest : public ::testing::Test {
protected:
    // Builds the registry, the controller on it and the picker on that, then shows the picker. The
    // width is that of the whole picker, arrow margins included. Pending events are run so that
    // pages and dots are in place when the test begins.
    void open(int groups, int pickerWidth, int schemes = 3)
    {
        registry = stubThemeRegistry(groups, schemes);
        themes = std::make_unique<ThemesController>(*registry);
        picker = std::make_unique<ThemePickerViewController>(*themes, numberedThumbnailSource());
        ThemePickerView& view = picker->themePickerView();
        view.resize(pickerWidth, ThemePickerView::Height);
        view.show();
        QCoreApplication::processEvents();
    }

    // The paging view's objects are the first group index of each page, so pages()[selectedPage()]
    // is the first group on show, while selectedPage() alone is just the page's position.
    std::vector<std::size_t> pages() const { return picker->themePagingView().arrangedObjects(); }
    std::size_t selectedPage() const { return picker->themePagingView().selectedIndex(); }
    // Takes the width of the pages, not of the picker, and adds the arrow margin on both sides.
    // The tile arithmetic can then be followed directly: 1300 gives six per page.
    void resizePages(int pagingWidth)
    {
        picker->themePickerView().resize(pagingWidth + 2 * ThemePickerView::ArrowMargin, ThemePickerView::Height);
        QCoreApplication::processEvents();
    }

    // The three members depend on each other in this order, and the reverse order of destruction
    // takes the picker down before the themes it shows.
    std::unique_ptr<ThemeManager> registry;
    std::unique_ptr<ThemesController> themes;
    std::unique_ptr<ThemePickerViewController> picker;
};

TEST_F(ThemePickerControllerTest, TwentyGroupsAtNineHundredPointsMakeFivePagesOfFour)
{
    open(20, 900 + 2 * ThemePickerView::ArrowMargin);
    EXPECT_EQ(picker->themePagingView().width(), 900);
    EXPECT_EQ(picker->thumbnailsPerPage(), 4u);
    EXPECT_EQ(pages(), (std::vector<std::size_t>{0, 4, 8, 12, 16}));
    EXPECT_EQ(picker->pageIndicatorView().numberOfItems(), 5u);
    // The dots fade in, so their final opacity is waited for, while their number is right at once.
    EXPECT_TRUE(waitUntil([&] { return viewAlpha(picker->pageIndicatorView()) == 1.0; }));
    EXPECT_EQ(picker->themePickerView().accessibleName(), QStringLiteral("Theme picker"));
    // Pages are made under one identifier and reused.
    EXPECT_EQ(picker->selectedPageController()->firstThemeIndex(), 0u);
    EXPECT_FALSE(picker->selectedPageController()->isLastPage());
}

TEST_F(ThemePickerControllerTest, AfterAResizeThePageSharingTheMostGroupsIsShown)
{
    open(20, 980);
    picker->themePagingView().setSelectedIndex(2); // groups 8 to 11
    resizePages(1300);
    EXPECT_EQ(pages(), (std::vector<std::size_t>{0, 6, 12, 18}));
    // The page at 6 covers groups 6 to 11 and so holds all four groups shown before. Keeping the
    // page index 2 instead would have jumped to group 12.
    EXPECT_EQ(pages()[selectedPage()], 6u);

    // Back to four tiles per page first, since the page index set next means groups 4 to 7 only at
    // this width.
    resizePages(900);
    picker->themePagingView().setSelectedIndex(1); // groups 4 to 7
    resizePages(1300);
    // Pages 0 to 5 and 6 to 11 each hold two of the groups 4 to 7. The tie goes to the earlier
    // page.
    EXPECT_EQ(pages()[selectedPage()], 0u);
}

TEST_F(ThemePickerControllerTest, OnePageHidesTheDotsAndTheArrowsAndIsNotTheLastPage)
{
    open(3, 980);
    EXPECT_EQ(pages(), (std::vector<std::size_t>{0}));
    EXPECT_TRUE(waitUntil([&] { return viewAlpha(picker->pageIndicatorView()) == 0.0; }));
    EXPECT_FALSE(picker->themePickerView().canScrollLeft());
    EXPECT_FALSE(picker->themePickerView().canScrollRight());
    // A single page is the last one by position but is not marked so, because the mark would fill
    // its free places with placeholders.
    EXPECT_FALSE(picker->selectedPageController()->isLastPage());
}

TEST_F(ThemePickerControllerTest, ANarrowPickerShowsOneTilePerPage)
{
    // 150 is narrower than one tile of 187. The picker still shows one per page instead of
    // dividing the groups by zero.
    open(5, 150 + 2 * ThemePickerView::ArrowMargin);
    EXPECT_EQ(picker->thumbnailsPerPage(), 1u);
    EXPECT_EQ(pages(), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    QCoreApplication::processEvents();
    EXPECT_EQ(picker->selectedPageController()->themePageView()->thumbnails().size(), 1u);
}

TEST_F(ThemePickerControllerTest, TheLastOfSeveralPagesIsMarkedLast)
{
    open(13, 900 + 2 * ThemePickerView::ArrowMargin);
    // Thirteen groups at four per page make the pages 0, 4, 8 and 12, so index 3 is the page with
    // a single group.
    picker->themePagingView().setSelectedIndex(3);
    EXPECT_EQ(picker->selectedPageController()->firstThemeIndex(), 12u);
    EXPECT_TRUE(picker->selectedPageController()->isLastPage());
}

TEST_F(ThemePickerControllerTest, NextAndPreviousThemeStopAtTheEndsAndLandOnFirstSchemes)
{
    open(3, 980);
    EXPECT_FALSE(picker->hasPreviousTheme());
    // Going back from the first theme leaves the selection where it is and does not wrap round to
    // the end.
    picker->previousTheme();
    EXPECT_EQ(themes->selectedThemeIndex(), 0u);

    // From the second scheme of the first theme to the next theme's first.
    themes->setSelectedThemeIndex(1);
    // The selection index counts schemes, three to a theme, so index 1 is Theme 0 with Scheme2.
    // The step goes to the next group's first scheme, index 3, and not to Scheme3 of the same
    // theme.
    picker->nextTheme();
    EXPECT_EQ(themes->selectedTheme()->name(), QStringLiteral("Theme 1"));
    EXPECT_EQ(themes->selectedTheme()->variantName(), QStringLiteral("Scheme1"));
    picker->nextTheme();
    EXPECT_EQ(themes->selectedTheme()->name(), QStringLiteral("Theme 2"));
    EXPECT_FALSE(picker->hasNextTheme());
    // There is no theme after the third, so this call has no effect and the following
    // previousTheme() leads to Theme 1.
    picker->nextTheme();
    EXPECT_EQ(themes->selectedTheme()->name(), QStringLiteral("Theme 2"));
    picker->previousTheme();
    EXPECT_EQ(themes->selectedTheme()->name(), QStringLiteral("Theme 1"));
    EXPECT_TRUE(picker->hasPreviousTheme());
}

TEST_F(ThemePickerControllerTest, SelectingAThemeOnAnotherPageMovesThereAndClickingADotMovesToItsPage)
{
    open(20, 980);
    // Group 13 is on the page that starts at 12, in its second place, which is why the tile with
    // index 1 is checked below.
    themes->selectTheme(themes->themeGroups()[13][0]);
    EXPECT_EQ(pages()[selectedPage()], 12u);
    // The page's tiles are looked at once the movement has ended and the target page has settled.
    EXPECT_TRUE(waitUntil([&] { return !picker->themePagingView().isTransitioning(); }));
    auto* page = picker->selectedPageController()->themePageView();
    auto* tile = qobject_cast<ThemeView*>(page->thumbnails()[1]);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->isSelected());

    QWidget* firstDot = picker->pageIndicatorView().items()[0];
    QTest::mouseClick(firstDot, Qt::LeftButton, {}, firstDot->rect().center());
    // The selected index changes as soon as the dot is clicked, while the pages are still moving.
    // Code that needs the page at rest has to ask isTransitioning() as well.
    EXPECT_EQ(selectedPage(), 0u);
    EXPECT_TRUE(picker->themePagingView().isTransitioning());
    EXPECT_TRUE(waitUntil([&] { return !picker->themePagingView().isTransitioning(); }));
    EXPECT_EQ(picker->pageIndicatorView().selectedIndex(), 0u);
}

TEST_F(ThemePickerControllerTest, ArrowsShowOnlyWhileTheMouseIsOverThePickerAndWhereThereIsAPage)
{
    open(20, 980);
    ThemePickerView& view = picker->themePickerView();
    // The offscreen pointer starts over the window: take it out first.
    QEvent away(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &away);
    EXPECT_FALSE(view.isMouseInside());
    EXPECT_TRUE(waitUntil([&] { return viewAlpha(picker->leftButton()) == 0.0 && viewAlpha(picker->rightButton()) == 0.0; }));

    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QTest::mouseMove(&view, QPoint(5, 205));
    EXPECT_TRUE(view.isMouseInside());
    EXPECT_TRUE(waitUntil([&] { return viewAlpha(picker->rightButton()) == 1.0; }));
    // The pointer is inside, but there is no page to the left of the first one. An arrow needs
    // both conditions.
    EXPECT_EQ(viewAlpha(picker->leftButton()), 0.0); // first page

    // The second of five pages has neighbours on both sides, so the left arrow now comes in
    // without the pointer having moved.
    picker->nextThemePage();
    EXPECT_EQ(selectedPage(), 1u);
    EXPECT_TRUE(waitUntil([&] { return viewAlpha(picker->leftButton()) == 1.0; }));

    // The leave event is sent by hand, so hiding the arrows does not depend on how the platform
    // reports the pointer leaving a window.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &leave);
    EXPECT_TRUE(waitUntil([&] { return viewAlpha(picker->leftButton()) == 0.0 && viewAlpha(picker->rightButton()) == 0.0; }));
}

TEST_F(ThemePickerControllerTest, DotsAndArrowsFadeOnlyWhenTheyComeOrGo)
{
    open(20, 980);
    // Hidden arrows take no clicks from the start.
    EXPECT_FALSE(picker->leftButton().isEnabled());
    // Counts the running fades of one widget. Its fade animations are its direct children, so
    // those belonging to widgets further down are not counted.
    const auto fades = [](QWidget& widget) {
        const auto all = widget.findChildren<QPropertyAnimation*>(Qt::FindDirectChildrenOnly);
        return std::count_if(all.begin(), all.end(), [](QPropertyAnimation* fade) { return fade->state() == QAbstractAnimation::Running; });
    };
    QWidget& dots = picker->pageIndicatorView();
    // The fades from opening have to end first, or they would be counted as if the calls below had
    // started them.
    ASSERT_TRUE(waitUntil([&] { return viewAlpha(dots) == 1.0 && fades(dots) + fades(picker->leftButton()) + fades(picker->rightButton()) == 0; }));

    // Both updates find the state they would set already in place. Starting a fade anyway would
    // make dots and arrows flicker at each update.
    picker->updatePageIndicator();
    picker->updateArrowVisibility();
    EXPECT_EQ(fades(dots), 0);
    EXPECT_EQ(fades(picker->leftButton()), 0);
    EXPECT_EQ(fades(picker->rightButton()), 0);
    EXPECT_EQ(viewAlpha(dots), 1.0);

    // The left arrow is hidden on the first page, so this is a real change and starts exactly one
    // fade.
    picker->themePickerView().setCanScrollLeft(true);
    EXPECT_EQ(fades(picker->leftButton()), 1);
}

TEST_F(ThemePickerControllerTest, TheBackgroundIsDarkerWhileTheWindowIsActive)
{
    open(3, 980);
    ThemePickerView& view = picker->themePickerView();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // The active colour is set by a direct call. The change to the inactive colour further down
    // has to come from the activation moving to the other window. Each channel goes from 38 to 48,
    // so the inactive background is the lighter one.
    view.updateForWindowActiveState();
    EXPECT_EQ(view.backgroundColor(), QColor(0x26, 0x26, 0x26));

    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QCoreApplication::processEvents();
    EXPECT_EQ(view.backgroundColor(), QColor(0x30, 0x30, 0x30));
}

TEST_F(ThemePickerControllerTest, PackagesThatMadeNoThemeAreNamedWithTheirReasons)
{
    open(3, 980);
    QLabel* line = picker->themePickerView().packageProblemsLabel();
    EXPECT_FALSE(line->isVisible());

    QTemporaryDir folder;
    // Writes a package folder holding one stylesheet and returns its document. Opening for writing
    // empties an existing file, so the same package name can be used again later in the test. The
    // check is an EXPECT because a failing ASSERT returns without a value, which a lambda with a
    // result does not allow.
    const auto package = [&](const QString& name, const QByteArray& source) {
        const QString path = folder.filePath(name);
        QDir().mkpath(path);
        QFile file(QDir(path).filePath(QStringLiteral("stylesheet.smstyle")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
        return StylesheetDocument::create(path);
    };
    registry->setStylesheetDocuments({package(QStringLiteral("Typo.smtheme"), "stylesheet { a = 1 ! }"),
                                      package(QStringLiteral("Good.smtheme"), "colorScheme { } stylesheet { }")});
    // Handing over the documents is separate from loading them: it is the load that makes the
    // themes and collects the reasons. The label then has to follow without a call from the test.
    registry->loadCustomThemes();
    ASSERT_EQ(themes->packageProblems().size(), 1);
    // The message names the package by its folder name without the extension, in curly quotes,
    // followed by the parser's reason.
    EXPECT_TRUE(themes->packageProblems().front().startsWith(QStringLiteral("\u201CTypo\u201D was not loaded: Couldn't parse stylesheet")))
        << themes->packageProblems().front().toStdString();
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->toolTip(), themes->packageProblems().front());
    EXPECT_FALSE(line->text().isEmpty());

    registry->setStylesheetDocuments({package(QStringLiteral("Typo.smtheme"), "stylesheet { a = 1 ! }"),
                                      package(QStringLiteral("Empty.smtheme"), "")});
    registry->loadCustomThemes();
    // An empty stylesheet makes no theme either and counts as a problem next to the faulty one.
    EXPECT_EQ(themes->packageProblems().size(), 2);
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("2 theme packages were not loaded"))) << line->text().toStdString();
    // The label gives just the number of packages once there are several, and the tooltip has a
    // line for each. Two lines have one line break between them.
    EXPECT_EQ(line->toolTip().count(QLatin1Char('\n')), 1);

    // With no packages there are no problems, and the label has to disappear again instead of
    // keeping its last text.
    registry->setStylesheetDocuments({});
    registry->loadCustomThemes();
    EXPECT_FALSE(line->isVisible());
}

TEST_F(ThemePickerControllerTest, AWheelSwipeMovesOnePage)
{
    open(20, 980);
    // A turn of 120 is one notch of an ordinary wheel, here sideways and negative, which leads to
    // the next page. The pixel distance is empty and there is no scroll phase, as with a plain
    // mouse, so the page cannot wait for an end of the gesture.
    QWheelEvent swipe(QPointF(100, 50), QPointF(100, 50), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&picker->themePagingView(), &swipe);
    EXPECT_TRUE(waitUntil([&] { return !picker->themePagingView().isTransitioning(); }));
    EXPECT_EQ(selectedPage(), 1u);
    EXPECT_EQ(picker->pageIndicatorView().selectedIndex(), 1u);
}

// ----------------------------------------------------------------- scrubbing

TEST(ThemeThumbnailViewTest, ScrubbingTenPicturesShowsEachInItsTenthAndThePosterOnLeaving)
{
    // The position times ten, rounded down, is the picture, held between 0 and 9. So 0.55 gives 5,
    // while 1.0 would give 10 and is brought back to 9. Not-a-number needs an answer of its own,
    // because converting it to an integer is undefined.
    const struct {
        double relative;
        std::uint64_t index;
    } cases[] = {{0.0, 0}, {0.09, 0}, {0.1, 1}, {0.55, 5}, {0.95, 9}, {0.999, 9}, {1.0, 9}, {1.5, 9}, {-0.2, 0}, {std::nan(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ThemeThumbnailView::thumbnailIndexForRelativePosition(c.relative, 10), c.index) << c.relative;
    // With no pictures there is no last index to limit to, and the result is 0 instead of a
    // wrapped-round minus one.
    EXPECT_EQ(ThemeThumbnailView::thumbnailIndexForRelativePosition(0.5, 0), 0u);

    QWidget window;
    window.resize(300, 200);
    ThemeThumbnailView view(&window);
    view.setGeometry(10, 10, 181, 102);
    view.setThumbnailProvider(std::make_shared<NumberedThumbnails>(10));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The poster is picture 0 too, so the image cannot tell it from scrubbing over the first
    // tenth. The empty index does.
    EXPECT_EQ(NumberedThumbnails::numberOf(view.shownImage()), 0);
    EXPECT_FALSE(view.shownIndex());

    QTest::mouseMove(&view, QPoint(5, 50));
    EXPECT_EQ(view.shownIndex(), 0u);
    // The view is 181 wide. 176 is at 0.97 and gives picture 9, 95 is at 0.52 and gives picture 5,
    // and 5 is at 0.03 and gives picture 0.
    QTest::mouseMove(&view, QPoint(176, 50));
    EXPECT_EQ(view.shownIndex(), 9u);
    EXPECT_EQ(NumberedThumbnails::numberOf(view.shownImage()), 9);
    QTest::mouseMove(&view, QPoint(95, 50));
    EXPECT_EQ(view.shownIndex(), 5u);
    // The new picture fades in over the old one.
    EXPECT_LT(viewAlpha(*view.imageView()), 1.0);
    EXPECT_TRUE(waitUntil([&] { return viewAlpha(*view.imageView()) == 1.0; }));
    // Moving within the same picture's part keeps its view.
    LayerContentsView* shown = view.imageView();
    // 97 is at 0.54, still within the sixth picture's part. The same image view at full opacity
    // shows that no new fade was started.
    QTest::mouseMove(&view, QPoint(97, 50));
    EXPECT_EQ(view.imageView(), shown);
    EXPECT_EQ(viewAlpha(*view.imageView()), 1.0);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &leave);
    EXPECT_FALSE(view.shownIndex());
    EXPECT_EQ(NumberedThumbnails::numberOf(view.shownImage()), 0);
}

// ------------------------------------------------------------- themes list

TEST(ThemesControllerTest, GroupsAreRunsOfOneThemeAndSelectionIsByValue)
{
    const auto registry = stubThemeRegistry(4, 3);
    ThemesController themes(*registry);
    ASSERT_EQ(themes.themes().size(), 12u);
    ASSERT_EQ(themes.themeGroups().size(), 4u);
    EXPECT_EQ(themes.themeGroups()[2][1]->variantName(), QStringLiteral("Scheme2"));
    QSignalSpy changes(&themes, &ThemesController::selectedThemeChanged);
    // An equal theme that is another object.
    const Theme::Ptr equal = registry->themeWithDescriptor(ThemeDescriptor(QStringLiteral("theme 2"), QStringLiteral("scheme3")));
    themes.selectTheme(equal);
    // Two themes of three schemes come before it, and its scheme is the third: 2 * 3 + 2 = 8.
    EXPECT_EQ(themes.selectedThemeIndex(), 8u);
    EXPECT_EQ(themes.groupIndexOfTheme(*equal), 2u);
    // Selecting the same theme again is no change, so the count stays at one. Listeners that set
    // the selection in return therefore do not go round in a loop.
    themes.selectTheme(equal);
    EXPECT_EQ(changes.count(), 1);
    // A theme not in the list leaves the selection.
    themes.selectTheme(std::make_shared<StubTheme>(QStringLiteral("Elsewhere"), 1)->themeWithVariant(StubTheme(QStringLiteral("Elsewhere"), 1).variants().front()));
    EXPECT_EQ(themes.selectedThemeIndex(), 8u);
    // A theme outside the list has no group. The result is empty and not 0, which would be a valid
    // group.
    EXPECT_FALSE(themes.groupIndexOfTheme(*StubTheme(QStringLiteral("Elsewhere"), 1).themeWithVariant(StubTheme(QStringLiteral("Elsewhere"), 1).variants().front())));
}

TEST(ThemesControllerTest, AfterAListChangeTheSelectionFollowsItsThemeByName)
{
    const auto registry = stubThemeRegistry(4, 3);
    ThemesController themes(*registry);
    themes.setSelectedThemeIndex(4); // Theme 1, Scheme2
    QSignalSpy changes(&themes, &ThemesController::selectedThemeChanged);

    // A custom package added in front keeps the built-in selection.
    const char* source = "colorScheme { name = \"Mine\", backgroundColor = #FFFFFF }\nstylesheet { header1 = { size = 40 } }\n";
    registry->setCustomThemes({customThemeFromText(QString::fromLatin1(source), QStringLiteral("Alpha")),
                               customThemeFromText(QString::fromLatin1(source), QStringLiteral("Beta"))});
    themes.themesChanged();
    // Each package has one colour scheme and adds one theme in front, so index 4 becomes 6. The
    // shift is announced once, although theme and scheme are the same as before.
    EXPECT_EQ(themes.selectedThemeIndex(), 6u);
    EXPECT_EQ(themes.selectedTheme()->name(), QStringLiteral("Theme 1"));
    EXPECT_EQ(themes.selectedTheme()->variantName(), QStringLiteral("Scheme2"));
    EXPECT_EQ(changes.count(), 1);

    // The second custom theme edited stays selected, as the new object.
    themes.setSelectedThemeIndex(1);
    const Theme::Ptr before = themes.selectedTheme();
    // Both the background and the header size differ, so the old Beta is no longer equal by value
    // and has to be found by name. The scheme is called Mine in both packages, so the scheme name
    // alone would lead to Alpha.
    const char* edited = "colorScheme { name = \"Mine\", backgroundColor = #000000 }\nstylesheet { header1 = { size = 60 } }\n";
    registry->setCustomThemes({customThemeFromText(QString::fromLatin1(source), QStringLiteral("Alpha")),
                               customThemeFromText(QString::fromLatin1(edited), QStringLiteral("Beta"))});
    themes.themesChanged();
    EXPECT_EQ(themes.selectedThemeIndex(), 1u);
    EXPECT_EQ(themes.selectedTheme()->name(), QStringLiteral("Beta"));
    // The name is the same but the object is not: keeping the old pointer would go on showing the
    // stylesheet from before the edit.
    EXPECT_NE(themes.selectedTheme(), before);

    // A theme that is gone: the first one.
    registry->setCustomThemes({});
    themes.themesChanged();
    // With the custom themes removed nothing carries the name Beta, and index 0 is again the first
    // built-in theme.
    EXPECT_EQ(themes.selectedThemeIndex(), 0u);
}

} // namespace

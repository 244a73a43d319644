// The theme picker in the slides window: the strip sliding in above the
// slide area, a click on a tile or a swatch reaching the presentation and
// the file's attributes, Next and Previous Theme, and a click in the slide
// area closing the picker.
#include "foundation/Services.h"
#include "windows/slides/SlidesWindowController.h"
#include "windows/slides/SlidesWindowMenus.h"
#include "windows/slides/ThemePickerCoordinator.h"

#include "windows/SlidesWindowTestSupport.h"
#include "windows/ThemePickerTestSupport.h"

#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "foundation/PresentationFileAttributes.h"
#include "platform/NotificationCenter.h"
#include "themes/CustomTheme.h"
#include "themes/ThemeManager.h"
#include "toolkit/HorizontalSelectionView.h"
#include "toolkit/ViewHelpers.h"
#include "windows/slides/SlidesCollectionView.h"
#include "windows/slides/SlidesContainerView.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/themepicker/SlideAreaWithThemePicker.h"
#include "windows/themepicker/ThemePageView.h"
#include "windows/themepicker/ThemePageViewController.h"
#include "windows/themepicker/ThemePagingView.h"
#include "windows/themepicker/ThemePickerView.h"
#include "windows/themepicker/ThemePickerViewController.h"
#include "windows/themepicker/ThemesController.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Opens a three-slide talk for each test and drives its theme picker by button, menu, tile, swatch
// or index. The tests then check that the choice arrives in the presentation and in the attributes
// kept with the file. The theme registry is shared by the whole process: a test that replaces its
// custom themes also posts ThemesChangedNotification so that open windows take up the new list,
// and TearDown empties it for the next test. Themes are compared both by pointer and by isEqual,
// because whether a presentation keeps its object or gets an equal new one is often the point.
class SlidesWindowThemesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<OpenSlidesWindow>(talkWithSlides(3));
        // With no duration the strip is at its final place when a toggle returns, so geometry can
        // be checked at once.
        controller().themePicker().setThemePickerAnimationDuration(std::chrono::milliseconds(0));
    }
    void TearDown() override
    {
        // The window goes first, so it is no longer there to react to the change of list posted
        // below.
        window.reset();
        // Leave the registry without custom themes.
        if (!Services::current().themeManager().customThemes().empty()) {
            // Setting the list and announcing it are separate steps throughout these tests.
            Services::current().themeManager().setCustomThemes({});
            NotificationCenter::defaultCenter().post(ThemeManager::ThemesChangedNotification, &Services::current().themeManager());
        }
    }

    SlidesWindowController& controller() { return *window->controller; }
    Presentation& presentation() { return *controller().presentation(); }
    ThemePickerViewController& picker() { return *controller().themePicker().themePickerViewController(); }
    ThemesController& themes() { return controller().themePicker().themesController(); }

    // Turns the picker to the page that holds the group and returns the group's tile. The result
    // is null when the page has no thumbnail at that position or the thumbnail is not a ThemeView,
    // so callers check it.
    ThemeView* tileOfGroup(std::size_t group)
    {
        ThemePickerViewController& p = picker();
        // A range of length 1 lies on a single page, so the best overlap is simply the page that
        // has the group.
        const std::size_t page = p.indexOfPageMaximallyOverlappingRange(group, 1);
        p.themePagingView().setSelectedIndex(page);
        // The page change and the layout have to be through before thumbnails are read.
        QCoreApplication::processEvents();
        ThemePageView* view = p.selectedPageController()->themePageView();
        view->layoutIfNeeded();
        // Group index to position on the page: with a page that starts at 6, group 8 is thumbnail
        // 2. A group before the page's start would wrap round to a huge unsigned number and fail
        // the size check below.
        const std::size_t position = group - p.selectedPageController()->firstThemeIndex();
        return position < view->thumbnails().size() ? qobject_cast<ThemeView*>(view->thumbnails()[position]) : nullptr;
    }

    // A group holds the schemes of one theme, so its first entry is enough to identify it.
    std::size_t groupNamed(const QString& identifier)
    {
        const auto& groups = themes().themeGroups();
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (groups[g].front()->identifier() == identifier)
                return g;
        // Fails the test without stopping it; the 0 only gives the caller an index to go on with.
        ADD_FAILURE() << "no theme " << identifier.toStdString();
        return 0;
    }

    std::unique_ptr<OpenSlidesWindow> window;
};

TEST_F(SlidesWindowThemesTest, TheStripSlidesInAboveTheSlideAreaAndPushesItDownUnshrunk)
{
    auto* area = qobject_cast<SlideAreaWithThemePicker*>(controller().slidesWindow().centralWidget());
    ASSERT_NE(area, nullptr);
    QWidget* slides = controller().containerView();
    // Measured before the strip opens, as the yardstick for the slide area keeping its height.
    const int height = area->height();
    // The hidden strip is parked right above the area: from -218 with a height of 218 it ends at
    // 0.
    EXPECT_EQ(area->picker()->geometry(), QRect(0, -218, area->width(), 218));
    EXPECT_EQ(slides->geometry(), QRect(0, 0, area->width(), height));
    EXPECT_TRUE(area->picker()->isHidden());

    controller().themePicker().themeButton()->click();
    EXPECT_TRUE(controller().themePicker().isThemePickerVisible());
    EXPECT_TRUE(controller().themePicker().themeButton()->isChecked());
    EXPECT_FALSE(area->picker()->isHidden());
    EXPECT_EQ(area->picker()->geometry(), QRect(0, 0, area->width(), 218));
    // Moved, not resized: in an area 600 high the slides reach from 218 to 818, and the lowest 218
    // are cut off by the window.
    EXPECT_EQ(slides->geometry(), QRect(0, 218, area->width(), height));

    // Opened by the button and closed by the menu item, which shows that both work on one state
    // and that the button's check mark follows it.
    controller().windowMenus()->themes->trigger();
    EXPECT_FALSE(controller().themePicker().isThemePickerVisible());
    EXPECT_FALSE(controller().themePicker().themeButton()->isChecked());
    EXPECT_TRUE(area->picker()->isHidden());
    EXPECT_EQ(slides->geometry().y(), 0);
}

TEST_F(SlidesWindowThemesTest, TheStripSlidesOverAQuarterSecond)
{
    controller().themePicker().setThemePickerAnimationDuration(std::chrono::milliseconds(250));
    auto* area = qobject_cast<SlideAreaWithThemePicker*>(controller().slidesWindow().centralWidget());
    controller().themePicker().toggleThemePicker();
    // 100 of 250 milliseconds, so the strip should be found strictly between its two ends.
    spinEventLoop(100);
    EXPECT_GT(area->pickerTop(), -218.0);
    EXPECT_LT(area->pickerTop(), 0.0);
    EXPECT_TRUE(waitUntil([&] { return area->pickerTop() == 0.0; }));
}

TEST_F(SlidesWindowThemesTest, ClickingATileAndASwatchSetsThePresentationsThemeAndTheFileAttributes)
{
    controller().themePicker().toggleThemePicker();
    const std::size_t zurich = groupNamed(QStringLiteral("zurich"));
    ThemeView* tile = tileOfGroup(zurich);
    ASSERT_NE(tile, nullptr);
    // A click at this point of the tile chooses the group's first scheme, as the variant check
    // below shows.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(90, 50));
    EXPECT_EQ(presentation().theme()->identifier(), QStringLiteral("zurich"));
    EXPECT_EQ(presentation().theme()->variant()->identifier(), themes().themeGroups()[zurich][0]->variant()->identifier());
    // Read back from the file right after the click, so the choice is stored without any save.
    EXPECT_EQ(SlidemillAttributes::slidemillTheme(window->folder.url()), QStringLiteral("zurich"));

    // Guards index 2, used below both for the swatch and for the scheme.
    ASSERT_GE(themes().themeGroups()[zurich].size(), 3u);
    // The tile is looked up again instead of relying on the pointer from before the selection
    // changed.
    tile = tileOfGroup(zurich);
    // The swatches fade in on the selected tile; the click waits until they are fully opaque.
    EXPECT_TRUE(waitUntil([&] { return viewAlpha(tile->swatches()) == 1.0; }));
    QWidget* third = tile->swatches().items()[2];
    // mouseClick takes positions in the widget's own coordinates, hence rect() and not geometry().
    QTest::mouseClick(third, Qt::LeftButton, {}, third->rect().center());
    const QString scheme = themes().themeGroups()[zurich][2]->variant()->identifier();
    EXPECT_EQ(presentation().theme()->variant()->identifier(), scheme);
    EXPECT_EQ(SlidemillAttributes::slidemillVariant(window->folder.url()), scheme);
    EXPECT_EQ(SlidemillAttributes::slidemillTheme(window->folder.url()), QStringLiteral("zurich"));
}

TEST_F(SlidesWindowThemesTest, NextAndPreviousThemeAreDisabledAtTheEndsAndWhilePresenting)
{
    QAction* next = controller().windowMenus()->nextTheme;
    QAction* previous = controller().windowMenus()->previousTheme;
    ASSERT_TRUE(next && previous);

    themes().setSelectedThemeIndex(0);
    // Called directly, in place of the menu opening that would otherwise bring the enabled states
    // up to date.
    controller().validateMenuItems();
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // Triggering a disabled QAction does nothing, so the index has to stay at 0.
    previous->trigger();
    EXPECT_EQ(themes().selectedThemeIndex(), 0u);

    themes().setSelectedThemeIndex(themes().themes().size() - 1);
    controller().validateMenuItems();
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    const Theme::Ptr last = presentation().theme();
    // The handler is called past the disabled action, so it has to stop at the end of the list by
    // itself.
    controller().nextTheme(next);
    EXPECT_EQ(presentation().theme(), last);

    // From the second scheme to the next theme's first, on the presentation.
    themes().setSelectedThemeIndex(1);
    ASSERT_EQ(themes().selectedThemeGroupIndex(), 0u);
    controller().nextTheme(next);
    EXPECT_EQ(presentation().theme()->identifier(), themes().themeGroups()[1][0]->identifier());
    EXPECT_EQ(presentation().theme()->variant()->identifier(), themes().themeGroups()[1][0]->variant()->identifier());

    // The selection is in group 1, where Previous has somewhere to go, so finding it disabled is
    // due to the presentation.
    controller().presentationState()->enterPresentation(false);
    controller().validateMenuItems();
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(previous->isEnabled());
    const Theme::Ptr shown = presentation().theme();
    controller().nextTheme(next);
    EXPECT_EQ(presentation().theme(), shown);
    // Back to the slides before TearDown destroys the window.
    controller().presentationState()->enterSlidesMode();
}

TEST_F(SlidesWindowThemesTest, AThemeSetOnThePresentationElsewhereIsSelectedInThePicker)
{
    // No variant is named, so the descriptor settles the theme but leaves the scheme open.
    const Theme::Ptr zurich = Services::current().themeManager().themeWithDescriptor(ThemeDescriptor(QStringLiteral("zurich"), std::nullopt));
    presentation().setTheme(zurich);
    ASSERT_TRUE(themes().selectedTheme());
    EXPECT_EQ(themes().selectedTheme()->identifier(), QStringLiteral("zurich"));
    // Equal in content but separate objects. A theme refers to the deck it styles, so a
    // presentation sharing the picker's object would share that tie as well.
    EXPECT_TRUE(presentation().theme()->isEqual(*themes().selectedTheme()));
    // Never the picker's own object.
    EXPECT_NE(presentation().theme(), themes().selectedTheme());
    // The presentation keeps the equal theme it was given.
    EXPECT_EQ(presentation().theme(), zurich);
}

TEST_F(SlidesWindowThemesTest, AnEqualSelectionLeavesTheTalkAloneUnlessACustomThemeWasReadAgain)
{
    // Opening a talk whose theme is not the list's first selects it in the
    // picker without styling the talk again or writing the theme's scheme
    // into the file.
    PresentationFolder folder;
    folder.write(talkWithSlides(2).toUtf8());
    // Stored before the document reads the file, so the talk opens with zurich already chosen.
    SlidemillAttributes::setSlidemillTheme(folder.url(), QStringLiteral("zurich"));
    Document document(folder.url());
    document.read();
    const std::shared_ptr<SlidesWindowController> opened = makeWindowControllers(document);
    opened->showWindow();
    ASSERT_TRUE(waitUntil([&] { return document.finishedInitialLoad(); }));
    EXPECT_EQ(opened->themePicker().themesController().selectedTheme()->identifier(), QStringLiteral("zurich"));
    EXPECT_EQ(opened->presentation()->theme()->identifier(), QStringLiteral("zurich"));
    // The attribute is still absent: selecting the theme the talk already has must not write a
    // scheme into the file.
    EXPECT_FALSE(SlidemillAttributes::slidemillVariant(folder.url()));

    // The list read again holds new built-in objects: the talk keeps its theme.
    ThemeManager& registry = Services::current().themeManager();
    themes().selectTheme(themes().themeGroups()[groupNamed(QStringLiteral("zurich"))][0]);
    const Theme::Ptr builtIn = presentation().theme();
    // The list is announced without a change, which is enough to have it read again.
    NotificationCenter::defaultCenter().post(ThemeManager::ThemesChangedNotification, &registry);
    // A pointer comparison on purpose; an equal but new object would mean that the talk had been
    // styled again.
    EXPECT_EQ(presentation().theme(), builtIn);

    // A custom theme read again from its package is applied anew, even when
    // its stylesheet is unchanged.
    const char* source = "colorScheme { name = \"Mine\", backgroundColor = #FFFFFF }\nstylesheet { header1 = { size = 40 } }\n";
    registry.setCustomThemes({customThemeFromText(QString::fromLatin1(source), QStringLiteral("Alpha"))});
    NotificationCenter::defaultCenter().post(ThemeManager::ThemesChangedNotification, &registry);
    // Index 0 is the custom theme, as custom themes come ahead of the built-in ones.
    themes().setSelectedThemeIndex(0);
    const Theme::Ptr custom = presentation().theme();
    ASSERT_EQ(custom->name(), QStringLiteral("Alpha"));
    // Same source and same name, but a new object, as after reading a package again.
    registry.setCustomThemes({customThemeFromText(QString::fromLatin1(source), QStringLiteral("Alpha"))});
    NotificationCenter::defaultCenter().post(ThemeManager::ThemesChangedNotification, &registry);
    // Replaced although equal, the opposite of what holds for the built-in theme above.
    EXPECT_NE(presentation().theme(), custom);
    EXPECT_TRUE(presentation().theme()->isEqual(*custom));
}

TEST_F(SlidesWindowThemesTest, ReloadStylesheetsReadsTheThemePackagesAgain)
{
    QAction* reload = controller().windowMenus()->reloadStylesheets;
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->text(), QStringLiteral("Reload Stylesheets"));

    // A package whose scheme changes on disk behind the registry's back.
    PresentationFolder packages;
    const QString package = packages.path(QStringLiteral("Chalk.smtheme"));
    ASSERT_TRUE(QDir().mkpath(package));
    // Returns nothing, so ASSERT_TRUE can be used inside. The file is closed when the lambda ends,
    // which puts the text on disk before the registry reads it.
    const auto writeScheme = [&](const char* background) {
        QFile file(package + QStringLiteral("/stylesheet.smstyle"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("colorScheme { name = \"Chalk\", backgroundColor = ") + background + " }\nstylesheet { header1 = { size = 40 } }\n");
    };
    writeScheme("#FFFFFF");
    ThemeManager& registry = Services::current().themeManager();
    // The registry is told which package to read, and loadCustomThemes() then builds the theme
    // from it.
    registry.setStylesheetDocuments({StylesheetDocument::create(package)});
    registry.loadCustomThemes();
    ASSERT_EQ(registry.customThemes().size(), 1u);
    // Asks the registry anew on each call, because a reload puts another theme object in the list.
    // With no custom theme or no colour it gives an invalid QColor, which matches neither expected
    // value.
    const auto background = [&] {
        const auto* custom = dynamic_cast<const CustomTheme*>(registry.customThemes().front().get());
        return custom && custom->customVariant()->backgroundColor ? *custom->customVariant()->backgroundColor : QColor();
    };
    EXPECT_EQ(background(), QColor(QStringLiteral("#FFFFFF")));

    writeScheme("#102030");
    int changes = 0;
    const Observation observation = NotificationCenter::defaultCenter().addObserver(ThemeManager::ThemesChangedNotification, &registry,
                                                                                    [&](const Notification&) { ++changes; });
    reload->trigger();
    // At least one, so a reload may announce the change more than once.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(background(), QColor(QStringLiteral("#102030")));
    // The registry outlives the test and TearDown clears only custom themes, so the document for
    // this package is taken out here.
    registry.setStylesheetDocuments({});
}

TEST_F(SlidesWindowThemesTest, TwoWindowsOnOneCustomThemeKeepTheStylesOfTheirOwnTalks)
{
    ThemeManager& registry = Services::current().themeManager();
    const char* source = "colorScheme { name = \"Mine\", backgroundColor = #FFFFFF }\nstylesheet { header1 = { size = 40 } }\n";
    registry.setCustomThemes({customThemeFromText(QString::fromLatin1(source), QStringLiteral("Alpha"))});
    NotificationCenter::defaultCenter().post(ThemeManager::ThemesChangedNotification, &registry);
    // Opened after the theme is registered, with two slides against the three of the fixture's
    // window, so the decks differ.
    OpenSlidesWindow other(talkWithSlides(2));
    themes().setSelectedThemeIndex(0);
    other.controller->themePicker().themesController().setSelectedThemeIndex(0);

    for (Presentation* shown : {&presentation(), other.controller->presentation().get()}) {
        const Theme::Ptr theme = shown->theme();
        ASSERT_EQ(theme->name(), QStringLiteral("Alpha"));
        // Neither talk uses the registry's own object, and each theme points to the deck of its
        // own window. With one shared object, the window styled last would take the styles away
        // from the other.
        EXPECT_NE(theme, registry.customThemes().front());
        EXPECT_EQ(theme->slideDeck(), shown->slideDeck());
        // Styles are looked up by slide object, so each slide of the talk's own deck has to be
        // known to its theme.
        for (const SlidePtr& slide : shown->slideDeck()->slides())
            EXPECT_NE(theme->stylesheetForSlide(slide.get()), nullptr);
    }
    EXPECT_NE(presentation().theme(), other.controller->presentation()->theme());
}

TEST_F(SlidesWindowThemesTest, AClickInTheSlideAreaClosesAnOpenPicker)
{
    controller().themePicker().toggleThemePicker();
    ASSERT_TRUE(controller().themePicker().isThemePickerVisible());
    // A click in the picker keeps it open.
    QTest::mouseClick(&picker().themePickerView(), Qt::LeftButton, {}, QPoint(5, 200));
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller().themePicker().isThemePickerVisible());
    SlidesCollectionView* grid = controller().collectionView();
    // Sent to the viewport, the widget that gets the mouse events over a scroll area's content.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller().themePicker().isThemePickerVisible());
}

TEST_F(SlidesWindowThemesTest, ListChangesKeepABuiltInSelectionAndReapplyAnEditedCustomTheme)
{
    ThemeManager& registry = Services::current().themeManager();
    presentation().setTheme(registry.themeWithDescriptor(ThemeDescriptor(QStringLiteral("zurich"), std::nullopt)));
    const char* source = "colorScheme { name = \"Mine\", backgroundColor = #FFFFFF }\nstylesheet { header1 = { size = 40 } }\n";
    // Alpha goes in ahead of the built-in themes and moves zurich to another index, so the
    // selection has to follow the theme and not its position.
    registry.setCustomThemes({customThemeFromText(QString::fromLatin1(source), QStringLiteral("Alpha"))});
    NotificationCenter::defaultCenter().post(ThemeManager::ThemesChangedNotification, &registry);
    EXPECT_EQ(presentation().theme()->identifier(), QStringLiteral("zurich"));
    EXPECT_EQ(themes().selectedTheme()->identifier(), QStringLiteral("zurich"));

    registry.setCustomThemes({customThemeFromText(QString::fromLatin1(source), QStringLiteral("Alpha")),
                              customThemeFromText(QString::fromLatin1(source), QStringLiteral("Beta"))});
    NotificationCenter::defaultCenter().post(ThemeManager::ThemesChangedNotification, &registry);
    // Each custom theme has a single scheme, so Alpha is index 0 and Beta is index 1.
    themes().setSelectedThemeIndex(1);
    EXPECT_EQ(presentation().theme()->name(), QStringLiteral("Beta"));

    const char* edited = "colorScheme { name = \"Mine\", backgroundColor = #000000 }\nstylesheet { header1 = { size = 60 } }\n";
    // Kept in a variable so that the theme applied in the end can be compared with it.
    const auto editedBeta = customThemeFromText(QString::fromLatin1(edited), QStringLiteral("Beta"));
    // Beta is a new object with a changed background and header size; the talk finds it again in
    // the new list and takes over its styles.
    registry.setCustomThemes({customThemeFromText(QString::fromLatin1(source), QStringLiteral("Alpha")), editedBeta});
    NotificationCenter::defaultCenter().post(ThemeManager::ThemesChangedNotification, &registry);
    EXPECT_EQ(presentation().theme()->name(), QStringLiteral("Beta"));
    auto* applied = dynamic_cast<CustomTheme*>(presentation().theme().get());
    ASSERT_NE(applied, nullptr);
    EXPECT_TRUE(applied->isEqual(*editedBeta));
    // The file stores the identifier, "beta" in lower case, and not the name "Beta".
    EXPECT_EQ(SlidemillAttributes::slidemillTheme(window->folder.url()), QStringLiteral("beta"));
}

} // namespace

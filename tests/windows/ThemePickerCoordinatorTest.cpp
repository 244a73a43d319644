// The slides window's theme picker on its own: the strip with its button
// and menu item, and the picker and the presentation following each other.
#include "windows/slides/ThemePickerCoordinator.h"
#include "foundation/Services.h"

#include "document/Presentation.h"
#include "model/SlideDeckReading.h"
#include "model/ThemeDescriptor.h"
#include "themes/ThemeManager.h"
#include "windows/themepicker/ThemesController.h"

#include "common/EventLoop.h"

#include <QAction>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Looks a theme up by name in the process-wide theme manager. The descriptor carries no variant,
// so the manager settles which colour scheme comes back.
Theme::Ptr builtInTheme(const char* name)
{
    return Services::current().themeManager().themeWithDescriptor(ThemeDescriptor(QString::fromLatin1(name), std::nullopt));
}

TEST(ThemePickerCoordinatorTest, TheStripFollowsButtonAndMenuItemAndAPressInTheSlideAreaClosesIt)
{
    QMainWindow window;
    // The window takes ownership of the area in setCentralWidget, so the test does not delete it.
    // The picker is declared last and so is destroyed first, while the window, toolbar and menu
    // item it was built into still exist.
    auto* area = new QWidget;
    window.setCentralWidget(area);
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Slides"));
    QAction item(QStringLiteral("Themes"));
    item.setCheckable(true);
    ThemePickerCoordinator picker;
    // With a duration of zero the checks below can read the visibility straight after each
    // trigger, without waiting for the strip to slide.
    picker.setThemePickerAnimationDuration(std::chrono::milliseconds(0));
    picker.buildIntoWindow(window, toolbar, &item, *area);
    window.resize(800, 600);
    window.show();
    ASSERT_NE(picker.themeButton(), nullptr);
    EXPECT_FALSE(picker.isThemePickerVisible());

    item.trigger();
    EXPECT_TRUE(picker.isThemePickerVisible());
    EXPECT_TRUE(item.isChecked());
    EXPECT_TRUE(picker.themeButton()->isChecked());

    picker.themeButton()->click();
    EXPECT_FALSE(picker.isThemePickerVisible());
    EXPECT_FALSE(item.isChecked());

    item.trigger();
    // The press lands five points in from the left and bottom edges of the slide area. The closing
    // is waited for, unlike that by the button, and the menu item must lose its check mark along
    // with the strip.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(5, area->height() - 5));
    EXPECT_TRUE(waitUntil([&] { return !picker.isThemePickerVisible(); }));
    EXPECT_FALSE(item.isChecked());
}

TEST(ThemePickerCoordinatorTest, APickedThemeStylesThePresentationAndTheTalksOwnThemeIsSelected)
{
    QTemporaryDir folder;
    // The file is not written: the deck comes from the text, and the URL supplies the talk's
    // location and, without its file name, the folder passed along with the text.
    const QUrl url = QUrl::fromLocalFile(folder.filePath(QStringLiteral("talk.md")));
    const auto presentation = Presentation::presentationWithSlideDeck(
        slideDeckFromText(QStringLiteral("# One\n"), url.adjusted(QUrl::RemoveFilename)), url);
    ThemePickerCoordinator picker;
    picker.setPresentation(*presentation);
    const Theme::Ptr own = presentation->theme();
    ASSERT_TRUE(own);
    ASSERT_TRUE(picker.themesController().selectedTheme());
    EXPECT_TRUE(picker.themesController().selectedTheme()->isEqual(*own));
    // Selecting the talk's own theme gave it no new theme object.
    EXPECT_EQ(presentation->theme(), own);

    // The spy starts after setPresentation, so selecting the talk's own theme is not counted and
    // the one signal belongs to the pick below.
    QSignalSpy picked(&picker, &ThemePickerCoordinator::themePicked);
    const Theme::Ptr zurich = builtInTheme("zurich");
    // The picked theme has to differ from the talk's own. Otherwise the selection would not change
    // and the checks below would prove nothing.
    ASSERT_TRUE(zurich && !zurich->isEqual(*own));
    picker.themesController().selectTheme(zurich);
    EXPECT_EQ(picked.size(), 1);
    ASSERT_TRUE(presentation->theme());
    EXPECT_EQ(presentation->theme()->identifier(), zurich->identifier());
    // The talk holds a theme object of its own, not the list's.
    EXPECT_NE(presentation->theme(), picker.themesController().selectedTheme());

    // Only once built into a window does the picker follow the talk.
    QMainWindow window;
    auto* area = new QWidget;
    window.setCentralWidget(area);
    // Null stands for a window without a toolbar or menu item. Following the talk must work
    // without either.
    picker.buildIntoWindow(window, nullptr, nullptr, *area);
    // Now the change runs the other way: the theme is set on the presentation, and the
    // controller's selection has to move to it with no call on the picker.
    presentation->setTheme(builtInTheme("simple"));
    EXPECT_EQ(picker.themesController().selectedTheme()->identifier(), QStringLiteral("simple"));
}

} // namespace

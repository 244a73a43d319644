/*
 * Follows a notification bar through opening, closing and changing its item. The controller
 * animates the bar's height, so a request with animation leaves an interval in which the bar is
 * neither open nor closed; the tests run the event loop until the wanted state is reached. A
 * different item has to wait until the bar has closed, and the current item stays in place until
 * then. Requests without animation take effect at once and serve to set up the starting state.
 */
#include "toolkit/NotificationsViewController.h"
#include "toolkit/FlatButton.h"
#include "toolkit/TextField.h"

#include "ToolkitTestSupport.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Title and action are what the tests vary; the button title and the configuration stay the same,
// so two calls with equal arguments give equal items.
NotificationItem item(const char* title, const char* action = "askForPermission")
{
    return {QString::fromLatin1(title), QStringLiteral("Open"), action,
            NotificationsViewControllerConfiguration::missingPermissionsConfiguration()};
}

// A window with the bar above its content, as the slides window places it.
class NotificationBarTest : public ::testing::Test {
protected:
    NotificationBarTest()
    {
        auto* layout = new QVBoxLayout(&window);
        // Without margins or spacing, and with the stretch taking the remaining height, the bar
        // gets just the height the controller gives it.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The window is the parent and deletes the controller.
        controller = new NotificationsViewController(&window);
        layout->addWidget(&controller->view());
        layout->addStretch();
        window.resize(480, 120);
        // isVisible is true only inside a shown window, and isOpen depends on it.
        window.show();
    }

    // Not the opposite of isClosed: while the height is between 0 and 40 both are false.
    bool isOpen() const
    {
        return controller->view().height() == 40 && controller->notificationsView().isVisible();
    }
    bool isClosed() const
    {
        return controller->view().height() == 0 && !controller->notificationsView().isVisible() && !controller->currentItem();
    }

    QWidget window;
    NotificationsViewController* controller;
};

} // namespace

TEST(NotificationItem, EqualityAndHashCoverEveryField)
{
    const NotificationItem a = item("Images need permission");
    EXPECT_EQ(a, item("Images need permission"));
    EXPECT_EQ(a.hash(), item("Images need permission").hash());
    EXPECT_NE(a, item("Images need permission", "otherAction")) << "items differing only in action differ";
    NotificationItem noConfiguration = a;
    // An item with a configuration and one without differ, so the missing value counts as a value
    // of its own.
    noConfiguration.configuration.reset();
    EXPECT_NE(a, noConfiguration);
    NotificationItem otherColour = a;
    otherColour.configuration->backgroundColor = Qt::red;
    EXPECT_NE(a, otherColour);

    // Fixes the order in which the fields are combined: title, button title, action,
    // configuration. The action must hash like a QString of the same text.
    const Hash expected = combineHash(combineHash(combineHash(hashValue(a.title), hashValue(a.buttonTitle)),
                                                  hashValue(QStringLiteral("askForPermission"))),
                                      a.configuration->hash());
    EXPECT_EQ(a.hash(), expected);
}

TEST_F(NotificationBarTest, StartsClosedAndOpensWithTheItemsLook)
{
    EXPECT_TRUE(isClosed());
    controller->showNotificationItem(item("Images need permission"), false);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(controller->currentItem(), item("Images need permission"));
    EXPECT_EQ(controller->notificationsView().backgroundColor(), appStyle().notificationWarningColor());
    EXPECT_EQ(controller->notificationsView().textLabel().stringValue(), QStringLiteral("Images need permission"));
    EXPECT_EQ(controller->notificationsView().textLabel().textAttributes(), appStyle().sandboxNotificationAttributes());
    EXPECT_EQ(controller->notificationsView().button().text(), QStringLiteral("Open"));
    EXPECT_EQ(controller->notificationsView().button().action(), QByteArray("askForPermission"));

    window.resize(480, 60);
    render(window, "notification-bar");
    const NotificationButton& button = controller->notificationsView().button();
    // The message shares the width with the button, which still must get the full width it asks
    // for.
    EXPECT_EQ(button.width(), button.sizeHint().width()) << "the title is not cut";
}

TEST_F(NotificationBarTest, ShowingTheShownItemChangesNothing)
{
    controller->showNotificationItem(item("A"), false);
    // Asking for animation makes no difference: the bar must not start closing for an item equal
    // to the shown one.
    controller->showNotificationItem(item("A"), true);
    EXPECT_FALSE(controller->isClosing());
    EXPECT_TRUE(isOpen());
}

TEST_F(NotificationBarTest, AnotherItemClosesTheBarThenOpensWithIt)
{
    controller->showNotificationItem(item("A"), true);
    ASSERT_TRUE(waitUntil([&] { return isOpen(); }));

    controller->showNotificationItem(item("B"), true);
    EXPECT_TRUE(controller->isClosing());
    EXPECT_EQ(controller->currentItem(), item("A")) << "A stays current until the bar has closed";
    // The bar is still at full height with A when the wait begins, so isOpen alone would be true
    // at once. Having seen height 0 proves that it closed in between.
    bool sawClosed = false;
    ASSERT_TRUE(waitUntil([&] {
        sawClosed = sawClosed || controller->view().height() == 0;
        return sawClosed && isOpen();
    }));
    EXPECT_EQ(controller->currentItem(), item("B"));
}

TEST_F(NotificationBarTest, ClosingWithoutAnItemCallsNoCompletion)
{
    int completions = 0;
    controller->dismissCurrentNotification(false, [&] { ++completions; });
    controller->dismissCurrentNotification(true, [&] { ++completions; });
    // Gives a delayed completion time to arrive, so that the zero below also covers the animated
    // call.
    spinEventLoop(400);
    EXPECT_EQ(completions, 0);
}

TEST_F(NotificationBarTest, ClosingHidesClearsThenCompletes)
{
    controller->showNotificationItem(item("A"), false);
    bool closedAtCompletion = false;
    // The state is read inside the completion. If it ran before the bar was hidden and the item
    // cleared, the flag would stay false and the wait below would fail.
    controller->dismissCurrentNotification(true, [&] { closedAtCompletion = isClosed(); });
    EXPECT_TRUE(controller->currentItem()) << "cleared only when the closing has finished";
    ASSERT_TRUE(waitUntil([&] { return closedAtCompletion; }));
}

TEST_F(NotificationBarTest, ShowingTheClosingItemShowsItAgain)
{
    controller->showNotificationItem(item("A"), false);
    controller->dismissCurrentNotification(true);
    // A is still the current item here, yet the request must not be dropped as in
    // ShowingTheShownItemChangesNothing, because the bar is on its way out.
    controller->showNotificationItem(item("A"), true);
    // Just after the request the bar may still have its full height, so isClosing is checked as
    // well.
    ASSERT_TRUE(waitUntil([&] { return !controller->isClosing() && isOpen(); }));
    EXPECT_EQ(controller->currentItem(), item("A"));
}

TEST_F(NotificationBarTest, LastRequestWinsWhileClosing)
{
    controller->showNotificationItem(item("A"), false);
    controller->showNotificationItem(item("B"), true);
    // B is already waiting for the bar to close; C takes its place, and B is never shown.
    controller->showNotificationItem(item("C"), true);
    int completions = 0;
    // A dismissal during the closing joins it: its completion runs once, and C still opens
    // afterwards.
    controller->dismissCurrentNotification(true, [&] { ++completions; });
    ASSERT_TRUE(waitUntil([&] { return !controller->isClosing() && isOpen() && controller->currentItem() == item("C"); }));
    EXPECT_EQ(completions, 1);
}

TEST_F(NotificationBarTest, ButtonSendsTheItemsActionToItsTarget)
{
    // deleteLater is a slot of every QObject, so a plain object can be the target and its deletion
    // proves the call.
    controller->showNotificationItem(item("A", "deleteLater"), false);
    auto* target = new QObject;
    // Becomes null when the object is destroyed, whereas the raw pointer would dangle.
    QPointer<QObject> watch(target);
    controller->notificationsView().button().setTarget(target);
    click(controller->notificationsView().button());
    // deleteLater only posts an event, which is delivered here by hand because no event loop is
    // running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull()) << "the action reached the target";
}

// A presentation file opened in its slides window: the window's parts, the
// decks the document hands over, the read-problem strip and the bar that
// asks for access to media folders.
#include "windows/slides/SlidesWindowController.h"
#include "windows/slides/SlidesWindowMenus.h"

#include "common/ScopedEnvironment.h"
#include "document/DocumentTestSupport.h"

#include "document/Document.h"
#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "foundation/SandboxURLAccess.h"
#include "platform/UserDefaults.h"
#include "toolkit/FlatButton.h"
#include "toolkit/NotificationsViewController.h"
#include "toolkit/ProgressOverlayView.h"
#include "toolkit/TextField.h"
#include "toolkit/WarningView.h"
#include "windows/slides/DocumentController.h"
#include "windows/slides/SlidesCollectionView.h"
#include "windows/slides/SlidesContainerView.h"
#include "windows/slides/SlidesWindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <thread>

using namespace sm;
using namespace sm::test;

namespace {

// Each test works on a real file in the fixture's folder, read by a Document and shown through the
// controller made for it. open() writes the first text, shows the window and waits for the load;
// save() writes a new text and waits until it has been read and handed over; the tests then look
// at widgets, geometry and selection. File access is simulated by two callbacks which share
// `unlocked`, `requests` and `answer` with the test bodies. The accessors for the bar and the
// strip dereference the controller, so open() has to run before them and before save().
QString talk(int slides)
{
    // Slides count from 0 and the rule stands only between parts: talk(2) gives "# Slide 0", a
    // rule and "# Slide 1". talk(0) gives an empty text.
    QStringList parts;
    for (int i = 0; i < slides; ++i)
        parts << QStringLiteral("# Slide %1").arg(i);
    return parts.join(QStringLiteral("\n\n---\n\n"));
}

// Files under "locked/" exist but cannot be read until `unlocked`; the
// folder panel answers when the test says.
class SlidesWindowTest : public ::testing::Test {
protected:
    // No document is opened here, so each test picks its own first text, and a test that builds
    // its own DocumentController can leave the fixture's document null.
    void SetUp() override
    {
        // Settings live in the test's own folder, and have to exist before the access object that
        // is given a reference to them.
        defaults = std::make_unique<UserDefaults>(folder.path(QStringLiteral("settings.ini")));
        // Both callbacks read the fixture when they are called, so setting `unlocked` later
        // changes the answer without building anything anew. The match needs a slash on both
        // sides: "locked/a.png" is held back, while the folder "locked" itself is not.
        access = std::make_unique<SandboxURLAccess>(
            *defaults, NotificationCenter::defaultCenter(),
            [this](const QString& path) { return PathStatus{QFileInfo::exists(path), unlocked || !path.contains(QStringLiteral("/locked/"))}; },
            [this](const FolderAccessRequest& request, FolderAccessCompletion completion) {
                // Nothing is answered here; the test calls `answer` when it wants the panel to
                // end. `requests` grows with each call, but only the latest completion is kept.
                requests.push_back(request);
                answer = std::move(completion);
            });
        QDir(folder.path(QString())).mkpath(QStringLiteral("locked"));
        // One byte is enough, since the status callback looks at the path and at whether the file
        // exists, not at its content.
        folder.write("x", QStringLiteral("locked/a.png"));
    }

    // Returns void because gtest's ASSERT macros need that; the same goes for save().
    void open(const QString& text)
    {
        folder.write(text.toUtf8());
        document = std::make_unique<Document>(folder.url(), access.get());
        document->read();
        // The window is made and shown before the wait, so it is already there while the event
        // loop delivers the rest of the load.
        controller = makeWindowControllers(*document);
        controller->showWindow();
        ASSERT_TRUE(waitUntil([&] { return document->finishedInitialLoad(); }));
    }
    // A new text, read and handed to the window.
    void save(const QByteArray& bytes)
    {
        folder.write(bytes);
        // Taken before the reread. The count must then have grown, which proves that a read of the
        // new bytes ended and that later checks don't look at the old state.
        const std::uint64_t reads = document->readCount();
        document->reread();
        document->waitForPendingReads();
        ASSERT_GT(document->readCount(), reads);
        // The finished read still has to reach the window through the event loop, so a short spin
        // follows.
        spinEventLoop(20);
    }

    NotificationsViewController& bar() const { return *controller->notificationsViewController(); }
    // A closing bar keeps its item and some of its height until the animation ends, so all three
    // conditions are needed to tell open from on its way out.
    bool barIsOpen() const { return bar().currentItem() && !bar().isClosing() && bar().view().height() == NotificationsViewController::openHeight; }
    WarningView& readProblemStrip() const { return controller->containerView()->readProblemView(); }

    // Members are destroyed in reverse order: the controller goes first, then the document, then
    // the access object the document points to, and the folder with the files last.
    PresentationFolder folder;
    std::unique_ptr<UserDefaults> defaults;
    bool unlocked = false;
    std::vector<FolderAccessRequest> requests;
    FolderAccessCompletion answer;
    std::unique_ptr<SandboxURLAccess> access;
    std::unique_ptr<Document> document;
    std::shared_ptr<SlidesWindowController> controller;
};

TEST_F(SlidesWindowTest, OpensOnTheGridWithTheGridFocused)
{
    open(talk(5));
    SlidesWindow& window = controller->slidesWindow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("talk.md"));
    ASSERT_NE(controller->collectionView(), nullptr);
    EXPECT_EQ(window.focusWidget(), controller->collectionView());
    EXPECT_EQ(controller->state(), SlidesWindowController::State::Grid);
    QButtonGroup* segments = controller->windowModeSegmentedControl();
    ASSERT_EQ(segments->buttons().size(), 2);
    EXPECT_TRUE(segments->exclusive());
    EXPECT_EQ(segments->checkedId(), 0);

    // The slide area: the bar (closed) above the grid, the overlay above both.
    SlidesContainerView* container = controller->containerView();
    // A closed bar takes no height, so the grid starts at 0 and fills the container.
    EXPECT_EQ(bar().view().height(), 0);
    EXPECT_EQ(controller->collectionView()->geometry().top(), 0);
    // QRect's bottom is top + height - 1, so a grid filling a container 600 high ends at 599.
    EXPECT_EQ(controller->collectionView()->geometry().bottom(), container->height() - 1);
    EXPECT_EQ(controller->progressOverlay()->geometry(), container->rect());
    // Qt keeps sibling widgets in stacking order, the topmost last, so a higher index in this list
    // means further in front.
    const QList<QWidget*> stack = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_GT(stack.indexOf(controller->progressOverlay()), stack.indexOf(controller->collectionView()));
    EXPECT_GT(stack.indexOf(controller->progressOverlay()), stack.indexOf(&bar().view()));

    // The first deck selects the state's slide.
    EXPECT_EQ(controller->collectionView()->numberOfItemsInSection(0), 5u);
    // Asserted rather than expected, because front() on an empty list is undefined.
    ASSERT_EQ(controller->collectionView()->selectionIndexPaths().size(), 1u);
    EXPECT_EQ(controller->collectionView()->selectionIndexPaths().front().item, 0u);

    EXPECT_TRUE(controller->windowMenus()->close->isEnabled());
}

TEST_F(SlidesWindowTest, MenuItemsAreValidatedWhenAMenuOpensAndBeforeAShortcut)
{
    // With the selection past the last slide there is no slide to copy.
    open(talk(2));
    // The deck has slides 0 and 1. The state takes index 5 as it is and then has no selected
    // slide.
    controller->presentationState()->setSelectedSlideIndex(5);
    ASSERT_EQ(controller->presentationState()->selectedSlide(), nullptr);
    QAction* copy = controller->windowMenus()->copy;
    ASSERT_NE(copy, nullptr);
    auto* menu = qobject_cast<QMenu*>(copy->parent());
    ASSERT_NE(menu, nullptr);
    // Switched on by hand, so that finding it off afterwards can only be the work of the
    // validation.
    copy->setEnabled(true);
    // Only the signal is sent; the menu never pops up, so no menu loop can block the test.
    emit menu->aboutToShow();
    EXPECT_FALSE(copy->isEnabled());

    copy->setEnabled(true);
    // Qt sends ShortcutOverride before it matches a key to an action, so validating at that point
    // settles the action's state in time. sendEvent delivers at once and takes no ownership, which
    // allows an event on the stack.
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::sendEvent(controller->collectionView(), &shortcut);
    EXPECT_FALSE(copy->isEnabled());
}

TEST_F(SlidesWindowTest, TwoReadsBeforeEitherHandOffEndOnTheSecondDeck)
{
    open(talk(3));
    // The decks go from three slides to six to two, so each count tells which deck the window
    // ended on.
    folder.write(talk(6).toUtf8());
    document->reread();
    document->waitForPendingReads();
    folder.write(talk(2).toUtf8());
    document->reread();
    document->waitForPendingReads();
    // Both hand-offs wait for the event loop; each applies its own deck.
    ASSERT_TRUE(waitUntil([&] { return controller->presentation()->slideDeck() == document->slideDeck(); }));
    // The right deck is already there; the extra spin gives a late hand-off of the six-slide deck
    // the chance to show itself.
    spinEventLoop(20);
    EXPECT_EQ(controller->presentation()->numberOfSlides(), 2u);
    EXPECT_EQ(controller->collectionView()->numberOfItemsInSection(0), 2u);
    EXPECT_EQ(controller->collectionView()->indexPathsForVisibleItems().size(), 2u);
}

TEST_F(SlidesWindowTest, ReadProblemsShowAboveTheSlidesUntilAGoodRead)
{
    open(talk(2));
    EXPECT_TRUE(readProblemStrip().isHidden());
    // A lone E9 byte is é in Latin-1 but broken UTF-8, so the read fails. The later save writes C3
    // A9, the UTF-8 form of é.
    save("# A\n\ncaf\xe9\n");
    ASSERT_FALSE(document->readProblem().isEmpty());
    EXPECT_FALSE(readProblemStrip().isHidden());
    EXPECT_EQ(readProblemStrip().warningTextField().stringValue(), document->readProblem());
    EXPECT_EQ(readProblemStrip().height(), 40);
    // The strip takes 40 off the top, and the grid moves down by just that much instead of being
    // covered.
    EXPECT_EQ(controller->collectionView()->geometry().top(), 40);
    EXPECT_EQ(controller->presentation()->numberOfSlides(), 2u) << "the last good deck stays";

    save("# A\n\ncaf\xc3\xa9\n");
    EXPECT_TRUE(document->readProblem().isEmpty());
    EXPECT_TRUE(readProblemStrip().isHidden());
    // The repaired text has one slide where the kept deck had two, so the count shows that the new
    // deck was applied.
    EXPECT_EQ(controller->presentation()->numberOfSlides(), 1u);
}

TEST_F(SlidesWindowTest, AReadProblemStaysInSightOverThePreview)
{
    open(talk(3));
    // Without a duration the state is Preview or Grid as soon as the toggle returns.
    controller->previewTransition().setDuration(std::chrono::milliseconds(0));
    // Over the part of the strip that is shown: the strip itself.
    // Along the top of the slide area, over the preview.
    const auto stripIsOnTop = [&] {
        // childAt gives the frontmost widget at the point, which may be the strip's text field
        // instead of the strip, hence the ancestor test.
        WarningView& strip = readProblemStrip();
        QWidget* shown = controller->containerView()->childAt(strip.geometry().center());
        return strip.isVisible() && strip.geometry().top() == 0 && (shown == &strip || strip.isAncestorOf(shown));
    };

    // Going bad while the preview shows.
    controller->togglePreviewMode();
    ASSERT_EQ(controller->state(), SlidesWindowController::State::Preview);
    save("# A\n\ncaf\xe9\n");
    ASSERT_FALSE(document->readProblem().isEmpty());
    EXPECT_TRUE(stripIsOnTop());
    EXPECT_EQ(readProblemStrip().warningTextField().stringValue(), document->readProblem());

    // Opening the preview while it is bad.
    controller->togglePreviewMode();
    // The strip has to be in front in both orders: when the problem comes during the preview, and
    // when the preview opens over an existing problem.
    ASSERT_EQ(controller->state(), SlidesWindowController::State::Grid);
    controller->togglePreviewMode();
    ASSERT_EQ(controller->state(), SlidesWindowController::State::Preview);
    EXPECT_TRUE(stripIsOnTop());

    save("# A\n\ncaf\xc3\xa9\n");
    EXPECT_TRUE(readProblemStrip().isHidden());
}

TEST_F(SlidesWindowTest, TheBarAsksForTheFolderAndGoesWhenItIsGranted)
{
    open(QStringLiteral("![](locked/a.png)\n\n---\n\n# Two"));
    // Shown at once on opening, without animation.
    EXPECT_TRUE(barIsOpen());
    ASSERT_TRUE(bar().currentItem());
    EXPECT_EQ(bar().currentItem()->title, document->missingPermissionsNotificationTitle());
    EXPECT_EQ(bar().currentItem()->buttonTitle, QStringLiteral("Open"));
    EXPECT_EQ(bar().currentItem()->configuration, NotificationsViewControllerConfiguration::missingPermissionsConfiguration());
    EXPECT_EQ(controller->collectionView()->geometry().top(), 40);

    // "Open" asks for the folder on this window; a cancelled panel changes
    // nothing.
    QTest::mouseClick(&bar().notificationsView().button(), Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].window, &controller->slidesWindow());
    // The panel starts in the folder of the unreadable image, not in the folder of the
    // presentation.
    EXPECT_EQ(requests[0].startFolder, folder.path(QStringLiteral("locked")));
    // No value stands for a cancelled panel.
    answer(std::nullopt);
    spinEventLoop(20);
    EXPECT_TRUE(barIsOpen());

    // A grant that makes the file readable closes the bar, animated.
    QTest::mouseClick(&bar().notificationsView().button(), Qt::LeftButton);
    ASSERT_EQ(requests.size(), 2u);
    // Set before the answer, because readability is decided by the status callback and not by the
    // granted path.
    unlocked = true;
    answer(folder.path(QStringLiteral("locked")));
    // Closing is seen in two steps: first isClosing() with height left, then the item gone and the
    // height 0.
    ASSERT_TRUE(waitUntil([&] { return bar().isClosing(); }));
    EXPECT_GT(bar().view().height(), 0) << "closing, not closed at once";
    ASSERT_TRUE(waitUntil([&] { return !bar().currentItem(); }));
    EXPECT_EQ(bar().view().height(), 0);
    EXPECT_FALSE(controller->shouldAskForSandboxPermission());
}

TEST_F(SlidesWindowTest, TheBarGoesWhenAnEditRemovesTheImage)
{
    // The image is on the second slide while the first is selected, so the bar speaks for the
    // whole deck.
    open(QStringLiteral("# One\n\n---\n\n![](locked/a.png)"));
    EXPECT_TRUE(barIsOpen());
    // `unlocked` stays false here; the bar goes only because the deck no longer needs the image.
    save("# One\n\n---\n\n# Two\n");
    ASSERT_TRUE(waitUntil([&] { return !bar().currentItem(); }));
    EXPECT_EQ(bar().view().height(), 0);
}

TEST_F(SlidesWindowTest, AGrantForAnotherFolderKeepsTheBar)
{
    open(QStringLiteral("![](locked/a.png)"));
    QTest::mouseClick(&bar().notificationsView().button(), Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    // A folder is granted, but `unlocked` is still false and the image remains unreadable, so the
    // bar has to stay.
    answer(folder.path(QString()));
    spinEventLoop(50);
    EXPECT_TRUE(barIsOpen());
}

TEST_F(SlidesWindowTest, OpeningNamesWhatCannotBeOpened)
{
    UserDefaults settings(folder.path(QStringLiteral("settings.ini")));
    RecentDocuments recents(settings, QString());
    DocumentController documents(recents);
    QString error;
    EXPECT_EQ(documents.openDocumentWithContentsOfURL(folder.url(QStringLiteral("missing.md")), true, &error), nullptr);
    EXPECT_EQ(error, folder.path(QStringLiteral("missing.md")) + QStringLiteral(": no such file"));
    EXPECT_EQ(documents.openDocumentWithContentsOfURL(QUrl::fromLocalFile(folder.path(QStringLiteral("locked"))), true, &error), nullptr);
    EXPECT_EQ(error, folder.path(QStringLiteral("locked")) + QStringLiteral(": not a file"));
    // A failed opening returns null, fills the error with path and reason, and leaves nothing in
    // the list.
    EXPECT_TRUE(documents.documents().empty());

    folder.write(talk(2).toUtf8());
    bool allClosed = false;
    // The list is asked inside the signal, so this also requires the closed document to be out of
    // it by the time documentClosed is sent.
    QObject::connect(&documents, &DocumentController::documentClosed, [&] { allClosed = !documents.hasOpenDocuments(); });
    // This local and `controller` below hide the fixture's members of the same name. Both are
    // plain pointers to objects held elsewhere and must not be used once the window is closed.
    Document* document = documents.openDocumentWithContentsOfURL(folder.url(), true, &error);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(waitUntil([&] { return document->finishedInitialLoad(); }));
    EXPECT_TRUE(document->isFollowingFile());
    auto* controller = dynamic_cast<SlidesWindowController*>(document->windowController().get());
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->slidesWindow().isVisible());
    controller->slidesWindow().close();
    ASSERT_TRUE(waitUntil([&] { return allClosed; }));
    EXPECT_TRUE(documents.documents().empty());
}

using SlidesWindowControllerDeathTest = SlidesWindowTest;

// The alias gives the suite a name ending in DeathTest, which gtest runs ahead of the other
// suites.
TEST_F(SlidesWindowControllerDeathTest, ADeckAppliedOffTheMainThreadStopsTheProgram)
{
    // The threadsafe style starts the test program afresh for the child instead of only forking,
    // which matters in a process that already has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    open(talk(2));
    const SlideDeckPtr deck = document->slideDeck();
    // The child runs this whole test again, fixture included, and dies
    // before it can remove its own folder: it makes that folder inside ours.
    QDir(folder.path(QString())).mkpath(QStringLiteral("child"));
    // The child inherits the environment, so its temporary folder lands in "child" and is removed
    // along with ours.
    const ScopedEnvironment childTemporaryFolder("TMPDIR", QFile::encodeName(folder.path(QStringLiteral("child"))));
    // The pattern is matched against what the child writes to stderr. The join keeps the child
    // waiting for the worker; without it the thread's destructor would end the program itself, for
    // a different reason.
    EXPECT_DEATH(
        {
            std::thread worker([&] { controller->presentation()->updateForSlideDeck(deck, SlideDeckDiffer::diffBetweenFirstSlideDeck(nullptr, *deck)); });
            worker.join();
        },
        "main thread");
}

} // namespace

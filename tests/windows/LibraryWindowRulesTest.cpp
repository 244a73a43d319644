// When the library window shows, on a fake application state.
#include "windows/library/LibraryWindowRules.h"

#include <gtest/gtest.h>

using namespace sm;

namespace {

// The rules' callbacks capture this object's address, so it must not be copied or moved.
struct FakeApplication {
    int openDocuments = 0;
    bool libraryShown = false;
    int librariesCreated = 0;
    bool quit = false;

    // In order: is a document open, show the library, close it, quit. The rules ask for the
    // documents through the first one and keep no count given by the test.
    LibraryWindowRules rules{{[this] { return openDocuments > 0; },
                              [this] {
                                  libraryShown = true;
                                  ++librariesCreated;
                              },
                              [this] { libraryShown = false; }, [this] { quit = true; }}};

    void launch()
    {
        rules.startUpFinished();
        rules.applicationActivated();
    }
    void openDocument()
    {
        // The count changes before the notice, because the rules may ask for it during the call.
        ++openDocuments;
        rules.documentsChanged();
    }
    void closeDocument()
    {
        --openDocuments;
        rules.documentsChanged();
    }
};

TEST(LibraryWindowRulesTest, WithoutAFileTheLibraryShowsAtFirstActivation)
{
    FakeApplication app;
    app.rules.startUpFinished();
    EXPECT_FALSE(app.libraryShown);
    app.rules.applicationActivated();
    EXPECT_TRUE(app.libraryShown);
    // Later activations do not make another one.
    app.rules.applicationActivated();
    EXPECT_EQ(app.librariesCreated, 1);
}

TEST(LibraryWindowRulesTest, WithAFileOnlyItsWindowShows)
{
    FakeApplication app;
    app.rules.startUpFinished();
    // Opened between start-up and activation: the decision falls at activation, when a document is
    // already there.
    app.openDocument();
    app.rules.applicationActivated();
    EXPECT_FALSE(app.libraryShown);
    EXPECT_EQ(app.librariesCreated, 0);
}

TEST(LibraryWindowRulesTest, TheLastDocumentClosedBringsTheLibraryBack)
{
    FakeApplication app;
    app.launch();
    app.openDocument();
    EXPECT_FALSE(app.libraryShown);
    app.openDocument();
    // From two documents to one: the library stays away until the count reaches 0.
    app.closeDocument();
    EXPECT_FALSE(app.libraryShown);
    app.closeDocument();
    EXPECT_TRUE(app.libraryShown);
    // One from the launch and one now: opening a document closed the first for good.
    EXPECT_EQ(app.librariesCreated, 2);
}

TEST(LibraryWindowRulesTest, ClosingTheLibraryWithNoDocumentQuits)
{
    FakeApplication app;
    app.launch();
    app.rules.libraryWindowClosedByUser();
    EXPECT_TRUE(app.quit);
    EXPECT_FALSE(app.rules.holdsLibraryWindow());
}

TEST(LibraryWindowRulesTest, ASecondLaunchWithoutFilesShowsTheLibrary)
{
    FakeApplication app;
    app.launch();
    app.openDocument();
    app.closeDocument();
    // The user closed it while a document was open elsewhere: no quit.
    app.openDocument();
    app.rules.libraryWindowClosedByUser();
    EXPECT_FALSE(app.quit);
    app.rules.reopen(/*hasVisibleWindows*/ true);
    EXPECT_FALSE(app.libraryShown);
    // Set without documentsChanged(), which would bring the library back by itself and hide what
    // reopen() does.
    app.openDocuments = 0;
    app.rules.reopen(/*hasVisibleWindows*/ false);
    EXPECT_TRUE(app.libraryShown);
}

} // namespace

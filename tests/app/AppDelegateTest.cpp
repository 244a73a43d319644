// The application delegate: the screen-count notification, the debug item,
// clearing the cache, new presentations, the about window's credits, and
// recent files with the desktop's shared list.
#include "AppShellTestSupport.h"

#include "app/AboutWindowController.h"
#include "app/AppDelegate.h"
#include "app/ApplicationMenus.h"
#include "app/DebugMenuController.h"
#include "desktop/RecentlyUsedBookmarks.h"
#include "document/Document.h"
#include "document/PresentationState.h"
#include "foundation/PresentationFileAttributes.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "foundation/Services.h"
#include "platform/NotificationCenter.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/assets/AssetCacheNaming.h"
#include "themes/ThemeManager.h"
#include "windows/presenting/DisplaysChangedNotification.h"
#include "windows/slides/PresentingCoordinator.h"
#include "windows/slides/SlidesWindowController.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeDatabase>
#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace sm;
using namespace sm::test;

namespace {

// Drives the application delegate through its options: callbacks stand in for the screen count,
// the dialogs, the editor and the random choice, so a test decides the answers and sees what was
// asked. Most delegate tests start it, trigger a menu action or call it directly, then look at
// notifications, open documents, recorded usage events or files. The rest test the about window's
// texts and the recent files without a delegate. The desktop's shared list is always a file in the
// test's folder, and its content is checked down to the byte because other programs write to it
// too.
class AppDelegateTest : public ShellFixture {
protected:
    AppDelegate::Options options()
    {
        AppDelegate::Options options = shellOptions();
        // The delegate asks through this function whenever it counts, so a test changes the number
        // of screens just by assigning to screens.
        options.screenCount = [this] { return screens; };
        return options;
    }

    std::size_t screens = 1;
};

TEST_F(AppDelegateTest, ScreensArePostedAtLaunchAndOnEachChangeOfTheirNumber)
{
    int posted = 0;
    // Registered before the delegate starts, because the first notification is posted during
    // startUp.
    const Observation observation = NotificationCenter::defaultCenter().addObserver(DisplaysChangedNotification, nullptr, [&](const Notification&) { ++posted; });
    AppDelegate delegate(options());
    delegate.startUp();
    EXPECT_EQ(posted, 1);
    // A change of resolution asks again; the number stays.
    delegate.updateForNumberOfScreens();
    EXPECT_EQ(posted, 1);
    // From here the count goes 2, 2, 1. The first and last are changes and post; the repeat in
    // between does not, which takes posted from 1 to 3.
    screens = 2;
    delegate.updateForNumberOfScreens();
    EXPECT_EQ(posted, 2);
    delegate.updateForNumberOfScreens();
    screens = 1;
    delegate.updateForNumberOfScreens();
    EXPECT_EQ(posted, 3);
    EXPECT_EQ(delegate.screenCount(), 1u);
}

TEST_F(AppDelegateTest, PresentingAtLaunchOutlivesTheLaunchsFirstCountOfTheScreens)
{
    // "slidemill present FILE" with no program running: the start itself
    // asks to present, and counting the screens during launch is no change
    // of screens that would end it. A real change still does.
    screens = 2;
    const QString talk = write(QStringLiteral("talk.md"), "# One\n\n---\n\n# Two\n");
    for (const auto verb : {InstanceRequest::Verb::Present, InstanceRequest::Verb::Rehearse}) {
        const bool rehearsing = verb == InstanceRequest::Verb::Rehearse;
        SCOPED_TRACE(rehearsing ? "rehearse" : "present");
        // The round before ended with one screen, so the second verb needs its two screens back
        // before its delegate is made.
        screens = 2;
        AppDelegate delegate(options());
        const InstanceReply reply = delegate.launch(InstanceRequest{verb, {talk}, std::nullopt, std::nullopt});
        EXPECT_EQ(reply.status, 0) << reply.output.toStdString();
        Document* document = delegate.documentController().documentForURL(QUrl::fromLocalFile(talk));
        ASSERT_NE(document, nullptr);
        SlidesWindowController* window = delegate.documentController().windowControllerForDocument(*document);
        ASSERT_NE(window, nullptr);
        // Runs what the launch left in the event queue. A late screen count that wrongly ended the
        // presentation would do so here, before the checks.
        QCoreApplication::processEvents();
        EXPECT_NE(window->presenting().presentationModeController(), nullptr);
        EXPECT_EQ(window->presentationState()->mode(), rehearsing ? PresentationMode::Rehearsing : PresentationMode::Presenting);

        // Going from 2 to 1 is a real change: the presentation ends and the window falls back to
        // its slides.
        screens = 1;
        delegate.updateForNumberOfScreens();
        EXPECT_EQ(window->presenting().presentationModeController(), nullptr);
        EXPECT_EQ(window->presentationState()->mode(), PresentationMode::Slides);
        // The next round opens the same file with a new delegate, so this round's document is
        // closed first.
        delegate.documentController().closeAllDocuments();
    }
}

TEST_F(AppDelegateTest, TheDebugItemOnlyWhenSwitchedOnFlipsTheDebugFrames)
{
    {
        // The switch is still unset here. The block ends this delegate before the switch is set
        // and the second one is made.
        AppDelegate delegate(options());
        delegate.startUp();
        EXPECT_EQ(delegate.menus()->toggleDebugFrames, nullptr);
    }
    defaults.setValue(RezovadorIdeConfiguration::DebugMenuEnabledKey, true);
    AppDelegate delegate(options());
    delegate.startUp();
    QAction* item = delegate.menus()->toggleDebugFrames;
    ASSERT_TRUE(item);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    // Directly before the item that precedes the examples' title.
    const QList<QAction*> items = delegate.menus()->help->actions();
    const qsizetype title = items.indexOf(delegate.menus()->examplesTitle);
    // For example, with the title at index 5 the item that precedes it is at 4 and the debug item
    // at 3.
    EXPECT_EQ(items.indexOf(item), title - 2);
    // The examples follow their title.
    EXPECT_EQ(items[title + 1]->text(), QStringLiteral("Big Text"));
    EXPECT_EQ(items[title + 2]->text(), QStringLiteral("Tables"));

    // Made from the same defaults the menu action changes. The one object is asked before and
    // after each trigger, so it must read the stored value each time and not keep a copy.
    const RezovadorIdeConfiguration configuration(defaults);
    EXPECT_FALSE(configuration.debugTextFrames());
    item->trigger();
    EXPECT_TRUE(configuration.debugTextFrames());
    item->trigger();
    EXPECT_FALSE(configuration.debugTextFrames());
}

TEST_F(AppDelegateTest, TheDebugItemGoesFirstWhenItsParentIsFirst)
{
    defaults.setValue(RezovadorIdeConfiguration::DebugMenuEnabledKey, true);
    const DebugMenuController controller(defaults);
    QMenu menu;
    QAction* parent = menu.addAction(QStringLiteral("Examples"));
    menu.addAction(QStringLiteral("About"));
    // The parent is at index 0 and has no item before it. The debug item must then land at 0 and
    // push the parent to 1.
    QAction* item = controller.setupMenuItems(menu, *parent);
    ASSERT_TRUE(item);
    EXPECT_EQ(menu.actions().indexOf(item), 0);
}

TEST_F(AppDelegateTest, CancellingClearCacheReportsItAndKeepsTheCache)
{
    bool asked = false;
    AppDelegate::Options cancelling = options();
    // Takes the place of the question to the user; false is the answer of someone who cancels.
    cancelling.confirmClearCache = [&](QWidget*) {
        asked = true;
        return false;
    };
    AppDelegate delegate(cancelling);
    delegate.startUp();
    // Called for its effect, since the result is dropped. QFile does not create folders, so the
    // cache directory has to exist before the marker can be opened in it.
    Services::current().assetCache();
    const QString cached = QDir(AssetCacheNaming::cacheDirectory()).filePath(QStringLiteral("kept-by-cancel"));
    QFile marker(cached);
    // An empty file is enough: the test asks only whether it is still there after the cancelled
    // clearing.
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    delegate.menus()->clearCache->trigger();
    EXPECT_TRUE(asked);
    // The event is logged for a refusal as well, with accepted telling the two outcomes apart.
    const AnalyticsEvent* event = recorder->last(QStringLiteral("clearCache"));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->properties()->value(QStringLiteral("accepted")).toBool(), false);
    EXPECT_TRUE(QFile::exists(cached));
}

TEST_F(AppDelegateTest, ANewPresentationIsWrittenAttributedOpenedAndEdited)
{
    const QString destination = path(QStringLiteral("talks/new.md"));
    // The folder is made first, because a new presentation is not written into a folder that does
    // not exist; a later test relies on that.
    QDir().mkpath(QFileInfo(destination).absolutePath());
    std::vector<std::size_t> bounds;
    AppDelegate::Options creating = options();
    creating.chooseNewPresentationURL = [&](QWidget*) { return std::optional<QUrl>(QUrl::fromLocalFile(destination)); };
    std::vector<QString> edited;
    creating.edit = [&](Document& document) { edited.push_back(document.fileURL().toLocalFile()); };
    // Makes the random choice predictable and notes how many candidates there were. Returning
    // bound - 1 picks the last one: with 6 candidates the answer is index 5, the highest allowed.
    creating.random = [&](std::size_t bound) {
        bounds.push_back(bound);
        return bound - 1;
    };
    AppDelegate delegate(creating);
    // The templates of the resource folder are the program's own.
    ASSERT_TRUE(delegate.newDocument(nullptr));
    // Two choices are made for a new presentation. The second is among the themes with their
    // variants, so its bound must be the size of that list.
    ASSERT_EQ(bounds.size(), 2u);
    const auto themes = Services::current().themeManager().allThemesWithAllVariants();
    EXPECT_EQ(bounds[1], themes.size());
    const QUrl url = QUrl::fromLocalFile(destination);
    // The last theme is expected because the random function above picks the last index. Theme and
    // variant are read back from the file's attributes, not from the open document.
    EXPECT_EQ(SlidemillAttributes::slidemillTheme(url), themes.back()->identifier());
    EXPECT_EQ(SlidemillAttributes::slidemillVariant(url), themes.back()->variant()->identifier());
    QFile file(destination);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().isEmpty());
    ASSERT_EQ(delegate.documentController().documents().size(), 1u);
    // The editor is called exactly once, with the file that was just written.
    EXPECT_EQ(edited, std::vector<QString>{destination});
    EXPECT_TRUE(recorder->last(QStringLiteral("openDocument")));
    delegate.documentController().closeAllDocuments();
}

TEST_F(AppDelegateTest, ACancelledNewPresentationMakesNothing)
{
    AppDelegate::Options cancelling = options();
    // An empty optional is what the file dialog gives when the user cancels. No file may be
    // written and no document opened after it.
    cancelling.chooseNewPresentationURL = [](QWidget*) { return std::optional<QUrl>(); };
    AppDelegate delegate(cancelling);
    EXPECT_FALSE(delegate.newDocument(nullptr));
    EXPECT_FALSE(delegate.documentController().hasOpenDocuments());
    EXPECT_FALSE(recorder->last(QStringLiteral("openDocument")));
}

TEST_F(AppDelegateTest, ANewPresentationThatCannotBeWrittenOpensNothing)
{
    AppDelegate::Options failing = options();
    // The parent folder is deliberately not created, so writing the file fails after the user has
    // already chosen it.
    failing.chooseNewPresentationURL = [&](QWidget*) { return std::optional<QUrl>(QUrl::fromLocalFile(path(QStringLiteral("missing/folder/new.md")))); };
    QStringList alerts;
    failing.alert = [&](const QString& message) { alerts << message; };
    AppDelegate delegate(failing);
    EXPECT_FALSE(delegate.newDocument(nullptr));
    EXPECT_FALSE(delegate.documentController().hasOpenDocuments());
    // The failure is told once, not once for each step that could no longer be done, and the
    // message names the file.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].contains(QLatin1String("missing/folder/new.md"))) << alerts[0].toStdString();
}

TEST(AboutWindowTest, CreditsLoseTheirColoursAndKeepTheirSizes)
{
    // The sample has one of each thing to be removed, a colour, bold, a link and italics, and two
    // font sizes that have to survive.
    const auto credits = AboutWindowController::creditsText(QStringLiteral(
        R"(<p style="font-size:14pt; color:#ff0000"><b>Made with</b></p><p style="font-size:11pt"><a href="https://example.org">a link</a> and <i>more</i></p>)"));
    QStringList sizes;
    // Goes through the document as it is laid out: a block is a paragraph, and its fragments are
    // runs of text with one character format. Alignment and margin belong to the block, the rest
    // to the fragments.
    for (QTextBlock block = credits->begin(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.blockFormat().alignment(), Qt::AlignHCenter);
        EXPECT_EQ(block.blockFormat().bottomMargin(), 15);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush)) << it.fragment().text().toStdString();
            EXPECT_FALSE(format.isAnchor());
            EXPECT_FALSE(format.fontItalic());
            EXPECT_NE(format.fontWeight(), QFont::Bold);
            // Collected in reading order, so the first entry belongs to the 14 point paragraph and
            // the last to the 11 point one.
            sizes << QString::number(format.fontPointSize());
        }
    }
    // QTextDocument puts a line break between blocks, so two paragraphs give two lines; the text
    // of the link stays although its anchor is gone.
    EXPECT_EQ(credits->toPlainText(), QStringLiteral("Made with\na link and more"));
    EXPECT_EQ(sizes.first(), QStringLiteral("14"));
    EXPECT_EQ(sizes.last(), QStringLiteral("11"));

    const auto heading = AboutWindowController::headingText();
    EXPECT_EQ(heading->toPlainText(), QStringLiteral("Slidemill\nVersion: %1\n\n%2").arg(QCoreApplication::applicationVersion(), AboutWindowController::CopyrightLine));
    EXPECT_EQ(heading->begin().begin().fragment().charFormat().fontPointSize(), 18);
}

TEST_F(AppDelegateTest, RecentFilesAreNewestFirstTenAtMostAndPruned)
{
    // Given its own list file, so the test neither reads nor changes the list of the desktop it
    // runs on.
    RecentDocuments recents(defaults, path(QStringLiteral("recently-used.xbel")));
    QStringList files;
    // Two files more than the list keeps. After they are noted in order, 11 down to 2 remain, and
    // 1 and 0 have dropped out.
    for (int i = 0; i < 12; ++i)
        files << write(QStringLiteral("talks/%1.md").arg(i), "# Talk\n");
    for (const QString& file : files)
        recents.noteNewRecentDocumentURL(QUrl::fromLocalFile(file));
    // Noting a file again moves it to the front and does not add a second entry. The order becomes
    // 5, 11, 10, 9, 8, 7, 6, 4, 3, 2, which is still ten.
    recents.noteNewRecentDocumentURL(QUrl::fromLocalFile(files[5]));
    QList<QUrl> urls = recents.recentDocumentURLs();
    ASSERT_EQ(urls.size(), 10);
    EXPECT_EQ(urls[0].toLocalFile(), files[5]);
    EXPECT_EQ(urls[1].toLocalFile(), files[11]);
    // A file that no longer exists is left out when the list is read. The older files 1 and 0 do
    // not come back to fill the gap, so nine remain and 10 moves up behind 5.
    QFile::remove(files[11]);
    urls = recents.recentDocumentURLs();
    EXPECT_EQ(urls[1].toLocalFile(), files[10]);
    EXPECT_EQ(urls.size(), 9);
}

TEST_F(AppDelegateTest, TheDesktopListKeepsOtherProgramsEntries)
{
    // A list with one bookmark of another program, which has to come through both additions below.
    const QString list = write(QStringLiteral("recently-used.xbel"), R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks" xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info">
  <bookmark href="file:///home/someone/picture.png" added="2020-01-01T00:00:00Z" modified="2020-01-01T00:00:00Z" visited="2020-01-01T00:00:00Z">
    <info><metadata owner="http://freedesktop.org"><mime:mime-type type="image/png"/>
      <bookmark:applications><bookmark:application name="Viewer" exec="'viewer %u'" modified="2020-01-01T00:00:00Z" count="3"/></bookmark:applications>
    </metadata></info>
  </bookmark>
</xbel>
)");
    const QString talk = write(QStringLiteral("talks/my talk.md"), "# Talk\n");
    // Added twice: the second call must find the bookmark of the first and raise its count to 2,
    // not append another one.
    ASSERT_TRUE(RecentlyUsedBookmarks::addFile(list, talk));
    ASSERT_TRUE(RecentlyUsedBookmarks::addFile(list, talk));

    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    QStringList hrefs;
    QStringList counts;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("bookmark"))
            hrefs << reader.attributes().value(QStringLiteral("href")).toString();
        // The reader's name() leaves out the namespace prefix, so bookmark:application is matched
        // here, while the enclosing bookmark:applications is a different name.
        if (reader.isStartElement() && reader.name() == QLatin1String("application"))
            counts << reader.attributes().value(QStringLiteral("name")).toString() + QLatin1Char('=') + reader.attributes().value(QStringLiteral("count")).toString();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // The space in the file name has to be stored as %20, because the list holds addresses and not
    // paths. The new bookmark comes after the one already there.
    EXPECT_EQ(hrefs, (QStringList{QStringLiteral("file:///home/someone/picture.png"), QUrl::fromLocalFile(talk).toString(QUrl::FullyEncoded)}));
    EXPECT_EQ(counts, (QStringList{QStringLiteral("Viewer=3"), QStringLiteral("Slidemill=2")}));
}

TEST_F(AppDelegateTest, ADesktopListThatIsNoRegularFileIsLeftAloneAtOnce)
{
    const QString talk = write(QStringLiteral("talk.md"), "# Talk\n");
    // Writing the neighbouring file creates the folder, which mkfifo would not do. The path used
    // is then fifo/keep.xbel beside fifo/keep.
    const QString fifo = write(QStringLiteral("fifo/keep"), "") + QStringLiteral(".xbel");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = QFileInfo(fifo).dir().filePath(QStringLiteral("zero.xbel"));
    // A device that yields zeros without end: code that reads the list to its end would never
    // return. The link also checks that the target of a symbolic link is looked at.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString& list : {fifo, zero}) {
        SCOPED_TRACE(list.toStdString());
        // On a thread of its own: a reader waiting on the FIFO is let go by
        // opening its other end, so the test ends either way.
        std::packaged_task<bool()> adding([&] { return RecentlyUsedBookmarks::addFile(list, talk); });
        // The future has to be taken before the task is moved into the thread, since the
        // moved-from task has no result to give.
        std::future<bool> added = adding.get_future();
        std::thread thread(std::move(adding));
        const bool inTime = added.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        // Opening the writing end with O_NONBLOCK fails at once when nobody is reading, so the
        // test cannot hang here itself. If a reader is waiting, the open lets it go on, and the
        // close gives it the end of the file.
        if (!inTime)
            ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
        // The task uses list and talk by reference, so the thread must have ended before this
        // round of the loop does.
        thread.join();
        EXPECT_TRUE(inTime) << "waited on the list";
        EXPECT_FALSE(added.get());
    }
    // The FIFO is still there and still no regular file, so it was neither removed nor replaced by
    // a new list.
    EXPECT_TRUE(QFileInfo(fifo).isFile() == false && QFileInfo::exists(fifo));
    // Saving by renaming a new file over the path would have put a regular file where the link
    // was.
    EXPECT_TRUE(QFileInfo(zero).isSymLink());
}

// The file's own entry is edited where it stands: its dates and our own
// record change, and every other byte of the list stays as it was.
TEST_F(AppDelegateTest, TheDesktopListEntryOfTheFileIsEditedInPlace)
{
    // The root element is spread over several lines, with its closing bracket on a line of its
    // own. An existing list must keep that layout, and a new list is expected to start with
    // exactly these bytes too.
    const QByteArray head = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
)";
    // The &apos; entities are there on purpose: reading the XML and writing it out again could
    // turn them into plain quotes, and the comparison would show it.
    const QByteArray other = R"(  <bookmark href="file:///home/someone/picture.png" added="2020-01-01T00:00:00Z" modified="2020-01-01T00:00:00Z" visited="2020-01-01T00:00:00Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="image/png"/>
        <bookmark:applications>
          <bookmark:application name="Viewer" exec="&apos;viewer %u&apos;" modified="2020-01-01T00:00:00Z" count="3"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
)";
    // The record the program writes when it has none in the entry yet, with a count of 1. The
    // cases put it inside different surroundings.
    const QByteArray ours = R"(          <bookmark:application name="Slidemill" exec="'slidemill %u'" modified="NOW" count="1"/>
)";
    // Each case gives the list before and after one addition, with HREF, NOW and MIME as places to
    // fill. In an existing entry the added date stays and only modified and visited become NOW. A
    // new record goes behind those of other programs; a present one is changed where it stands,
    // for example from count 2 to 3, with its command kept. A new entry goes behind the last
    // bookmark and has the same time in its three dates.
    const struct {
        const char* name;
        QByteArray before; // empty: no list yet
        QByteArray after;
    } cases[] = {
        {"another program's record, the groups and the title stay",
         head + R"(  <bookmark href="HREF" added="2020-01-01T00:00:00Z" modified="2020-01-02T00:00:00Z" visited="2020-01-03T00:00:00Z">
    <title>My talk</title>
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/x-old"/>
        <bookmark:groups>
          <bookmark:group>Talks</bookmark:group>
        </bookmark:groups>
        <bookmark:applications>
          <bookmark:application name="Editor" exec="&apos;editor %u&apos;" modified="2020-01-02T00:00:00Z" count="4"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
)" + other + "</xbel>\n",
         head + R"(  <bookmark href="HREF" added="2020-01-01T00:00:00Z" modified="NOW" visited="NOW">
    <title>My talk</title>
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/x-old"/>
        <bookmark:groups>
          <bookmark:group>Talks</bookmark:group>
        </bookmark:groups>
        <bookmark:applications>
          <bookmark:application name="Editor" exec="&apos;editor %u&apos;" modified="2020-01-02T00:00:00Z" count="4"/>
)" + ours + R"(        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
)" + other + "</xbel>\n"},
        {"our own record counts one more use and keeps its command",
         head + R"(  <bookmark href="HREF" added="2020-01-01T00:00:00Z" modified="2020-01-02T00:00:00Z" visited="2020-01-03T00:00:00Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/markdown"/>
        <bookmark:applications>
          <bookmark:application name="Slidemill" exec="'slidemill --new %u'" modified="2020-01-02T00:00:00Z" count="2"/>
          <bookmark:application name="Editor" exec="'editor %u'" modified="2020-01-01T00:00:00Z" count="4"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)",
         head + R"(  <bookmark href="HREF" added="2020-01-01T00:00:00Z" modified="NOW" visited="NOW">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/markdown"/>
        <bookmark:applications>
          <bookmark:application name="Slidemill" exec="'slidemill --new %u'" modified="NOW" count="3"/>
          <bookmark:application name="Editor" exec="'editor %u'" modified="2020-01-01T00:00:00Z" count="4"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)"},
        {"an entry with only another owner's metadata gets the shared one",
         head + R"(  <bookmark href="HREF" added="2020-01-01T00:00:00Z" modified="2020-01-02T00:00:00Z" visited="2020-01-03T00:00:00Z">
    <info>
      <metadata owner="http://example.org/other"><thing/></metadata>
    </info>
  </bookmark>
</xbel>
)",
         head + R"(  <bookmark href="HREF" added="2020-01-01T00:00:00Z" modified="NOW" visited="NOW">
    <info>
      <metadata owner="http://example.org/other"><thing/></metadata>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="MIME"/>
        <bookmark:applications>
)" + ours + R"(        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)"},
        {"a file the list lacks goes at the end",
         head + other + "</xbel>\n",
         head + other + R"(  <bookmark href="HREF" added="NOW" modified="NOW" visited="NOW">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="MIME"/>
        <bookmark:applications>
)" + ours + R"(        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)"},
        {"a new list holds just the file",
         QByteArray(),
         head + R"(  <bookmark href="HREF" added="NOW" modified="NOW" visited="NOW">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="MIME"/>
        <bookmark:applications>
)" + ours + R"(        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)"},
    };
    // The file has to exist, as its type is looked up for MIME, and the space in its name makes
    // HREF differ from the plain path.
    const QString talk = write(QStringLiteral("talks/my talk.md"), "# Talk\n");
    // Passed to addFile in place of the current time, so the dates it writes can be compared
    // exactly.
    const QDateTime now(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
    // Works on its own copy, so the table keeps its placeholders. NOW becomes
    // 2024-05-01T10:00:00.000Z, with milliseconds. The replacement is case-sensitive, so MIME is
    // filled in while the element name mime:mime-type stays as it is.
    const auto filled = [&](QByteArray text) {
        return text.replace("HREF", QUrl::fromLocalFile(talk).toEncoded()).replace("NOW", now.toString(Qt::ISODateWithMs).toUtf8()).replace("MIME", QMimeDatabase().mimeTypeForFile(talk).name().toUtf8());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString list = path(QStringLiteral("recently-used.xbel"));
        // Clears away the result of the case before. For the case with an empty list no file is
        // written afterwards, so addFile has to create one.
        QFile::remove(list);
        if (!c.before.isEmpty())
            write(QStringLiteral("recently-used.xbel"), filled(c.before));
        ASSERT_TRUE(RecentlyUsedBookmarks::addFile(list, talk, now));
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Compares the whole file, so a changed space, quote or line end anywhere fails the case.
        // As std::string a mismatch is printed as readable text.
        EXPECT_EQ(file.readAll().toStdString(), filled(c.after).toStdString());
    }
}

} // namespace

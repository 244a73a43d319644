// The drop zone: which dragged URLs it takes (files, links, HTML out of a
// web page), what a drop records and hands on, the overlay it shows, and
// where it lies in the slides window and the floating window.
#include "windows/drop/DocumentDropContainerView.h"

#include "windows/SlidesWindowTestSupport.h"

#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "foundation/SandboxURLAccess.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "toolkit/CollectionViewCell.h"
#include "windows/drop/DragOverlayTextView.h"
#include "windows/drop/DragOverlayView.h"
#include "windows/floating/FloatingSlideView.h"
#include "windows/floating/FloatingWindow.h"
#include "windows/floating/FloatingWindowController.h"
#include "windows/slides/SlidesCollectionView.h"
#include "windows/slides/SlidesContainerView.h"
#include "windows/slides/SlidesWindow.h"

#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Keeps one list per call, so a test can check both how many drops were handed on and which URLs
// each held, in order.
class RecordingDelegate : public DocumentContainerViewDelegate {
public:
    void containerViewDraggedImagesWithPaths(const QList<QUrl>& urls) override { drops.push_back(urls); }
    std::vector<QList<QUrl>> drops;
};

// The count lives in the test rather than in this object because the view takes the performer over
// as a unique_ptr. The test reads its own int and needs no pointer to something the view owns.
class CountingHaptics : public HapticFeedbackPerformer {
public:
    explicit CountingHaptics(int& count)
        : m_count(count)
    {
    }
    void immediatelyPerformGenericFeedback() override { ++m_count; }

private:
    int& m_count;
};

// Files of each kind, with their real contents (types are told by content
// and name).
class DropFiles {
public:
    DropFiles()
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // QImage::save makes no folders, so the subfolder has to exist first; without it the save
        // of a.png would return false and fail the expectation.
        QDir().mkpath(path(QStringLiteral("pictures")));
        EXPECT_TRUE(picture.save(path(QStringLiteral("pictures/a.png"))));
        EXPECT_TRUE(picture.save(path(QStringLiteral("b.png"))));
        write(QStringLiteral("notes.txt"), "just words\n");
        // The start of an MP4 file: its "ftyp" box.
        write(QStringLiteral("clip.mp4"), QByteArray("\0\0\0\x18"
                                                     "ftypmp42\0\0\0\0mp42isom",
                                                     24));
    }
    QString path(const QString& name) const { return folder.path(name); }
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(path(name)); }
    // The bytes carry their own length, which the MP4 header depends on. It begins with null
    // bytes, so its QByteArray is built with an explicit length of 24; from the bare literal it
    // would stop at the first null and the file would be empty.
    void write(const QString& name, const QByteArray& bytes) const { folder.write(bytes, name); }

    PresentationFolder folder;
};

// The caller has to keep the result alive while an event is sent with it: Qt's drag events hold
// only a pointer to the mime data.
std::unique_ptr<QMimeData> urlData(const QList<QUrl>& urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

// Sets the HTML format and no URL list, so URLsInDraggingInfo has nothing but the markup to go by.
std::unique_ptr<QMimeData> htmlData(const QString& html)
{
    auto data = std::make_unique<QMimeData>();
    data->setHtml(html);
    return data;
}

// A drag entering the view at its centre; true when the view took it.
bool dragEnter(QWidget& view, const QMimeData& data)
{
    // sendEvent delivers the event before it returns, so the answer can be read on the next line.
    // A drag event starts out ignored; true therefore means that a handler accepted it.
    QDragEnterEvent event(view.rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
    return event.isAccepted();
}

// Call it after dragEnter has returned true for the same view, as the tests here do: Qt hands a
// drop to the widget that accepted the drag's entry.
bool drop(QWidget& view, const QMimeData& data)
{
    // QDropEvent takes a floating-point position, hence the QRectF; the enter event above takes
    // whole pixels.
    QDropEvent event(QRectF(view.rect()).center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
    return event.isAccepted();
}

// The child widget drawn over all the others.
QWidget* topmostChildWidget(const QWidget& view)
{
    // Qt keeps children in stacking order with the last one drawn on top, so the walk starts at
    // the back. Hidden widgets count as well, which matters because the overlay is hidden while it
    // is fully transparent.
    const QObjectList& children = view.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // Children also include objects that are not widgets, such as layouts and animations;
        // these have no place in the stacking and are passed over.
        if ((*child)->isWidgetType())
            return static_cast<QWidget*>(*child);
    }
    return nullptr;
}

// The dictionary's keys are the granted file paths themselves, so they can be compared with
// DropFiles::path directly.
QStringList grantedPaths(const SandboxURLAccess& access) { return access.bookmarkDataDictionary().keys(); }

TEST(DropZoneTest, TakesImagesMoviesAndLinksAmongTheDraggedURLs)
{
    DropFiles files;
    const QUrl png = files.url(QStringLiteral("b.png"));
    const QUrl text = files.url(QStringLiteral("notes.txt"));
    const QUrl movie = files.url(QStringLiteral("clip.mp4"));
    const QUrl link(QStringLiteral("https://example.com/pictures/cat.jpg"));
    // Refused URLs are left out and the others stay: {png, text} gives {png}. Of the two web links
    // the one ending in .jpg is taken and the one ending in .html is not. An empty drag gives an
    // empty list.
    const struct {
        QList<QUrl> dragged;
        QList<QUrl> taken;
    } cases[] = {
        {{png, text}, {png}},
        {{text, movie}, {movie}},
        {{link}, {link}},
        {{text, QUrl(QStringLiteral("https://example.com/page.html"))}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        const auto data = urlData(c.dragged);
        EXPECT_EQ(DocumentDropContainerView::URLsInDraggingInfo(*data), c.taken) << c.dragged.size();
    }
}

TEST(DropZoneTest, FindsTheImageOfDraggedHTMLDepthFirst)
{
    // Sources are expected just as they are written: "deep.png" stays relative, since a fragment
    // brings no address to resolve it against. The last row's host has an unclosed bracket, which
    // QUrl cannot parse, so it yields nothing.
    const struct {
        const char* html;
        const char* image;
    } cases[] = {
        {"<img src=\"https://example.com/a.png\">", "https://example.com/a.png"},
        // Depth-first: the image inside the first paragraph comes before
        // the one directly under a later element.
        {"<div><p><span><img src=\"deep.png\"></span></p></div><div><img src=\"later.png\"></div>", "deep.png"},
        // An element's own image children come before its deeper ones.
        {"<div><p><img src=\"deeper.png\"></p><img src=\"own.png\"></div>", "own.png"},
        // An empty source ends the search in its element, though a sibling
        // holds an image...
        {"<div><img src=\"\"><p><img src=\"sibling.png\"></p></div>", ""},
        // ...and the search goes on in the elements after it.
        {"<div><img src=\"\"></div><section><img src=\"next.png\"></section>", "next.png"},
        {"<div><img alt=\"no source\"></div>", ""},
        {"<p>no picture <b>here</b></p>", ""},
        // Browsers' fragments are not always well formed.
        {"<meta charset='utf-8'><div><img src=\"https://example.com/x.jpg\" alt=x<p>", "https://example.com/x.jpg"},
        {"<img src=\"http://[broken\">", ""},
    };
    for (const auto& c : cases) {
        const auto data = htmlData(QString::fromUtf8(c.html));
        const QList<QUrl> found = DocumentDropContainerView::URLsInDraggingInfo(*data);
        // An empty expected string means that no URL is found at all: the list must be empty, not
        // hold one empty URL.
        if (*c.image)
            EXPECT_EQ(found, QList<QUrl>{QUrl(QString::fromUtf8(c.image))}) << c.html;
        else
            EXPECT_TRUE(found.isEmpty()) << c.html;
    }
    // Files before HTML: a drag with both gives its files.
    DropFiles files;
    auto both = htmlData(QStringLiteral("<img src=\"https://example.com/a.png\">"));
    // Mime data holds several formats side by side, so setting the URLs leaves the HTML in place
    // and the view really has to choose between them.
    both->setUrls({files.url(QStringLiteral("b.png"))});
    EXPECT_EQ(DocumentDropContainerView::URLsInDraggingInfo(*both), QList<QUrl>{files.url(QStringLiteral("b.png"))});
}

TEST(DropZoneTest, ADropGrantsTheLocalFilesHandsOnEveryURLAndConfirms)
{
    DropFiles files;
    QTemporaryDir settingsFolder;
    // The settings file lies in a temporary folder, so whatever is stored through it stays out of
    // the real settings of whoever runs the test.
    UserDefaults settings(settingsFolder.filePath(QStringLiteral("settings.ini")));
    NotificationCenter center;
    SandboxURLAccess access(settings, center);

    DocumentDropContainerView view;
    view.resize(800, 500);
    view.show();
    RecordingDelegate delegate;
    view.setDelegate(&delegate);
    view.setSandboxURLAccess(&access);
    int haptics = 0;
    view.setHapticFeedbackPerformer(std::make_unique<CountingHaptics>(haptics));
    DragOverlayView& overlay = view.dragOverlayView();

    // Nothing to take: refused, nothing shown or felt.
    const auto words = urlData({files.url(QStringLiteral("notes.txt"))});
    EXPECT_FALSE(dragEnter(view, *words));
    EXPECT_EQ(haptics, 0);
    EXPECT_EQ(overlay.alphaValue(), 0.0);

    const QUrl link(QStringLiteral("https://example.com/cat.jpg"));
    const QUrl png = files.url(QStringLiteral("pictures/a.png"));
    // The refused text file sits between two URLs that are taken. It must neither spoil the drag
    // nor reach the delegate, which gets {png, link} in the dragged order.
    const auto data = urlData({png, files.url(QStringLiteral("notes.txt")), link});
    ASSERT_TRUE(dragEnter(view, *data));
    EXPECT_EQ(haptics, 1);
    // The fade runs on the event loop, so the test has to spin it until the overlay is opaque.
    // Only then are the two texts checked: the invitation shown, the confirmation not yet.
    ASSERT_TRUE(waitUntil([&] { return overlay.alphaValue() == 1.0; }));
    EXPECT_EQ(overlay.dragTextView().opacity(), 1.0);
    EXPECT_EQ(overlay.dropTextView().opacity(), 0.0);

    ASSERT_TRUE(drop(view, *data));
    // No event loop has run since the drop, so this is the state the drop itself leaves: the
    // overlay stays opaque for the confirmation instead of starting to fade.
    EXPECT_EQ(overlay.alphaValue(), 1.0);
    ASSERT_EQ(delegate.drops.size(), 1u);
    EXPECT_EQ(delegate.drops[0], (QList<QUrl>{png, link}));
    // The file is granted; the web link is not.
    EXPECT_EQ(grantedPaths(access), QStringList{files.path(QStringLiteral("pictures/a.png"))});

    // The confirmation takes over and springs up; then everything fades.
    ASSERT_NE(overlay.springAnimation(), nullptr);
    // The settling time is in seconds and the animation's duration in whole milliseconds, rounded
    // up: 0.7312 s would give 732. Truncating would end the animation just before the spring has
    // settled.
    EXPECT_EQ(overlay.springAnimation()->duration(), int(std::ceil(DampedSpring(DragOverlayView::springParameters).settlingDuration(0.01) * 1000)));
    // Both opacities are tested in one condition, so the wait ends only when the two texts have
    // fully changed places.
    ASSERT_TRUE(waitUntil([&] { return overlay.dropTextView().opacity() == 1.0 && overlay.dragTextView().opacity() == 0.0; }));
    // The wait gets its own limit of 4000 ms because the confirmation has to play before the
    // overlay fades out.
    ASSERT_TRUE(waitUntil([&] { return overlay.alphaValue() == 0.0; }, 4000));
    EXPECT_TRUE(overlay.dropTextView().isHidden());
    EXPECT_TRUE(overlay.dragTextView().isHidden());
    // Back at rest the overlay must not catch the mouse, or it would block clicks on whatever lies
    // beneath it.
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(overlay.isVisible());
}

TEST(DropZoneTest, ADragThatLeavesHidesTheOverlay)
{
    DropFiles files;
    DocumentDropContainerView view;
    view.resize(700, 400);
    view.show();
    RecordingDelegate delegate;
    view.setDelegate(&delegate);
    const auto data = urlData({files.url(QStringLiteral("b.png"))});
    ASSERT_TRUE(dragEnter(view, *data));
    ASSERT_TRUE(waitUntil([&] { return view.dragOverlayView().alphaValue() == 1.0; }));
    // The opposite of the state at rest: while shown, the overlay takes the mouse itself.
    EXPECT_FALSE(view.dragOverlayView().testAttribute(Qt::WA_TransparentForMouseEvents));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&view, &leave);
    ASSERT_TRUE(waitUntil([&] { return view.dragOverlayView().alphaValue() == 0.0; }));
    // Leaving must not count as a drop, although the same data had been accepted on entry.
    EXPECT_TRUE(delegate.drops.empty());
    EXPECT_TRUE(view.dragOverlayView().dragTextView().isHidden());
}

TEST(DropZoneTest, OverlayTextsAreSmallerBelow656PointsOfWidth)
{
    DragOverlayView overlay;
    overlay.show();
    // Reads the size from the laid-out document, not from the widget's font. A cursor's charFormat
    // is that of the character before it, so the cursor first moves past one character.
    const auto fontSize = [&](DragOverlayTextView& view) {
        QTextCursor cursor(&view.document());
        cursor.movePosition(QTextCursor::NextCharacter);
        // Interface text is set in points on a 72-dpi device: a point is a pixel.
        const QFont font = cursor.charFormat().font();
        // pointSizeF is -1 for a font whose size was set in pixels; the pixel size is then read
        // instead.
        return font.pointSizeF() > 0 ? font.pointSizeF() : double(font.pixelSize());
    };
    // 655 and 656 lie on either side of the limit, and 656 itself already gets the larger size.
    // One overlay goes through all four widths, so the size must change in both directions: 18,
    // 30, 18, 30.
    for (const auto& [width, size] : {std::pair{655, 18.0}, std::pair{656, 30.0}, std::pair{400, 18.0}, std::pair{1200, 30.0}}) {
        // The resize alone has to update fonts and layout, as nothing else is called before the
        // checks. At a width of 656 the text is 576 wide and starts at 40.
        overlay.resize(width, 400);
        EXPECT_DOUBLE_EQ(fontSize(overlay.dragTextView()), size) << width;
        EXPECT_DOUBLE_EQ(fontSize(overlay.dropTextView()), size) << width;
        // Both laid out in the width less 40 points a side.
        EXPECT_EQ(overlay.dropTextView().geometry(), QRect(40, 0, width - 80, 400));
    }
    EXPECT_EQ(overlay.dragTextView().document().toPlainText(), QStringLiteral("Drop your files here to create the markdown"));
    EXPECT_EQ(overlay.dropTextView().document().toPlainText(), QStringLiteral("Copied to clipboard"));
}

TEST(DropZoneTest, TheSlidesWindowPutsTheDroppedImagesOnTheClipboardAsMarkdown)
{
    OpenSlidesWindow window(talkWithSlides(3));
    DropFiles files;
    // Pictures in the presentation's own folder get paths relative to it.
    QDir().mkpath(window.folder.path(QStringLiteral("pictures")));
    ASSERT_TRUE(QFile::copy(files.path(QStringLiteral("pictures/a.png")), window.folder.path(QStringLiteral("pictures/a.png"))));
    ASSERT_TRUE(QFile::copy(files.path(QStringLiteral("b.png")), window.folder.path(QStringLiteral("b.png"))));
    SlidesContainerView& container = *window.controller->containerView();
    // The clipboard is shared by the whole process; clearing it keeps an earlier test's text from
    // passing for this one's.
    QGuiApplication::clipboard()->clear();

    const auto one = urlData({window.folder.url(QStringLiteral("pictures/a.png"))});
    ASSERT_TRUE(dragEnter(container, *one));
    ASSERT_TRUE(drop(container, *one));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("![](pictures/a.png)"));

    // The text file between the pictures must leave no gap: two lines, in the dragged order. The
    // clipboard still holds the first drop's markdown, so this also shows that a drop replaces the
    // text and does not append to it.
    const auto two = urlData({window.folder.url(QStringLiteral("b.png")), window.folder.url(QStringLiteral("notes.txt")),
                              window.folder.url(QStringLiteral("pictures/a.png"))});
    ASSERT_TRUE(dragEnter(container, *two));
    ASSERT_TRUE(drop(container, *two));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("![](b.png)\n![](pictures/a.png)"));
}

TEST(DropZoneTest, TheOverlayLiesAboveTheSlideAreaAndLetsClicksThroughWhileTransparent)
{
    OpenSlidesWindow window(talkWithSlides(6));
    SlidesWindowController& controller = *window.controller;
    SlidesContainerView& container = *controller.containerView();
    DragOverlayView& overlay = container.dragOverlayView();
    EXPECT_EQ(topmostChildWidget(container), &overlay);
    EXPECT_EQ(overlay.geometry(), container.rect());

    // A click on the third thumbnail selects it: the overlay is not hit.
    SlidesCollectionView& grid = *controller.collectionView();
    // The path gives the item first and then the section, both counted from zero, so {2, 0} is the
    // third slide, matching the selected index 2 below.
    CollectionViewCell* cell = grid.cellForItemAtIndexPath({2, 0});
    ASSERT_NE(cell, nullptr);
    const QPoint inWindow = cell->mapTo(&controller.slidesWindow(), cell->rect().center());
    // childAt passes over hidden widgets and those transparent for mouse events, so it finds what
    // a click at that point would reach.
    EXPECT_NE(container.childAt(container.mapFrom(&controller.slidesWindow(), inWindow)), &overlay);
    // The click goes to the native window, so Qt looks up the widget under the point as it does
    // for a real click. Sent straight to the cell, it would arrive even with the overlay in the
    // way.
    QTest::mouseClick(controller.slidesWindow().windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    EXPECT_EQ(controller.presentationState()->selectedSlideIndex(), 2u);

    // Shown, it answers for every point itself, texts included.
    overlay.setAlphaValue(1.0);
    // childAt returns the deepest child it can hit. Getting the overlay itself, also at the
    // centre, shows that its text views do not take the mouse.
    EXPECT_EQ(container.childAt(container.mapFrom(&controller.slidesWindow(), inWindow)), &overlay);
    EXPECT_EQ(container.childAt(container.rect().center()), &overlay);
    overlay.setAlphaValue(0.0);

    // The preview, added over the grid later, stays below it.
    controller.previewTransition().setDuration(std::chrono::milliseconds(0));
    controller.enterPreviewModeForSlideAtIndex(2);
    // Both conditions are needed: a transition that has not begun is not running either, so the
    // preview's container has to exist as well.
    ASSERT_TRUE(waitUntil([&] { return controller.previewModeContainerView() && !controller.previewTransition().isRunning(); }));
    EXPECT_EQ(topmostChildWidget(container), &overlay);
}

TEST(DropZoneTest, TheFloatingWindowIsADropZone)
{
    OpenSlidesWindow window(talkWithSlides(2));
    // The floating window works on the slides window's presentation state, so it shows the same
    // talk, and a dropped picture's path is relative to that talk's folder.
    FloatingWindowController floating(*window.controller->presentationState());
    floating.showWindow();
    DocumentDropContainerView& container = floating.containerView();
    EXPECT_EQ(container.parentWidget(), &floating.window());
    EXPECT_EQ(floating.floatingSlideView().parentWidget(), &container);
    EXPECT_EQ(topmostChildWidget(container), &container.dragOverlayView());

    DropFiles files;
    ASSERT_TRUE(QFile::copy(files.path(QStringLiteral("b.png")), window.folder.path(QStringLiteral("b.png"))));
    const auto data = urlData({window.folder.url(QStringLiteral("b.png"))});
    ASSERT_TRUE(dragEnter(container, *data));
    ASSERT_TRUE(drop(container, *data));
    // The test sets no delegate: the floating window's own wiring has to turn the drop into
    // markdown.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("![](b.png)"));
}

} // namespace

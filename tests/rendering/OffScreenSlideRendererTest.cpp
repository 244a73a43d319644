// Slides rendered without a window: geometry of thumbnails, build steps,
// one slide replacing another, PDF pages with their links and hidden
// words, and the sizes and slides that give no picture.

#include "rendering/items/OffScreenSlideRenderer.h"
#include "SlideViewTestSupport.h"
#include "common/GoldenImages.h"
#include "common/TestFiles.h"
#include "model/SlideDisplayMode.h"
#include "rendering/DeckPresentation.h"
#include "rendering/text/SlideTextElementView.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <limits>

namespace sm::test {
namespace {

// Turns Markdown into a deck and holds it in a presentation with a theme and an aspect ratio. The
// tests declare it before their renderers, so it is destroyed after them and the slides they
// prepared stay alive meanwhile.
struct TalkFixture {
    explicit TalkFixture(const QString& markdown, AspectRatio aspectRatio = AspectRatio::Ratio16x9, Theme::Ptr theme = builtInTheme())
        : presentation(slideDeckFromText(markdown, QUrl::fromLocalFile(QStringLiteral("/tmp/"))), std::move(theme), aspectRatio)
    {
    }
    DeckPresentation presentation;
};

// The header line makes the bullets appear one step at a time. The step test searches a page's
// text for these three words, so renaming a bullet means changing the test too.
const QString buildListTalk = QStringLiteral("build-lists: true\n\n## Build list\n\n- Alpha\n- Bravo\n- Charlie\n");

// Returns only what the tool wrote to standard output. A tool that fails or takes longer than 30
// seconds is not reported as such, so a check that some text is absent needs another beside it
// that some text is present.
QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Both tools have to be on the search path. Tests that read PDF pages skip themselves otherwise.
bool hasPopplerTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// The rows of the image that hold ink.
int inkRows(const QImage& image)
{
    // The top left pixel is taken as the background, so the image must not be null and that corner
    // must be free of ink.
    const QRgb background = image.pixel(0, 0);
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y), background)) {
                // The break leaves only the loop over the columns: a row counts once, however many
                // of its pixels hold ink.
                ++rows;
                break;
            }
    return rows;
}

// Checks a thumbnail's scale, frame and pixel sizes, then the same slide in export mode at the
// reference size.
TEST(OffScreenSlideRendererTest, AThumbnailIsLaidOutAtItsHeightOverTheReferenceHeight)
{
    TalkFixture talk(QStringLiteral("# Hello\n\nSome words\n"));
    OffScreenSlideRenderer renderer(QSizeF(290, 163), true);
    EXPECT_EQ(renderer.slideView().displayMode(), SlideDisplayMode::Thumbnail);
    ASSERT_TRUE(renderer.prepare(talk.presentation.slideAtIndex(0), talk.presentation, std::nullopt));
    // The height decides the scale: 163/720 is about 0.2264, while the width would give 290/1280,
    // about 0.2266. The frame is nevertheless the full 290 points wide.
    EXPECT_DOUBLE_EQ(renderer.slideView().scalingFactor(), 163.0 / 720.0);
    EXPECT_EQ(renderer.slideView().frame(), QRectF(0, 0, 290, 163));
    for (const SlideElementView* item : renderer.slideView().foregroundViews())
        EXPECT_TRUE(QRectF(0, 0, 290, 163).contains(ThemedSlide::placeOf(item))) << ThemedSlide::placeOf(item).height();

    for (const double ratio : {1.0, 2.0, 1.5}) {
        const QImage image = renderer.image(ratio);
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        // Fractions are rounded up. At 1.5, 163 points make 244.5 pixels and so 245 rows, while
        // 290 points make exactly 435 columns.
        EXPECT_EQ(image.size(), QSize(qCeil(290 * ratio), qCeil(163 * ratio))) << ratio;
        // Because of that rounding the size in points can exceed the one asked for: 245 / 1.5 is
        // about 163.3.
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(image.size()) / ratio);
    }
    // Export mode at the reference size draws the same slide unscaled.
    OffScreenSlideRenderer page(talk.presentation.referenceSize(), false);
    EXPECT_EQ(page.slideView().displayMode(), SlideDisplayMode::Export);
    ASSERT_TRUE(page.prepare(talk.presentation.slideAtIndex(0), talk.presentation, std::nullopt));
    EXPECT_DOUBLE_EQ(page.slideView().scalingFactor(), 1.0);
}

// Compares step 0 with no step at all, first by counting rows of ink and then, where the tools are
// there, by reading the words out of the PDF pages.
TEST(OffScreenSlideRendererTest, StepZeroHidesTheBuildItemsAndNoStepShowsThemAll)
{
    TalkFixture talk(buildListTalk);
    OffScreenSlideRenderer renderer(QSizeF(1280, 720), false);
    ASSERT_TRUE(renderer.prepare(talk.presentation.slideAtIndex(0), talk.presentation, std::nullopt));
    const int allRows = inkRows(renderer.image(1));
    // The same renderer is prepared again; the step given here replaces the earlier state, in
    // which every item showed.
    ASSERT_TRUE(renderer.prepare(talk.presentation.slideAtIndex(0), talk.presentation, 0));
    const int stepZeroRows = inkRows(renderer.image(1));
    // The heading is not a build item and remains, so step 0 is not an empty slide.
    EXPECT_GT(stepZeroRows, 0);
    EXPECT_LT(stepZeroRows, allRows);
    // A thumbnail shows every item too.
    OffScreenSlideRenderer thumbnail(QSizeF(290, 163), true);
    ASSERT_TRUE(thumbnail.prepare(talk.presentation.slideAtIndex(0), talk.presentation, std::nullopt));
    // The list is the last element of the slide and so the last foreground view. The cast gives
    // null if that ever changes.
    const auto* list = qobject_cast<const SlideTextElementView*>(thumbnail.slideView().foregroundViews().back());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->text().string().contains(QStringLiteral("Charlie")));
    // Without any runs the loop below would pass having checked nothing.
    EXPECT_FALSE(list->text().runs().empty());
    // An attribute that was never set counts as visible.
    for (const auto& run : list->text().runs())
        EXPECT_FALSE(run.attributes().hidden.value_or(false));

    // Skipping returns from the test, but the image checks above have run by then.
    if (!hasPopplerTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(renderer.prepare(talk.presentation.slideAtIndex(0), talk.presentation, 0));
    const QString hiddenPage = writeTestFile(folder, QStringLiteral("step0.pdf"), renderer.pdfData());
    // The dash sends the text to standard output, which is what runTool returns.
    const QString words = runTool(QStringLiteral("pdftotext"), {hiddenPage, QStringLiteral("-")});
    // Finding the heading proves that the page was read. Empty output would otherwise satisfy the
    // three checks for absent words.
    EXPECT_TRUE(words.contains(QStringLiteral("Build list"))) << words.toStdString();
    for (const QString& hidden : {QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie")})
        EXPECT_FALSE(words.contains(hidden)) << words.toStdString();
    // The counterpart: with no step given, the last bullet is in the page's text.
    ASSERT_TRUE(renderer.prepare(talk.presentation.slideAtIndex(0), talk.presentation, std::nullopt));
    const QString fullPage = writeTestFile(folder, QStringLiteral("full.pdf"), renderer.pdfData());
    EXPECT_TRUE(runTool(QStringLiteral("pdftotext"), {fullPage, QStringLiteral("-")}).contains(QStringLiteral("Charlie")));
}

// Prepares two slides in turn with one renderer and checks that the views, and the container they
// stand in, belong to the second slide alone.
TEST(OffScreenSlideRendererTest, ASecondSlideLeavesNoneOfTheFirstSlidesItems)
{
    TalkFixture talk(QStringLiteral("# First\n\n- one\n- two\n\n---\n\n## Second\n\nA paragraph\n"));
    OffScreenSlideRenderer renderer(QSizeF(640, 360), false);
    ASSERT_TRUE(renderer.prepare(talk.presentation.slideAtIndex(0), talk.presentation, std::nullopt));
    ASSERT_TRUE(renderer.prepare(talk.presentation.slideAtIndex(1), talk.presentation, std::nullopt));
    const SlideElements& children = talk.presentation.slideAtIndex(1)->children();
    ASSERT_FALSE(renderer.slideView().slideElementViews().empty());
    for (const SlideElementView* item : renderer.slideView().slideElementViews())
        EXPECT_NE(std::find(children.begin(), children.end(), item->element()), children.end());
    // A view that was dropped from the list but still stands in the container would make the first
    // count larger.
    EXPECT_EQ(renderer.slideView().foregroundContainerView()->childViews().size(), renderer.slideView().foregroundViews().size());
}

// Reads the page size and link count with the tools, then compares the link's rectangle in the PDF
// with the place where the text reader finds the linked word.
TEST(OffScreenSlideRendererTest, APdfPageIsTheSizeInPointsWithOneLinkOverItsWord)
{
    if (!hasPopplerTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    TalkFixture talk(QStringLiteral("# Links\n\nRead [elsewhere](https://example.org/page) today\n"));
    OffScreenSlideRenderer renderer(talk.presentation.referenceSize(), false);
    ASSERT_TRUE(renderer.prepare(talk.presentation.slideAtIndex(0), talk.presentation, std::nullopt));
    QTemporaryDir folder;
    const QString path = writeTestFile(folder, QStringLiteral("slide.pdf"), renderer.pdfData());

    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+1280 x 720 pts")))) << info.toStdString();
    // The line break in the pattern keeps a count such as 12 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_EQ(runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-url"), path}).count(QStringLiteral("https://example.org/page")), 1);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so compressed parts of the file do not disturb
    // the search for the link's plain text entries.
    const QString pdf = QString::fromLatin1(file.readAll());
    EXPECT_EQ(pdf.count(QStringLiteral("/Subtype /Link")), 1);
    // The four numbers are left, bottom, right and top, measured from the page's lower left
    // corner.
    const QRegularExpressionMatch rect = QRegularExpression(QStringLiteral("/Rect\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]")).match(pdf);
    ASSERT_TRUE(rect.hasMatch());
    // The word's box as the text reader finds it, y growing downwards.
    const QString boxes = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    const QRegularExpressionMatch word = QRegularExpression(QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">elsewhere<")).match(boxes);
    ASSERT_TRUE(word.hasMatch()) << boxes.toStdString();
    // Subtracting from the page height of 720 turns y round, which makes the fourth number the
    // top. A rectangle [100 600 200 640] would run from y = 80 to y = 120.
    const QRectF linkRect(QPointF(rect.captured(1).toDouble(), 720 - rect.captured(4).toDouble()),
                          QPointF(rect.captured(3).toDouble(), 720 - rect.captured(2).toDouble()));
    const QRectF wordRect(QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()),
                          QPointF(word.captured(3).toDouble(), word.captured(4).toDouble()));
    EXPECT_NEAR(linkRect.left(), wordRect.left(), 2.0);
    EXPECT_NEAR(linkRect.right(), wordRect.right(), 2.0);
    // Sideways the edges must agree within 2 points. Vertically it is enough that the link covers
    // the word's middle, as the two boxes may differ in height.
    EXPECT_TRUE(linkRect.contains(wordRect.center()));
}

// Failure is reported by prepare() returning false, and by a null image and empty PDF data
// afterwards. The good slide comes first, so that there is something a failed call has to clear
// away.
TEST(OffScreenSlideRendererTest, NoPictureOfAnUnstyledSlideOrAnUndrawableSize)
{
    TalkFixture talk(QStringLiteral("# Styled\n"));
    OffScreenSlideRenderer renderer(QSizeF(290, 163), true);
    ASSERT_TRUE(renderer.prepare(talk.presentation.slideAtIndex(0), talk.presentation, std::nullopt));
    // A slide of another deck has no stylesheet in this presentation's theme.
    EXPECT_FALSE(renderer.prepare(slideDeckFromText(QStringLiteral("# Never\n"), QUrl())->slideAtIndex(0), talk.presentation, std::nullopt));
    // Nothing of the slide prepared before survives the refused one: no image, no page and no
    // views.
    EXPECT_TRUE(renderer.image(1).isNull());
    EXPECT_TRUE(renderer.pdfData().isEmpty());
    EXPECT_TRUE(renderer.slideView().slideElementViews().empty());
    EXPECT_FALSE(renderer.prepare(nullptr, talk.presentation, std::nullopt));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // NaN has its own entry because comparisons with it are false, so a test for "zero or less"
    // alone would let it through.
    for (const QSizeF size : {QSizeF(0, 0), QSizeF(290, 0), QSizeF(nan, 163), QSizeF(290, infinity), QSizeF(-290, 163)}) {
        OffScreenSlideRenderer broken(size, true);
        EXPECT_FALSE(broken.prepare(talk.presentation.slideAtIndex(0), talk.presentation, std::nullopt)) << size.width();
        EXPECT_TRUE(broken.image(2).isNull());
        EXPECT_TRUE(broken.pdfData().isEmpty());
    }
    // The renderer is usable again after its failures. With a slide in place, the null images
    // below can only come from the ratio.
    ASSERT_TRUE(renderer.prepare(talk.presentation.slideAtIndex(0), talk.presentation, std::nullopt));
    for (const double ratio : {0.0, -1.0, nan, infinity})
        EXPECT_TRUE(renderer.image(ratio).isNull()) << ratio;
}

// Compares whole pictures with stored ones, in both modes and both aspect ratios. A deliberate
// change in drawing needs new golden files.
TEST(OffScreenSlideRendererTest, ThumbnailAndPageMatchTheirGoldenPictures)
{
    // One slide gathers a footer, a slide number, a list, inline code and a quote, so a change in
    // the drawing of any of them shows in this picture.
    TalkFixture talk(QStringLiteral("footer: Off screen\nslidenumbers: true\n\n## A slide drawn off screen\n\n- first point\n- second "
                                    "point with `code`\n\n> A short quote\n"));
    OffScreenSlideRenderer thumbnail(talk.presentation.thumbnailSize(), true);
    ASSERT_TRUE(thumbnail.prepare(talk.presentation.slideAtIndex(0), talk.presentation, std::nullopt));
    expectMatchesGoldenImage(thumbnail.image(2), QStringLiteral("tests/rendering/golden/offscreen-thumbnail.png"));

    TalkFixture fourToThree(QStringLiteral("# Four by three\n\nA paragraph under the header.\n"), AspectRatio::Ratio4x3);
    OffScreenSlideRenderer page(fourToThree.presentation.referenceSize(), false);
    ASSERT_TRUE(page.prepare(fourToThree.presentation.slideAtIndex(0), fourToThree.presentation, std::nullopt));
    const QImage image = page.image(0.5);
    // At half a pixel per point, 512 x 384 corresponds to a 4:3 reference size of 1024 x 768. A
    // wrong size shows up here before the pictures are compared.
    EXPECT_EQ(image.size(), QSize(512, 384));
    expectMatchesGoldenImage(image, QStringLiteral("tests/rendering/golden/offscreen-page-4x3.png"));
}

} // namespace
} // namespace sm::test

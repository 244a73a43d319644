/*
 * Lays out attributed text, draws it to an image, a PDF page or a counting device, and compares
 * the result with the line geometry the layout reports. The build-step test goes through a deck, a
 * theme and element views, while the PDF and run tests build a layout directly and hand it to
 * drawSlideText. The PDF checks depend on page units matching layout units, so positions from the
 * layout can be compared with numbers read out of the file.
 */
#include "RenderingTestSupport.h"
#include "TransformCountingDevice.h"
#include "model/SlideDisplayMode.h"

#include "foundation/RezovadorIdeConfiguration.h"
#include "model/SlideDeckReading.h"
#include "rendering/text/SlideTextDrawing.h"
#include "rendering/text/SlideTextElementViews.h"
#include "themes/builtin/WorkTheme.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace sm::test {
namespace {

SlideDeckPtr deckOf(const QString& markdown)
{
    // The defaults are registered before the text is read, on each call, so a deck does not depend
    // on which test ran first.
    RezovadorIdeConfiguration().registerStandardUserDefaults();
    return slideDeckFromText(markdown, QUrl::fromLocalFile(QStringLiteral("/tmp/")));
}

// The text items of the deck's first slide in the Work theme, laid out 1280 wide.
std::vector<std::unique_ptr<SlideTextElementView>> workViews(const QString& markdown, std::optional<std::uint64_t> step)
{
    const SlideDeckPtr deck = deckOf(markdown);
    auto theme = Theme::make<WorkTheme>(WorkTheme().variants().at(0));
    // The stylesheets are prepared for the whole deck before the slide's own one is asked for.
    theme->prepareStylesheetsForSlideDeck(deck, AspectRatio::Ratio16x9);
    const Slide* slide = deck->slides().front().get();
    auto views = textElementViewsOfSlide(*slide, theme->stylesheetForSlide(slide), step, SlideDisplayMode::Thumbnail, nullptr);
    // Each view gets the same full-slide frame, so views made for different steps have line
    // positions that can be compared directly.
    for (auto& view : views)
        view->setFrame(QRectF(0, 0, 1280, 720));
    return views;
}

QImage render(const SlideTextElementView& view)
{
    return picture(QSize(1280, 720), [&](QPainter& p) { view.paint(p); });
}

// Compares the list with no step given against the same list at step 2. The lines must be placed
// identically in both, so revealing an item never moves the others, while the picture at step 2
// shows only "one" and "two".
TEST(SlideTextBuildStepsTest, LaterItemsKeepTheirSpaceAndShowNothing)
{
    const QString markdown = QStringLiteral("[.build-lists: true]\n\n- one\n- two\n- three\n- four\n- five\n");
    const auto all = workViews(markdown, std::nullopt);
    const auto second = workViews(markdown, 2);
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    const auto& lines = all[0]->textLayout().lines();
    const auto& stepLines = second[0]->textLayout().lines();
    ASSERT_EQ(lines.size(), 5u);
    ASSERT_EQ(stepLines.size(), 5u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].fragment, stepLines[i].fragment) << i;
        EXPECT_EQ(lines[i].baseline, stepLines[i].baseline) << i;
    }
    const QImage full = render(*all[0]);
    const QImage step = render(*second[0]);
    // Index 2 is the third item, the first one step 2 leaves out. Rounding its top down keeps the
    // compared rows wholly within the first two items.
    const int splitAt = int(std::floor(lines[2].fragment.top()));
    for (int y = 0; y < splitAt; ++y)
        ASSERT_EQ(0, memcmp(full.constScanLine(y), step.constScanLine(y), size_t(full.bytesPerLine()))) << "row " << y;
    // This guards the blank check below: the full list must have ink where the step has none, or
    // blank rows would prove nothing.
    EXPECT_FALSE(rowsAreBlank(full, int(lines[2].fragment.top()), int(lines[4].fragment.bottom()) + 20));
    EXPECT_TRUE(rowsAreBlank(step, int(std::ceil(lines[2].fragment.top())) + 1, 720));
}

// A PDF page of the text, and its path.
QString writePdf(const QTemporaryDir& folder, const SlideTextLayout& layout)
{
    const QString path = folder.filePath(QStringLiteral("text.pdf"));
    QPdfWriter writer(path);
    // At 72 dots per inch one painter unit is one point. With the margins at zero as well, layout
    // coordinates are page coordinates measured from the top left corner.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(640, 200), QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    drawSlideText(painter, layout);
    // Ending the painter completes the page, which has to happen before the path is handed to
    // anything that reads the file.
    painter.end();
    return path;
}

// Returns what the program wrote to standard output, waiting at most 30 seconds. A program that
// fails to start gives an empty string, so callers need at least one check that expects some text
// to be there.
QString runCommand(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(SlideTextPdfTest, VisibleLinksBecomeOneAnnotationAndEveryWordIsTextOnceOrNotAtAll)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    TextAttributes link = textAttributes(30, Qt::blue);
    link.link = QUrl(QStringLiteral("https://example.org/shown"));
    AttributedString text(QStringLiteral("Visit "), textAttributes(30));
    text.append(QStringLiteral("website"), link);
    text.append(QStringLiteral(" today "), textAttributes(30));
    // A sharp shadow offset by two points. If it were drawn as text of its own, the word would be
    // extracted twice, which the count of one below rules out.
    TextAttributes shadowed = textAttributes(30);
    shadowed.shadow = TextShadow{QPointF(2, -2), 0.0, Qt::gray};
    text.append(QStringLiteral("shadowed\n"), shadowed);
    TextAttributes hidden = textAttributes(30);
    hidden.hidden = true;
    text.append(QStringLiteral("secretword "), hidden);
    // Copied from the visible link and then given its own address, so the two can be told apart in
    // the list of addresses.
    TextAttributes hiddenLink = link;
    hiddenLink.hidden = true;
    hiddenLink.link = QUrl(QStringLiteral("https://example.org/hidden"));
    text.append(QStringLiteral("hiddenlink"), hiddenLink);
    SlideTextLayout layout(text);
    layout.setContainerWidth(640);

    QTemporaryDir folder;
    const QString path = writePdf(folder, layout);
    const QString words = runCommand(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    EXPECT_EQ(words.count(QStringLiteral("website")), 1) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("Visit")));
    EXPECT_EQ(words.count(QStringLiteral("shadowed")), 1) << words.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("secretword")));
    EXPECT_FALSE(words.contains(QStringLiteral("hiddenlink")));

    const QString urls = runCommand(QStringLiteral("pdfinfo"), {QStringLiteral("-url"), path});
    EXPECT_EQ(urls.count(QStringLiteral("https://example.org/shown")), 1) << urls.toStdString();
    EXPECT_FALSE(urls.contains(QStringLiteral("hidden")));

    // The annotation's rectangle (y up from the page's bottom) over the word's glyphs.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so the binary parts of the file cannot upset the
    // search.
    const QString pdf = QString::fromLatin1(file.readAll());
    const QRegularExpressionMatch rect = QRegularExpression(QStringLiteral("/Rect\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]")).match(pdf);
    ASSERT_TRUE(rect.hasMatch());
    const auto& line = layout.lines().front();
    // "Visit " takes characters 0 to 5 and "website" 6 to 12, so the link's edges lie before
    // character 6 and before character 13.
    const double left = layout.xForCharacter(line, 6);
    const double right = layout.xForCharacter(line, 13);
    EXPECT_NEAR(rect.captured(1).toDouble(), left, 1.0);
    EXPECT_NEAR(rect.captured(3).toDouble(), right, 1.0);
    // PDF heights count up from the bottom of the 200-point page and layout heights count down
    // from the top, so each is subtracted from 200. The fourth number of the rectangle is its
    // upper edge and the second its lower one.
    const double top = 200 - rect.captured(4).toDouble();
    const double bottom = 200 - rect.captured(2).toDouble();
    EXPECT_LT(top, line.baseline - fontEntry(30).capHeight + 1.0);
    EXPECT_GE(bottom, line.baseline - 1.0);
    EXPECT_LE(bottom, line.baseline + fontEntry(30).descent + 1.0);
}

// Every run of a text is drawn at device scale: the painter is scaled for
// its glyphs and set back, with no state saved and restored for each run,
// which a PDF page would write out.
TEST(SlideTextDrawingTest, RunsAreScaledForTheirGlyphsWithoutAStateEach)
{
    // Alternating colours keep neighbouring words from sharing attributes, which gives twenty
    // runs, and the width of 4000 keeps them on one line.
    AttributedString text;
    for (int i = 0; i < 20; ++i)
        text.append(QStringLiteral("w%1 ").arg(i), textAttributes(24, i % 2 ? Qt::red : Qt::blue));
    SlideTextLayout layout(text);
    layout.setContainerWidth(4000);
    ASSERT_EQ(layout.lines().size(), 1u);
    TransformCountingDevice device;
    {
        QPainter painter(&device);
        // A translation other than zero shows that drawing puts back the caller's transform and
        // does not merely reset it to the identity.
        painter.translate(10, 20);
        drawSlideText(painter, layout);
        // The caller's painter is as it was.
        EXPECT_EQ(painter.transform(), QTransform::fromTranslate(10, 20));
        EXPECT_EQ(painter.pen(), QPen());
    }
    EXPECT_EQ(device.engine.texts, 20);
    // One transform for each of the twenty runs and one more. Setting the scale back may not cost
    // a further change for each run.
    EXPECT_LE(device.engine.transforms, 20 + 1);
}

} // namespace
} // namespace sm::test

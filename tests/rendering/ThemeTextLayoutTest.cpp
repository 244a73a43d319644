/*
 * Runs the built-in themes over short markdown and measures the text layout that comes out, so a
 * theme's indents and separators are checked as they are laid out. themeViews carries the text
 * from markdown through deck and theme stylesheet to the text views of the first slide. The tests
 * then read lines, paragraph styles and character positions from the views' layouts.
 */
#include "RenderingTestSupport.h"
#include "model/SlideDisplayMode.h"

#include "foundation/RezovadorIdeConfiguration.h"
#include "model/SlideDeckReading.h"
#include "rendering/text/SlideTextElementViews.h"
#include "themes/TextAttachments.h"
#include "themes/builtin/FranziskaTheme.h"
#include "themes/builtin/SketchnoteTheme.h"
#include "themes/builtin/WorkTheme.h"

namespace sm::test {
namespace {

// Uses the theme's first variant and the first slide only, so the markdown must describe a single
// slide for its views to be complete.
template <class T>
std::vector<std::unique_ptr<SlideTextElementView>> themeViews(const QString& markdown)
{
    RezovadorIdeConfiguration().registerStandardUserDefaults();
    const SlideDeckPtr deck = slideDeckFromText(markdown, QUrl::fromLocalFile(QStringLiteral("/tmp/")));
    auto theme = Theme::make<T>(T().variants().at(0));
    theme->prepareStylesheetsForSlideDeck(deck, AspectRatio::Ratio16x9);
    const Slide* slide = deck->slides().front().get();
    auto views = textElementViewsOfSlide(*slide, theme->stylesheetForSlide(slide), std::nullopt, SlideDisplayMode::Thumbnail, nullptr);
    for (auto& view : views)
        view->setFrame(QRectF(0, 0, 1280, 720));
    return views;
}

// The first two items are at the top level and the third is nested, so both levels are measured
// against the indent of their own paragraph.
template <class T>
void expectItemsStartAtTheHeadIndent()
{
    const auto views = themeViews<T>(QStringLiteral("- first item\n- second item\n    - nested item\n"));
    ASSERT_EQ(views.size(), 1u);
    const SlideTextLayout& layout = views[0]->textLayout();
    const QString& s = layout.text().string();
    int items = 0;
    for (const auto& line : layout.lines()) {
        // The search runs on past the line's end, so a tab found there belongs to a later line and
        // is skipped below, as is -1.
        const qsizetype tab = s.indexOf(QLatin1Char('\t'), line.range.location);
        if (tab < 0 || tab >= line.range.end())
            continue;
        ++items;
        const ParagraphStyle style = layout.text().attributesAt(tab + 1).paragraphStyle.value_or(ParagraphStyle());
        EXPECT_NEAR(layout.xForCharacter(line, tab + 1), style.headIndent, 0.5) << s.mid(tab + 1, 6).toStdString();
    }
    // Without this count the test would pass when no line holds a tab at all.
    EXPECT_EQ(items, 3);
}

TEST(ThemeTextLayoutTest, ListItemTextStartsAtTheHeadIndentAtEveryLevel)
{
    {
        SCOPED_TRACE("Work");
        expectItemsStartAtTheHeadIndent<WorkTheme>();
    }
    {
        SCOPED_TRACE("Franziska");
        expectItemsStartAtTheHeadIndent<FranziskaTheme>();
    }
}

TEST(ThemeTextLayoutTest, SketchnoteSeparatorLineAddsAtMostAPoint)
{
    const auto views = themeViews<SketchnoteTheme>(QStringLiteral("# First header\n## Second header\n"));
    ASSERT_EQ(views.size(), 2u);
    const SlideTextLayout& layout = views[0]->textLayout();
    const QString& s = layout.text().string();
    const qsizetype drawing = s.indexOf(TextAttachments::AttachmentCharacter);
    ASSERT_GE(drawing, 0) << s.toStdString();
    const auto* line = layout.lineForCharacter(drawing);
    ASSERT_NE(line, nullptr);
    // The header with its separator is at most a point taller than the
    // header alone, beside the spacing before the separator.
    SlideTextLayout header(layout.text().substring({0, drawing - 1}));
    // Both layouts need the same width, or the header could wrap differently and the height
    // difference would measure more than the separator.
    header.setContainerWidth(layout.containerWidth());
    const double spacing = layout.text().attributesAt(drawing).paragraphStyle->paragraphSpacingBefore;
    EXPECT_LE(layout.usedSize().height() - header.usedSize().height(), spacing + 1.0);
    EXPECT_GT(layout.usedSize().height() - header.usedSize().height(), spacing);
    // The drawing itself is drawn at its size, centred, overlapping the lines around it.
    const QRectF cell = layout.attachmentCell(*line, drawing);
    // The cell is higher than the single point its line may add, which is only possible when it
    // overlaps its neighbours.
    EXPECT_GT(cell.height(), 1.0);
    EXPECT_NEAR(cell.center().x(), layout.containerWidth() / 2, 1.0);
}

} // namespace
} // namespace sm::test

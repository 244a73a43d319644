/*
 * Checks how attributed text becomes lines, glyph positions, underline bars and attachment cells,
 * and how drawing follows that geometry. A test sets a container width, and where needed a
 * padding, height limit or wrapping, and then asks for the lines, which are laid out to match the
 * current settings. Character positions are UTF-16 offsets into the text, and they link the runs
 * given to the positions and pixels checked. Several tests lay out the same text twice under
 * different settings, so that one layout serves as the measure for the other.
 */
#include "RenderingTestSupport.h"

#include "foundation/Services.h"
#include "foundation/StringExtras.h"
#include "rendering/text/ImageTextAttachment.h"
#include "rendering/text/SlideTextDrawing.h"
#include "rendering/text/SlideTextLayout.h"
#include "themes/TextAttachments.h"

#include <QPainterPath>

#include <cmath>

namespace sm::test {
namespace {

// Underline and strikethrough bars of a 24-point text.
TEST(SlideTextBarsTest, BarsFollowTheirPointSizeAndStayOneBarWhateverTheStyle)
{
    // A style of 0 stands for a bar the row does not ask for.
    struct Row {
        const char* name;
        int underline;
        int strikethrough;
    };
    const Row rows[] = {
        {"single underline", UnderlineStyle::Single, 0},
        {"double underline", UnderlineStyle::Double, 0},
        {"thick dashed underline", UnderlineStyle::Thick | UnderlineStyle::PatternDash, 0},
        {"strikethrough", 0, UnderlineStyle::Single},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextAttributes a = textAttributes(24, Qt::blue);
        // Left unset when the row has 0, so that the text carries just the one attribute under
        // test.
        if (row.underline)
            a.underlineStyle = row.underline;
        if (row.strikethrough)
            a.strikethroughStyle = row.strikethrough;
        SlideTextLayout layout(AttributedString(QStringLiteral("Bars"), a));
        layout.setContainerWidth(500);
        const auto bars = textBars(layout);
        // A double or dashed underline still gives a single solid rectangle, since the style
        // decides only whether there is a bar.
        ASSERT_EQ(bars.size(), 1u);
        const auto& line = layout.lines().front();
        EXPECT_DOUBLE_EQ(bars[0].rect.height(), 2.0); // round(2.4)
        if (row.underline) {
            // Its top 1 point (round(1.2)) below the baseline.
            EXPECT_DOUBLE_EQ(bars[0].rect.top(), std::floor(std::round(line.baseline + 1.0)));
        } else {
            const double xHeight = fontEntry(24).xHeight;
            // The bar is centred on half the x-height, so its top is half its height of 2 above
            // that. The result is then rounded to a whole unit, which is why the centre is checked
            // only to within 1.
            EXPECT_DOUBLE_EQ(bars[0].rect.top(), std::floor(std::round(line.baseline - 0.5 * xHeight - 1.0)));
            EXPECT_NEAR(bars[0].rect.center().y(), line.baseline - 0.5 * xHeight, 1.0);
        }
        EXPECT_EQ(bars[0].color, QColor(Qt::blue));
        EXPECT_NEAR(bars[0].rect.left(), 0.0, 1.0);
        EXPECT_NEAR(bars[0].rect.right(), line.usedWidth, 1.0);
    }
}

// Explicit widths and offsets replace the ones derived from the point size, and a strikethrough
// colour replaces the text's. The hidden run has the same attributes, so without the rule for
// hidden text there would be four bars and not two.
TEST(SlideTextBarsTest, ThemeWidthsOffsetsAndColoursWinAndHiddenRunsHaveNone)
{
    TextAttributes a = textAttributes(24);
    a.underlineStyle = UnderlineStyle::Single;
    a.underlineWidth = 3;
    a.underlineOffset = 4;
    a.strikethroughStyle = UnderlineStyle::Single;
    a.strikethroughWidth = 5;
    a.strikethroughColor = Qt::red;
    AttributedString text(QStringLiteral("shown "), a);
    TextAttributes hidden = a;
    hidden.hidden = true;
    text.append(QStringLiteral("hidden"), hidden);
    SlideTextLayout layout(text);
    layout.setContainerWidth(1000);
    const auto bars = textBars(layout);
    ASSERT_EQ(bars.size(), 2u);
    const double baseline = layout.lines().front().baseline;
    // The offset is measured from the baseline down to the bar's top. The underline comes first in
    // the list and the strikethrough second.
    EXPECT_DOUBLE_EQ(bars[0].rect.top(), std::floor(std::round(baseline + 4)));
    EXPECT_DOUBLE_EQ(bars[0].rect.height(), 3.0);
    EXPECT_EQ(bars[1].color, QColor(Qt::red));
    EXPECT_DOUBLE_EQ(bars[1].rect.height(), 5.0);
    // "shown " has six characters, so the hidden run begins at character 6 and no bar may pass
    // that point.
    const double hiddenStart = layout.xForCharacter(layout.lines().front(), 6);
    for (const auto& bar : bars)
        EXPECT_LE(bar.rect.right(), std::ceil(hiddenStart));
}

// A link across a line break: each line's bar ends at its last drawn
// glyph, not under the space the wrapped line ends with.
TEST(SlideTextBarsTest, BarsEndAtTheLastGlyphOfEachLine)
{
    TextAttributes plain = textAttributes(24);
    TextAttributes linked = plain;
    linked.underlineStyle = UnderlineStyle::Single;
    linked.strikethroughStyle = UnderlineStyle::Single;
    AttributedString text(QStringLiteral("See "), plain);
    text.append(QStringLiteral("a local   file on a wrapped line "), linked);
    text.append(QStringLiteral("now"), plain);
    SlideTextLayout layout(text);
    // Narrow enough to break the linked words over several lines; the assertion on the number of
    // lines below keeps the test from passing without a break.
    layout.setContainerWidth(140);
    const auto& lines = layout.lines();
    ASSERT_GE(lines.size(), 3u);
    const QString& string = text.string();
    for (const SlideTextLayout::Line& line : lines) {
        // The last character of the line that is no space.
        qsizetype last = line.range.end() - 1;
        // Steps back over the spaces a wrapped line ends with. The run of spaces inside "local
        // file" may also fall at a break, so there can be more than one.
        while (last >= line.range.location && string[last].isSpace())
            --last;
        ASSERT_GE(last, line.range.location);
        // The position before the following character is the right edge of the last visible glyph.
        const double glyphEnd = layout.xForCharacter(line, last + 1);
        for (const TextBar& bar : textBars(layout)) {
            // Bars come for the whole layout, without their line, so a bar belongs to a line when
            // it lies within the line's fragment from top to bottom.
            if (bar.rect.top() < line.fragment.top() || bar.rect.bottom() > line.fragment.bottom())
                continue;
            EXPECT_LE(bar.rect.right(), std::ceil(glyphEnd)) << string.mid(line.range.location, line.range.length).toStdString();
        }
    }
    // The bars still reach the end of the words they are under.
    const auto* first = layout.lineForCharacter(4);
    ASSERT_TRUE(first);
    double right = 0.0;
    for (const TextBar& bar : textBars(layout))
        if (bar.rect.top() >= first->fragment.top() && bar.rect.bottom() <= first->fragment.bottom())
            right = std::max(right, bar.rect.right());
    qsizetype last = first->range.end() - 1;
    // No lower bound is needed here: the line contains character 4, the "a" of the link, and the
    // search stops there at the latest.
    while (string[last].isSpace())
        --last;
    // Together with the upper bound above this pins the bar's end to the last glyph, give or take
    // the rounding to whole units. A missing or shortened bar would pass the upper bound alone.
    EXPECT_GE(right, std::floor(layout.xForCharacter(*first, last + 1)));
}

// A paragraph set in one font is shaped without formats of its own, even
// where its runs differ in colour: a list or table of many short
// paragraphs would otherwise hold a format per paragraph. A second size or
// a letter spacing still gets its format.
TEST(SlideTextLayoutTest, ParagraphsInOneFontKeepNoFormats)
{
    const TextAttributes plain = textAttributes(24);
    const TextAttributes bullet = textAttributes(24, Qt::red);
    AttributedString list;
    // Each item has a red bullet and a plain text in the same font and size, so its runs differ in
    // colour only.
    for (int i = 0; i < 50; ++i) {
        list.append(QStringLiteral("\u2022\t"), bullet);
        list.append(QStringLiteral("item %1\n").arg(i), plain);
    }
    SlideTextLayout oneFont(list);
    oneFont.setContainerWidth(400);
    // The text ends with a line break, so an empty line follows the fifty items.
    EXPECT_EQ(oneFont.lines().size(), 51u);
    EXPECT_EQ(oneFont.formatRangeCount(), 0);

    // Letter spacing changes the shaping although the font and size stay the same, so it needs a
    // format just as a second size does.
    TextAttributes kerned = plain;
    kerned.kern = 3.0;
    const struct {
        const char* name;
        TextAttributes other;
    } mixed[] = {{"a larger word", textAttributes(40)}, {"a spaced word", kerned}};
    for (const auto& row : mixed) {
        AttributedString text(QStringLiteral("plain "), plain);
        text.append(QStringLiteral("other"), row.other);
        SlideTextLayout layout(text);
        layout.setContainerWidth(400);
        EXPECT_EQ(layout.lines().size(), 1u) << row.name;
        // One format for "plain " and one for "other": once a paragraph is mixed, the ordinary run
        // has its own too.
        EXPECT_EQ(layout.formatRangeCount(), 2) << row.name;
    }
}

// A height limit lays out the lines down to the first one ending below it,
// exactly as the whole text would place them, and sets up no paragraph
// beyond; without the limit, or past the text's end, every line is there.
TEST(SlideTextLayoutTest, AHeightLimitStopsAtTheFirstLineEndingBelowIt)
{
    // The two texts are cut in different places: the limit falls between paragraphs in the first
    // and in the middle of the only paragraph in the second.
    const TextAttributes a = textAttributes(24);
    AttributedString items;
    for (int i = 0; i < 2000; ++i)
        items.append(QStringLiteral("item %1\n").arg(i), a);
    QString words;
    for (int i = 0; i < 3000; ++i)
        words += QStringLiteral("word ");
    const struct {
        const char* name;
        AttributedString text;
    } rows[] = {{"many short paragraphs", items}, {"one long paragraph", AttributedString(words, a)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Laid out without a limit, this gives the line positions the limited layout must
        // reproduce.
        SlideTextLayout whole(row.text);
        whole.setContainerWidth(400);
        ASSERT_GT(whole.lines().size(), 200u);
        EXPECT_FALSE(whole.stopsShort());

        SlideTextLayout limited(row.text);
        limited.setContainerWidth(400);
        limited.setHeightLimit(1000);
        // This refers to the layout's own lines, so the checks that use it come before the limit
        // is changed again.
        const auto& lines = limited.lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_LT(lines.size(), 40u);
        EXPECT_TRUE(limited.stopsShort());
        // The last line is the first to end below 1000, so the one before it must still end at or
        // above it. The limit does not cut through a line; it keeps the one that crosses it.
        EXPECT_LE(lines[lines.size() - 2].fragment.bottom(), 1000);
        EXPECT_GT(lines.back().fragment.bottom(), 1000);
        // Every prepared paragraph has at least one line here, so a higher count would mean
        // paragraphs were set up beyond the limit. The first text has 2000 of them.
        EXPECT_LE(limited.preparedParagraphCount(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].range, whole.lines()[i].range) << i;
            EXPECT_EQ(lines[i].baseline, whole.lines()[i].baseline) << i;
        }
        EXPECT_EQ(limited.usedSize().height(), lines.back().fragment.bottom());

        // A limit past the end lays out everything; lifting it does too.
        limited.setHeightLimit(whole.usedSize().height() + 1);
        EXPECT_FALSE(limited.stopsShort());
        EXPECT_EQ(limited.lines().size(), whole.lines().size());
        EXPECT_EQ(limited.usedSize(), whole.usedSize());
        // The limit goes down again and is then lifted on the same layout, so a change in either
        // direction has to replace the lines already laid out.
        limited.setHeightLimit(1000);
        EXPECT_TRUE(limited.stopsShort());
        limited.setHeightLimit(SlideTextLayout::UnboundedHeight);
        EXPECT_EQ(limited.lines().size(), whole.lines().size());
        EXPECT_EQ(limited.lines().back().baseline, whole.lines().back().baseline);
    }
}

// Letting go of the lines lays the same lines and glyphs out again, whether
// the text's shaping was kept for drawing (a short text) or not (a text past
// what all layouts keep).
TEST(SlideTextLayoutTest, ReleasedLinesAreLaidOutAgainTheSame)
{
    // The long text has 20000 words of five characters each, 100000 in all.
    const TextAttributes a = textAttributes(24);
    QString words;
    for (int i = 0; i < 20000; ++i)
        words += QStringLiteral("word ");
    AttributedString shortText(QStringLiteral("Short cell\nsecond paragraph"), a);
    const struct {
        const char* name;
        AttributedString text;
    } rows[] = {{"short", shortText}, {"past the kept shaping", AttributedString(words, a)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SlideTextLayout layout(row.text);
        layout.setContainerWidth(300);
        // A copy and not a reference, because the layout's own lines are about to be let go.
        const std::vector<SlideTextLayout::Line> before = layout.lines();
        ASSERT_GE(before.size(), 2u);
        const QList<QGlyphRun> runsBefore = layout.glyphRuns(before.back(), before.back().range);
        const QSizeF sizeBefore = layout.usedSize();

        layout.releaseLines();
        // A second release with no lines left must do no harm.
        layout.releaseLines();
        // Asking for the lines is enough to have them laid out again; no setting is changed in
        // between.
        const auto& after = layout.lines();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].range, before[i].range) << i;
            EXPECT_EQ(after[i].baseline, before[i].baseline) << i;
            EXPECT_EQ(after[i].x, before[i].x) << i;
            EXPECT_EQ(after[i].usedWidth, before[i].usedWidth) << i;
        }
        EXPECT_EQ(layout.usedSize(), sizeBefore);
        // The last line is the one compared, as its glyphs lie at the far end of the shaped text.
        // Glyph numbers and positions are both checked, since drawing uses both.
        const QList<QGlyphRun> runsAfter = layout.glyphRuns(after.back(), after.back().range);
        ASSERT_EQ(runsAfter.size(), runsBefore.size());
        for (qsizetype i = 0; i < runsAfter.size(); ++i) {
            EXPECT_EQ(runsAfter[i].glyphIndexes(), runsBefore[i].glyphIndexes());
            EXPECT_EQ(runsAfter[i].positions(), runsBefore[i].positions());
        }
    }
}

// A fitted text is laid out without wrapping: each paragraph is one line at
// any container width, placed for its alignment within that width.
TEST(SlideTextLayoutTest, UnwrappedParagraphsStayOneLineAtAnyWidth)
{
    ParagraphStyle centred;
    centred.alignment = TextAlignment::Center;
    const AttributedString text(QStringLiteral("Thank you all\nand goodbye"), withParagraph(textAttributes(40), centred));
    // No container width is set, so the first line has the width the text needs by itself.
    SlideTextLayout measured(text);
    const double natural = measured.lines().front().usedWidth;
    // The widths are slightly wider than the text, exactly as wide, slightly narrower and half as
    // wide.
    for (double width : {natural * 1.01, natural, natural * 0.999, natural * 0.5}) {
        SCOPED_TRACE(width / natural);
        SlideTextLayout layout(text);
        layout.setWrapsLines(false);
        layout.setContainerWidth(width);
        ASSERT_EQ(layout.lines().size(), 2u);
        // "Thank you all" has 13 characters, and the line break that ends the paragraph counts as
        // the fourteenth.
        EXPECT_EQ(layout.lines()[0].range, (TextRange{0, 14}));
        EXPECT_NEAR(layout.lines()[0].usedWidth, natural, 1e-6);
        // The centre of the line stays at the centre of the container even when the text is wider.
        // At half the natural width the line starts at minus a quarter of it and sticks out
        // equally on both sides.
        EXPECT_NEAR(layout.lines()[0].x + natural / 2, width / 2, 1e-6);
        // Wrapping breaks the narrower ones.
        layout.setWrapsLines(true);
        // At exactly the natural width the text still fits, so only the two narrower widths give
        // more than the two paragraph lines.
        EXPECT_EQ(layout.lines().size() > 2, width < natural);
    }
}

// A multiple below 1 shortens every line, which would cut off the top of the first one. All the
// text is moved down once by the amount a line lost, so for 0.8 the shift is 0.2 of a line height.
TEST(SlideTextLayoutTest, LineHeightMultipleBelowOnePushesTheTextDownByWhatItCutsOff)
{
    const double lineHeight = fontEntry(40).lineHeight();
    ParagraphStyle style;
    const AttributedString reference(QStringLiteral("one\ntwo\nthree"), withParagraph(textAttributes(40), style));
    style.lineHeightMultiple = 0.8;
    const AttributedString tight(QStringLiteral("one\ntwo\nthree"), withParagraph(textAttributes(40), style));
    style.lineHeightMultiple = 1.5;
    const AttributedString loose(QStringLiteral("one\ntwo\nthree"), withParagraph(textAttributes(40), style));

    SlideTextLayout plain(reference), cut(tight), tall(loose);
    for (auto* l : {&plain, &cut, &tall})
        l->setContainerWidth(800);
    ASSERT_EQ(cut.lines().size(), 3u);
    EXPECT_NEAR(cut.baselineDelta(), 0.2 * lineHeight, 1e-9);
    // The first baseline stays where an uncut line has it; the others follow 0.8 lines apart.
    EXPECT_NEAR(cut.lines()[0].baseline, plain.lines()[0].baseline, 1e-9);
    EXPECT_NEAR(cut.lines()[1].baseline - cut.lines()[0].baseline, 0.8 * lineHeight, 1e-9);
    // Three lines of 0.8 plus the single shift of 0.2 make 2.6 line heights in total. The shift
    // counts in the used height, but only once and not for each line.
    EXPECT_NEAR(cut.usedSize().height(), 3 * 0.8 * lineHeight + 0.2 * lineHeight, 1e-9);
    // 1 or more changes nothing about the delta.
    EXPECT_EQ(plain.baselineDelta(), 0.0);
    EXPECT_EQ(tall.baselineDelta(), 0.0);
    EXPECT_NEAR(tall.usedSize().height(), 3 * 1.5 * lineHeight, 1e-9);
}

// An attachment takes part in the height of its line. One that rises above the font's ascent moves
// the baseline down, and one that reaches below the font's descent makes the line deeper.
TEST(SlideTextLayoutTest, ARisingAttachmentPushesTheFirstLineDown)
{
    QImage image(10, 60, QImage::Format_ARGB32);
    image.fill(Qt::red);
    AttributedString text = TextAttachments::brk_attributedStringWithImage(image);
    text.addAttributes(textAttributes(24), text.range());
    text.append(QStringLiteral(" text\nsecond"), textAttributes(24));
    SlideTextLayout layout(text);
    layout.setContainerWidth(800);
    SlideTextLayout plain(AttributedString(QStringLiteral("text\nsecond"), textAttributes(24)));
    plain.setContainerWidth(800);
    ASSERT_EQ(layout.lines().size(), 2u);
    // The picture is 60 high and stands on the baseline, and it is taller than the font's ascent,
    // so the first baseline is at 60.
    EXPECT_NEAR(layout.lines()[0].baseline, 60.0, 1e-9);
    EXPECT_NEAR(layout.lines()[0].baseline - plain.lines()[0].baseline, 60.0 - fontEntry(24).ascent, 1e-9);
    // The picture sits on the baseline, 10 wide, and the text follows it.
    const QRectF cell = layout.attachmentCell(layout.lines()[0], 0);
    // The picture's cell fills the space from the top of the line down to the baseline at 60.
    EXPECT_EQ(cell, QRectF(0, 0, 10, 60));
    EXPECT_NEAR(layout.xForCharacter(layout.lines()[0], 1), 10.0, 0.01);
    // An attachment set below the baseline deepens the line instead.
    AttributedString formula(QString(TextAttachments::AttachmentCharacter), textAttributes(24));
    formula.addAttributes([] {
        TextAttributes a;
        QImage f(20, 30, QImage::Format_ARGB32);
        a.attachment = ImageTextAttachment::attachmentWithImage(f, 0.5, -20);
        return a;
    }(),
                          formula.range());
    SlideTextLayout low(formula);
    EXPECT_NEAR(low.lines()[0].baselineOffset(), 20.0, 1e-9);
    // The picture is 30 high and starts 20 below the baseline, so 10 of it are above. Its cell
    // therefore begins 10 above the baseline, and the line's baseline offset is the 20 below.
    EXPECT_EQ(low.attachmentCell(low.lines()[0], 0), QRectF(0, low.lines()[0].baseline - 10, 20, 30));
}

// The first half checks spacing, centring and the maximum height with two one-letter paragraphs,
// and the second half checks indents, the minimum height and line spacing with one paragraph that
// wraps.
TEST(SlideTextLayoutTest, ParagraphSpacingIndentsAlignmentAndLineLimits)
{
    ParagraphStyle style;
    style.paragraphSpacing = 7;
    style.paragraphSpacingBefore = 11;
    style.alignment = TextAlignment::Center;
    style.headIndent = 30;
    style.firstLineHeadIndent = 10;
    style.maximumLineHeight = 20;
    SlideTextLayout layout(AttributedString(QStringLiteral("a\nb"), withParagraph(textAttributes(24), style)));
    layout.setContainerWidth(400);
    layout.setLineFragmentPadding(5);
    ASSERT_EQ(layout.lines().size(), 2u);
    const auto& first = layout.lines()[0];
    const auto& second = layout.lines()[1];
    EXPECT_EQ(first.fragment.top(), 0.0); // no spacing before the first paragraph
    // The maximum of 20 wins over the height a 24-point line would have.
    EXPECT_DOUBLE_EQ(first.fragment.height(), 20.0);
    // The spacing after the first paragraph and the spacing before the second add up, so the
    // second starts at 20 + 7 + 11 = 38.
    EXPECT_DOUBLE_EQ(second.fragment.top(), 20.0 + 7 + 11);
    // Centred between the first-line indent and the right padding.
    EXPECT_NEAR(first.x + first.usedWidth / 2, (5 + 10 + 395) / 2.0, 0.01);
    // The 7 after the last paragraph does not count in the used height.
    EXPECT_EQ(layout.usedSize().height(), second.fragment.bottom());

    style.alignment = TextAlignment::Natural;
    style.maximumLineHeight = 0;
    style.minimumLineHeight = 100;
    style.lineSpacing = 4;
    // This layout has no padding, so the indents can be read directly as positions: 10 for the
    // first line and 30 for the one after it.
    SlideTextLayout wrapped(AttributedString(QStringLiteral("word word word word word word"), withParagraph(textAttributes(24), style)));
    wrapped.setContainerWidth(150);
    ASSERT_GE(wrapped.lines().size(), 2u);
    EXPECT_DOUBLE_EQ(wrapped.lines()[0].x, 10.0);
    EXPECT_DOUBLE_EQ(wrapped.lines()[1].x, 30.0);
    // The minimum height of 100 plus the line spacing of 4 puts the second line at 104.
    EXPECT_DOUBLE_EQ(wrapped.lines()[1].fragment.top(), 104.0);
    // The indents take room away from the line, and do not push it past the container's right
    // edge.
    for (const auto& line : wrapped.lines())
        EXPECT_LE(line.x + line.usedWidth, 150.0 + 1e-6);
}

TEST(SlideTextLayoutTest, TabStopsLandWhereTheStyleSetsThemOnIndentedLines)
{
    ParagraphStyle style;
    style.firstLineHeadIndent = 28;
    style.headIndent = 56;
    style.tabStops = {{TextAlignment::Left, 56}};
    SlideTextLayout layout(AttributedString(QStringLiteral("\u2022\tItem"), withParagraph(textAttributes(24), style)));
    layout.setContainerWidth(600);
    // The stop at 56 is measured from the container's edge and not from the first line's indent,
    // which would put it at 28 + 56 = 84. Character 2 is the "I", after the bullet and the tab.
    EXPECT_NEAR(layout.xForCharacter(layout.lines()[0], 2), 56.0, 0.01);
}

// Text that is hard to lay out still lays out, and finishes.
TEST(SlideTextLayoutTest, DegenerateInputLaysOutAndFinishes)
{
    SlideTextLayout empty{AttributedString()};
    EXPECT_TRUE(empty.lines().empty());
    // A default QSizeF is the invalid size, -1 by -1, and not 0 by 0. Code that adds up used sizes
    // has to allow for this with empty text.
    EXPECT_EQ(empty.usedSize(), QSizeF());

    // Narrower than one character: one cluster per line.
    SlideTextLayout narrow(AttributedString(QStringLiteral("abc"), textAttributes(24)));
    narrow.setContainerWidth(1);
    EXPECT_EQ(narrow.lines().size(), 3u);

    // A width that is zero, negative, infinite or not a number means no limit, so the text stays
    // on one line.
    for (double width : {0.0, -5.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        SlideTextLayout unbounded(AttributedString(QStringLiteral("one long line of words"), textAttributes(24)));
        unbounded.setContainerWidth(width);
        EXPECT_EQ(unbounded.lines().size(), 1u) << width;
    }

    // A run without a font takes the 12-point system font.
    SlideTextLayout noFont(AttributedString(QStringLiteral("plain")));
    ASSERT_EQ(noFont.lines().size(), 1u);
    EXPECT_NEAR(noFont.lines()[0].fragment.height(), Services::current().typesettingFonts().entry(std::nullopt).lineHeight(), 1e-9);

    // A trailing break ends with an empty line.
    SlideTextLayout trailing(AttributedString(QStringLiteral("a\n"), textAttributes(24)));
    // The second line is empty but exists, so the text has a place after the break.
    EXPECT_EQ(trailing.lines().size(), 2u);
}

// Characters that make more or fewer glyphs than themselves: hidden ranges,
// links and bars keep to their characters.
TEST(SlideTextLayoutTest, ClustersLigaturesAndDecomposedLettersKeepTheirCharacters)
{
    // The hidden part stands between two visible ones, so the bars and ink on either side would
    // show if its edges were mapped to the wrong glyphs.
    struct Row {
        const char* name;
        QString before;
        QString hidden;
        QString after;
    };
    // The three letters of "ffi" may be drawn as a single glyph, the accented letter is two
    // characters, and the emoji sequence is five UTF-16 units: two for each picture and one for
    // the joiner.
    const Row rows[] = {
        {"ligature", QStringLiteral("o"), QStringLiteral("ffi"), QStringLiteral("ce")},
        {"decomposed", QStringLiteral("caf"), QStringLiteral("e\u0301"), QStringLiteral(" au lait")},
        {"emoji sequence", QStringLiteral("hi "), QStringLiteral("\U0001F469\u200D\U0001F4BB"), QStringLiteral(" there")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextAttributes shown = textAttributes(40);
        shown.underlineStyle = UnderlineStyle::Single;
        // The copy keeps the underline and gets a link too, so bars, clicks and ink would all
        // appear here if hidden text were treated like other text.
        TextAttributes hidden = shown;
        hidden.hidden = true;
        hidden.link = QUrl(QStringLiteral("https://example.org/"));
        AttributedString text(row.before, shown);
        text.append(row.hidden, hidden);
        text.append(row.after, shown);
        SlideTextLayout layout(text);
        layout.setContainerWidth(1000);
        const auto& line = layout.lines().front();
        const qsizetype start = row.before.size();
        // The size of a QString counts UTF-16 units, which is also how the layout counts
        // characters, so the emoji sequence ends five after its start.
        const qsizetype end = start + row.hidden.size();
        const double x0 = layout.xForCharacter(line, start);
        const double x1 = layout.xForCharacter(line, end);
        // The checks below look only between these two positions, so they would prove nothing if
        // the hidden part had no width.
        EXPECT_LT(x0, x1);
        // No bar over the hidden characters.
        for (const auto& bar : textBars(layout))
            EXPECT_TRUE(bar.rect.right() <= std::ceil(x0) + 1e-9 || bar.rect.left() >= std::floor(x1) - 1e-9);
        // Nothing to click there either.
        EXPECT_FALSE(layout.linkAtPoint(QPointF((x0 + x1) / 2, line.baseline - 5)));
        // And no ink: the hidden span stays white.
        const QImage image = picture(QSize(500, 80), [&](QPainter& p) { drawSlideText(p, layout); });
        // The columns next to either edge are left out, because smoothed edges of the neighbouring
        // letters may reach into them.
        for (int y = 0; y < image.height(); ++y)
            for (int x = int(std::ceil(x0)) + 1; x < int(std::floor(x1)) - 1; ++x)
                ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    }
}

// Rules: the line's usable width or the rule's own, whichever is smaller.
TEST(SlideTextAttachmentsTest, RulesSpanTheLineWithinThePaddingOrTheirOwnWidth)
{
    // The usable width is 500 less a padding of 10 on each side, 480. A rule with no width takes
    // all of it, one of 200 keeps its own, and one of 900 is held to 480.
    struct Row {
        double width;
        double expected;
    };
    const Row rows[] = {{HorizontalRuleAttachment::UnsetWidth, 480}, {200, 200}, {900, 480}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        const AttributedString text = TextAttachments::brk_attributedStringByPrependingHorizontalRuleWithHeight(
            AttributedString(QStringLiteral("Footnote"), textAttributes(18)), 0.75, row.width, Qt::gray, 5.0);
        SlideTextLayout layout(text);
        layout.setContainerWidth(500);
        layout.setLineFragmentPadding(10);
        const auto& lines = layout.lines();
        // The rule has a line of its own, and the footnote text follows on the second.
        ASSERT_EQ(lines.size(), 2u);
        const QRectF cell = layout.attachmentCell(lines[0], 0);
        EXPECT_NEAR(cell.width(), row.expected, 1e-9);
        EXPECT_NEAR(cell.left(), 10.0, 0.01);
        EXPECT_NEAR(cell.height(), 0.75, 1e-9);
        // The rule's line is no taller than the rule; the spacing comes after it.
        EXPECT_NEAR(lines[0].fragment.height(), 0.75, 0.05);
        EXPECT_NEAR(lines[1].fragment.top(), lines[0].fragment.bottom() + 5.0, 1e-9);
    }
    // Before empty text the rule still has its line, and the text's empty line follows.
    const AttributedString alone = TextAttachments::brk_attributedStringByPrependingHorizontalRuleWithHeight(AttributedString(), 2, Qt::gray, 5.0);
    // The two characters are the rule's attachment and the line break after it.
    EXPECT_EQ(alone.length(), 2);
    SlideTextLayout layout(alone);
    layout.setContainerWidth(300);
    EXPECT_EQ(layout.lines().size(), 2u);
    // This form takes no width, so the rule spans the container, which has no padding here.
    EXPECT_NEAR(layout.attachmentCell(layout.lines()[0], 0).width(), 300.0, 1e-9);
}

TEST(SlideTextAttachmentsTest, RulesAndPicturesAreDrawnInTheirCells)
{
    QImage red(40, 10, QImage::Format_ARGB32);
    red.fill(Qt::red);
    AttributedString text = TextAttachments::brk_attributedStringByPrependingHorizontalRuleWithHeight(
        TextAttachments::brk_attributedStringWithImage(red), 4, 100, Qt::blue, 10.0);
    SlideTextLayout layout(text);
    layout.setContainerWidth(200);
    const QImage image = picture(QSize(200, 60), [&](QPainter& p) { drawSlideText(p, layout); });
    const QRectF rule = layout.attachmentCell(layout.lines()[0], 0);
    // The picture is character 2, after the rule at 0 and the line break at 1.
    const QRectF cell = layout.attachmentCell(layout.lines()[1], 2);
    EXPECT_EQ(image.pixelColor(rule.center().toPoint()), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(cell.center().toPoint()), QColor(Qt::red));
    // The rule ends at 100 and the container at 200, so a point at 150 on the same height must
    // still be white.
    EXPECT_EQ(image.pixelColor(QPoint(150, int(rule.center().y()))), QColor(Qt::white));
}

namespace sm::test {
namespace {

// Ink in the columns [from, to) of the picture.
bool hasInk(const QImage& image, double from, double to)
{
    // Any pixel that is not white counts, which assumes a white background. The outermost columns
    // are skipped so that ink from a neighbour does not count: from 10.2 to 20.7 the columns 12 to
    // 18 are read. A range too narrow to leave a column gives false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = int(std::ceil(from)) + 1; x < int(std::floor(to)) - 1; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

// Visible and hidden runs alternate, some of them one character long: 0 to 1 visible, 2 hidden, 3
// to 4 visible, 5 to 6 hidden, 7 visible, 8 to 9 hidden. A run drawn or skipped along with its
// neighbour would change one of the six answers.
TEST(SlideTextHiddenRunsTest, OneCharacterRunsAreEachDrawnOrSkippedOnTheirOwn)
{
    TextAttributes shown = textAttributes(40);
    TextAttributes hidden = shown;
    hidden.hidden = true;
    AttributedString text(QStringLiteral("MM"), shown);
    text.append(QStringLiteral("W"), hidden);
    text.append(QStringLiteral("MM"), shown);
    text.append(QStringLiteral("WW"), hidden);
    text.append(QStringLiteral("M"), shown);
    text.append(QStringLiteral("WW"), hidden);
    SlideTextLayout layout(text);
    layout.setContainerWidth(1000);
    const auto& line = layout.lines().front();
    const QImage image = picture(QSize(600, 60), [&](QPainter& p) { drawSlideText(p, layout); });
    // The edges come from the layout that was drawn, so hidden runs keep their width and the later
    // letters stay in place.
    const auto x = [&](qsizetype i) { return layout.xForCharacter(line, i); };
    EXPECT_TRUE(hasInk(image, x(0), x(2)));
    EXPECT_FALSE(hasInk(image, x(2), x(3)));
    EXPECT_TRUE(hasInk(image, x(3), x(5)));
    EXPECT_FALSE(hasInk(image, x(5), x(7)));
    EXPECT_TRUE(hasInk(image, x(7), x(8)));
    EXPECT_FALSE(hasInk(image, x(8), x(10)));
}

TEST(SlideTextAttachmentsTest, FormulaPicturesAreDrawnWithTheirOpacity)
{
    QImage red(40, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    AttributedString text(QString(TextAttachments::AttachmentCharacter), textAttributes(20));
    TextAttributes formula;
    formula.attachment = ImageTextAttachment::attachmentWithImage(red, 0.5, -6);
    text.addAttributes(formula, text.range());
    SlideTextLayout layout(text);
    const QRectF cell = layout.attachmentCell(layout.lines()[0], 0);
    // The offset of -6 puts the bottom of the picture 6 below the baseline.
    EXPECT_NEAR(cell.bottom(), layout.lines()[0].baseline + 6, 1e-9);
    const QImage image = picture(QSize(100, 60), [&](QPainter& p) { drawSlideText(p, layout); });
    const QColor middle = image.pixelColor(cell.center().toPoint());
    // Red at half opacity over white keeps the red channel at 255, while green falls to about half
    // of 255. The tolerance of 2 allows for rounding in the blend.
    EXPECT_EQ(middle.red(), 255);
    EXPECT_NEAR(middle.green(), 128, 2);
}

} // namespace
} // namespace sm::test

namespace sm::test {
namespace {

// Letter spacing survives shaping at the typesetting resolution, and sizes
// keep their fractions to a quarter point.
TEST(SlideTextLayoutTest, KernWidensEveryCharacterAndFractionalSizesKeepTheirWidth)
{
    TextAttributes spaced = textAttributes(24);
    spaced.kern = 2.0;
    SlideTextLayout plain(AttributedString(QStringLiteral("AVAVA"), textAttributes(24)));
    SlideTextLayout kerned(AttributedString(QStringLiteral("AVAVA"), spaced));
    const double plainEnd = plain.xForCharacter(plain.lines()[0], 5);
    // The spacing is added after each of the five characters, the last one included: 5 * 2 = 10.
    EXPECT_NEAR(kerned.xForCharacter(kerned.lines()[0], 5) - plainEnd, 10.0, 0.05);

    // 24 1/3 points shape as 24 1/4, not as 24.
    SlideTextLayout third(AttributedString(QStringLiteral("AVAVA"), textAttributes(24.0 + 1.0 / 3.0)));
    // The width grows in proportion to the size, so the 24-point width times 24.25 / 24 is what a
    // quarter-point step gives.
    EXPECT_NEAR(third.xForCharacter(third.lines()[0], 5), plainEnd * 24.25 / 24.0, 0.05);
}

} // namespace
} // namespace sm::test

// Glyph ink kept per face and size: asked in any order, each glyph of each
// font gets its own outline's bounds.
TEST(TypesettingFontsTest, KeptGlyphInkBelongsToItsFaceAndSize)
{
    std::vector<QRawFont> fonts;
    for (const char* face : {"Lato-Regular", "Lato-Italic"})
        for (double size : {24.0, 48.0})
            if (const auto font = Services::current().fontManager().fontWithName(QString::fromLatin1(face), size))
                fonts.push_back(Services::current().typesettingFonts().entry(*font).rawFont);
    // A face that is not found is left out above without a message, so the count makes sure that
    // both faces are there in both sizes.
    ASSERT_EQ(fonts.size(), 4u);
    // The second round asks again for glyphs the first has already measured, so kept results are
    // compared as well as new ones. Each round changes font after every request, which would bring
    // out ink kept for the wrong face or size.
    for (int round = 0; round < 2; ++round) {
        for (const QRawFont& font : fonts) {
            SCOPED_TRACE((font.styleName() + QLatin1Char(' ') + QString::number(font.pixelSize())).toStdString());
            // The letters reach below the baseline and the space has no outline, so an empty
            // rectangle is among the expected results.
            const QList<quint32> glyphs = font.glyphIndexesForString(QStringLiteral("gy Q_"));
            const QList<QRectF> inks = TypesettingFonts::glyphInks(font, glyphs);
            // There is one rectangle for each glyph, in the order they were asked for.
            ASSERT_EQ(inks.size(), glyphs.size());
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                EXPECT_EQ(inks[i], font.pathForGlyph(glyphs[i]).boundingRect());
        }
    }
}

// A layout keeps its text as long as its view lives: a footnote's, built by
// inserting its number before the note, keeps no room the insertion grew into.
TEST(SlideTextLayoutTest, KeepsItsTextWithoutSpareRoom)
{
    AttributedString note(QStringLiteral("The note 12."), textAttributes(24, Qt::blue));
    note.insert(0, AttributedString(QStringLiteral("12 "), textAttributes(12, Qt::red)));
    // The insertion has to leave spare room in the string first, or the capacity check further
    // down would prove nothing.
    ASSERT_GT(note.string().capacity(), note.length());
    // The note is moved into the layout and is not read again after this.
    const SlideTextLayout layout(std::move(note));
    EXPECT_EQ(layout.text().string(), QStringLiteral("12 The note 12."));
    EXPECT_EQ(layout.text().string().capacity(), layout.text().length());
    // The list of runs also grew with the insertion, so it is held to its exact size as well.
    EXPECT_EQ(layout.text().runs().capacity(), layout.text().runs().size());
}

} // namespace
} // namespace sm::test

// What each glyph of a laid-out line stands for, as the PDF text record
// keeps it: every character of the line is told once, by its glyph or by
// its run's text in reading order, across ligatures, marks, right-to-left
// and reordered scripts and characters beyond the first 65,536; the runs
// are the glyphs the line draws; and a text laid out again at another width
// tells what a fresh layout at that width tells.

#include "RenderingTestSupport.h"

#include "rendering/text/GlyphRunText.h"
#include "rendering/text/SlideTextLayout.h"

#include <algorithm>
#include <memory>

namespace sm::test {
namespace {

// The characters of the string without white space, sorted: what a line's
// runs must tell, in any order.
std::vector<char32_t> sortedCharacters(const QString& text)
{
    std::vector<char32_t> characters;
    for (const char32_t c : text.toUcs4())
        if (!QChar::isSpace(c))
            characters.push_back(c);
    std::sort(characters.begin(), characters.end());
    return characters;
}

// What the runs tell: each run's text in reading order when it has one,
// else its glyphs' texts.
QString toldText(const std::vector<GlyphRunText>& runs)
{
    QString told;
    for (const GlyphRunText& entry : runs) {
        if (!entry.actualText.isEmpty()) {
            told += entry.actualText;
            continue;
        }
        for (const QString& glyphText : entry.glyphText)
            told += glyphText;
    }
    return told;
}

TEST(GlyphRunTextTest, EveryCharacterOfTheLineIsToldOnceByTheGlyphsItDraws)
{
    const char* const texts[] = {
        "plain words only",
        "Grüße, déjà vu: 100 % ½",                                                               // Latin-1 letters and signs
        "office affluent waffles",                                                               // ligatures where the face has them
        "naïve cafe\u0301 n\u0308",                                                              // precomposed and combining marks
        "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD and back",                            // right to left, then left to right
        "\u0928\u092E\u0938\u094D\u0924\u0947 \u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F", // reordered syllables
        "\U0001D400\U0001D401 \U0001F44D\U0001F3FD x",                                           // beyond the first 65,536
    };
    for (const char* utf8 : texts) {
        const QString text = QString::fromUtf8(utf8);
        SCOPED_TRACE(utf8);
        SlideTextLayout layout(AttributedString(text, textAttributes(30)));
        ASSERT_EQ(layout.lines().size(), 1u);
        const SlideTextLayout::Line& line = layout.lines().front();
        const std::vector<GlyphRunText> runs = glyphRunsWithText(layout, line, line.range);
        EXPECT_EQ(sortedCharacters(toldText(runs)), sortedCharacters(text));

        // The runs are the line's own glyphs, one text for each.
        const QList<QGlyphRun> drawn = layout.glyphRuns(line, line.range);
        ASSERT_EQ(runs.size(), std::size_t(drawn.size()));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].run.glyphIndexes(), drawn[qsizetype(i)].glyphIndexes());
            EXPECT_EQ(runs[i].run.positions(), drawn[qsizetype(i)].positions());
            EXPECT_EQ(runs[i].glyphText.size(), std::size_t(drawn[qsizetype(i)].glyphIndexes().size()));
        }
    }
}

TEST(GlyphRunTextTest, SimpleWordsGiveEachGlyphItsOwnCharacter)
{
    const QString text = QStringLiteral("Plain words, told glyph by glyph.");
    SlideTextLayout layout(AttributedString(text, textAttributes(30)));
    ASSERT_EQ(layout.lines().size(), 1u);
    const SlideTextLayout::Line& line = layout.lines().front();
    // A part of the line: "words, told".
    const TextRange range{6, 11};
    const std::vector<GlyphRunText> runs = glyphRunsWithText(layout, line, range);
    QString told;
    for (const GlyphRunText& entry : runs) {
        EXPECT_TRUE(entry.actualText.isEmpty());
        for (const QString& glyphText : entry.glyphText) {
            EXPECT_EQ(glyphText.size(), 1) << glyphText.toStdString();
            told += glyphText;
        }
    }
    EXPECT_EQ(told.remove(QLatin1Char(' ')), QStringLiteral("words,told"));
}

// A layout keeps the shaping it broke its lines with for drawing them: laid
// out again at another width, its lines' glyphs and what they stand for are
// those of a fresh layout at that width.
TEST(GlyphRunTextTest, ALayoutLaidOutAgainTellsWhatAFreshOneTells)
{
    const QString text = QStringLiteral("The affluent office shuffled its waffles\nna\u00EFve \u05E9\u05DC\u05D5\u05DD words");
    const auto attributed = [&] { return AttributedString(text, textAttributes(24)); };
    SlideTextLayout reused(attributed());
    for (double width : {900.0, 260.0, 120.0, SlideTextLayout::UnboundedWidth, 500.0}) {
        SCOPED_TRACE(width);
        reused.setContainerWidth(width);
        SlideTextLayout fresh(attributed());
        fresh.setContainerWidth(width);
        ASSERT_EQ(reused.lines().size(), fresh.lines().size());
        for (std::size_t i = 0; i < fresh.lines().size(); ++i) {
            SCOPED_TRACE(i);
            const auto& a = reused.lines()[i];
            const auto& b = fresh.lines()[i];
            ASSERT_EQ(a.range, b.range);
            const std::vector<GlyphRunText> was = glyphRunsWithText(reused, a, a.range);
            const std::vector<GlyphRunText> is = glyphRunsWithText(fresh, b, b.range);
            ASSERT_EQ(was.size(), is.size());
            for (std::size_t k = 0; k < is.size(); ++k) {
                EXPECT_EQ(was[k].run.glyphIndexes(), is[k].run.glyphIndexes());
                EXPECT_EQ(was[k].run.positions(), is[k].run.positions());
                EXPECT_EQ(was[k].glyphText, is[k].glyphText);
                EXPECT_EQ(was[k].actualText, is[k].actualText);
            }
        }
    }
}

// Layouts keep their shaping for drawing up to a bound over all of them; the
// texts laid out beyond it are shaped again when drawn, and draw the same.
TEST(GlyphRunTextTest, TextsBeyondTheKeptShapingDrawAsTheFirstOnes)
{
    const QString text = QStringLiteral("A cell of the affluent office");
    std::vector<std::unique_ptr<SlideTextLayout>> layouts;
    for (int i = 0; i < 3000; ++i) {
        layouts.push_back(std::make_unique<SlideTextLayout>(AttributedString(text, textAttributes(24))));
        ASSERT_EQ(layouts.back()->lines().size(), 1u);
    }
    const auto told = [](const SlideTextLayout& layout) {
        const SlideTextLayout::Line& line = layout.lines().front();
        QStringList glyphs;
        for (const GlyphRunText& entry : glyphRunsWithText(layout, line, line.range)) {
            for (qsizetype k = 0; k < entry.run.glyphIndexes().size(); ++k)
                glyphs << QStringLiteral("%1@%2:%3")
                              .arg(entry.run.glyphIndexes()[k])
                              .arg(entry.run.positions()[k].x())
                              .arg(entry.glyphText[std::size_t(k)]);
            glyphs << entry.actualText;
        }
        return glyphs.join(QLatin1Char(' ')).toStdString();
    };
    const std::string first = told(*layouts.front());
    EXPECT_EQ(told(*layouts.back()), first);
    // Those let go make room again.
    layouts.erase(layouts.begin(), layouts.end() - 1);
    SlideTextLayout later(AttributedString(text, textAttributes(24)));
    EXPECT_EQ(told(later), first);
}

} // namespace
} // namespace sm::test

// Characters the bundled faces lack are drawn by the faces installed on the
// machine (through fontconfig): every script gets glyphs, right-to-left text
// is shaped and reads from the right, a bold text's fallback is bold, and
// emoji are drawn in colour.
#include "RenderingTestSupport.h"

#include "rendering/text/SlideTextDrawing.h"
#include "rendering/text/SlideTextLayout.h"

#include <QRawFont>

namespace sm::test {
namespace {

TextAttributes boldAttributes(double size)
{
    TextAttributes a = textAttributes(size);
    a.font = FontManager::fontWithFamily(QStringLiteral("Work Sans"), FontTrait::Bold, 9, size);
    return a;
}

// The glyph runs of a text laid out on one line.
QList<QGlyphRun> runsOf(const SlideTextLayout& layout)
{
    EXPECT_EQ(layout.lines().size(), 1u);
    const SlideTextLayout::Line& line = layout.lines().front();
    return layout.glyphRuns(line, line.range);
}

TEST(ScriptFallback, EveryScriptGetsGlyphs)
{
    const char* const texts[] = {"日本語", "中文", "한국어", "हिन्दी", "العربية", "עברית", "Ωμέγα", "Привет", "🎉 😀 👍🏽"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        SlideTextLayout layout(AttributedString(QString::fromUtf8(text), textAttributes(40)));
        qsizetype glyphs = 0;
        for (const QGlyphRun& run : runsOf(layout))
            for (const quint32 glyph : run.glyphIndexes()) {
                EXPECT_NE(glyph, 0u) << "a missing glyph in " << run.rawFont().familyName().toStdString();
                ++glyphs;
            }
        EXPECT_GT(glyphs, 0);
    }
}

TEST(ScriptFallback, RightToLeftTextIsShapedAndReadsFromTheRight)
{
    for (const char* text : {"עברית", "سلام"}) {
        SCOPED_TRACE(text);
        const QString string = QString::fromUtf8(text);
        SlideTextLayout layout(AttributedString(string, textAttributes(40)));
        const SlideTextLayout::Line& line = layout.lines().front();
        const auto xOf = [&](qsizetype index) {
            const QList<QGlyphRun> runs = layout.glyphRuns(line, {index, 1});
            return runs.isEmpty() || runs.front().positions().isEmpty() ? -1.0 : runs.front().positions().front().x();
        };
        EXPECT_GT(xOf(0), xOf(1));
        EXPECT_GT(xOf(1), xOf(string.size() - 1));
    }
    // A joined Arabic letter takes another form than the letter alone.
    const auto glyphOf = [](const QString& text, qsizetype index) {
        SlideTextLayout layout(AttributedString(text, textAttributes(40)));
        const QList<QGlyphRun> runs = layout.glyphRuns(layout.lines().front(), {index, 1});
        return runs.isEmpty() || runs.front().glyphIndexes().isEmpty() ? 0u : runs.front().glyphIndexes().front();
    };
    EXPECT_NE(glyphOf(QString::fromUtf8("سلام"), 0), glyphOf(QString::fromUtf8("س"), 0));
}

TEST(ScriptFallback, BoldTextFallsBackToBoldFaces)
{
    for (const char* text : {"Ωμέγα", "Привет", "日本語"}) {
        SCOPED_TRACE(text);
        SlideTextLayout layout(AttributedString(QString::fromUtf8(text), boldAttributes(40)));
        for (const QGlyphRun& run : runsOf(layout))
            EXPECT_GE(run.rawFont().weight(), QFont::Bold) << run.rawFont().familyName().toStdString();
    }
}

TEST(ScriptFallback, EmojiAreDrawnInColourAndTextSymbolsInTheTextColour)
{
    // Strongly coloured pixels: far from grey.
    const auto colourful = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)).hsvSaturation() > 120 && QColor(image.pixel(x, y)).value() > 60)
                    ++count;
        return count;
    };
    const auto drawn = [](const char* text) {
        SlideTextLayout layout(AttributedString(QString::fromUtf8(text), textAttributes(64)));
        layout.setContainerWidth(600);
        return picture(QSize(600, 120), [&](QPainter& painter) { drawSlideText(painter, layout); });
    };
    EXPECT_GT(colourful(drawn("🎉 😀 ❤️")), 1000);
    // Symbols that read as text by default stay in the text's black.
    EXPECT_EQ(colourful(drawn("❤ ☺ ✔")), 0);
}

} // namespace
} // namespace sm::test

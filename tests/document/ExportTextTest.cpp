// Exported text read back as a reader's program reads it (Qt's PDF module):
// in every built-in theme and the example custom theme, every word of a
// slide is on its page exactly once, ligatures, Cyrillic, Polish, Greek,
// emoji and CJK included, and on a notes page the notes' words too; emoji
// are drawn in colour on the page and in the slide's picture. The PDFs and
// the pages' pictures stay in test-output/ to be looked at.
#include "ExportTestDeck.h"
#include "common/ReferenceFiles.h"
#include "document/export/ExportOperation.h"
#include "foundation/Services.h"
#include "rendering/items/OffScreenSlideRenderer.h"
#include "themes/ThemeArgument.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>

#include <set>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// The built-in themes by the names the command line knows, and the example
// custom theme's package.
const char* const themeNames[] = {"work", "simple", "libre", "huerta", "ostrich", "courier", "titillium",
                                  "fira", "merriweather", "next", "olive green", "plain jane", "business class", "zurich",
                                  "poster", "franziska", "letters from sweden", "sketchnote", "scherzkeks", "Linen.smtheme"};

QString themeArgument(const QString& name)
{
    return name.endsWith(QLatin1String(".smtheme")) ? sourcePath(QStringLiteral("Slidemill/resources/themes/") + name) : name;
}

// The words of each slide of the fixture, one script or kind of glyph a
// slide, and of its notes.
struct SlideText {
    std::vector<const char*> words;
    std::vector<const char*> notes;
};
const SlideText slides[] = {
    {{"Affine", "office", "flow"}, {}},
    {{"Съешь", "же", "ещё", "этих", "мягких", "булок"}, {}},
    {{"Zażółć", "gęślą", "jaźń"}, {}},
    {{"Ελληνικά", "γράμματα", "παντού"}, {}},
    {{"Officially", "the", "firefly", "affluently", "shuffled", "waffles"}, {"Speaker", "notes", "efficient", "offline", "workflow"}},
    {{"Emoji", "🎉", "😀", "👍🏽"}, {}},
    {{"日本語", "中文", "한국어"}, {}},
};

// The words of the text, without the punctuation around them, case folded
// (some themes set headers in capitals).
QStringList wordsOf(const QString& text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    static const QRegularExpression punctuation(QStringLiteral("^[.,:;!?\"'“”]+|[.,:;!?\"'“”]+$"));
    QStringList words;
    for (QString word : text.split(space, Qt::SkipEmptyParts))
        if (!word.remove(punctuation).isEmpty())
            words << word.toCaseFolded();
    return words;
}

// The hues (in twelve bands) of the strongly coloured pixels of the area: a
// glyph in one colour on a background adds one or two, colour emoji many.
int huesIn(const QImage& image, const QRectF& area)
{
    std::set<int> hues;
    const QRect pixels = area.toAlignedRect().intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.hsvSaturation() > 100 && c.value() > 80)
                hues.insert(c.hsvHue() / 30);
    return int(hues.size());
}

// The fixture's slide of emoji and where they stand on its page.
constexpr int EmojiSlide = 5;
const char* const EmojiText = "🎉 😀 👍🏽";

class ReadableText : public ::testing::TestWithParam<const char*> {
protected:
    // The pages' text; the PDF and its pages' pictures are kept under test-output/.
    QStringList exportedText(const DeckPresentation& presentation, bool notes)
    {
        const QString name = QString::fromUtf8(GetParam()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString base = testOutputPath(QStringLiteral("tests/document/readable-text/%1-%2").arg(name, notes ? "notes" : "slides"));
        QDir().mkpath(QFileInfo(base).absolutePath());
        const ExportResult result = ExportOperation(presentation, ExportOptions(false, notes, ExportType::PDF), base + ".pdf").run();
        EXPECT_TRUE(result.ok()) << result.message().toStdString();
        QPdfDocument pdf;
        EXPECT_EQ(pdf.load(base + ".pdf"), QPdfDocument::Error::None);
        QStringList pages;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            const QImage picture = pdf.render(page, pdf.pagePointSize(page).toSize());
            picture.save(QStringLiteral("%1-%2.png").arg(base).arg(page + 1));
            pages << pdf.getAllText(page).text();
            if (page == EmojiSlide) {
                const QString emoji = QString::fromUtf8(EmojiText);
                m_emojiArea = pdf.getSelectionAtIndex(page, int(pages.back().indexOf(emoji)), int(emoji.size())).boundingRectangle();
                // Drawn in colour on the page.
                EXPECT_GE(huesIn(picture, m_emojiArea), 4);
            }
        }
        return pages;
    }

    // Where the emoji stand on their page, in points.
    QRectF m_emojiArea;
};

TEST_P(ReadableText, EveryWordIsOnItsPageOnce)
{
    const QString argument = themeArgument(QString::fromUtf8(GetParam()));
    const SlideDeckPtr deck = slideDeckFromText(readSourceFile(QStringLiteral("tests/document/data/readable-text.md")),
                                                QUrl::fromLocalFile(sourcePath(QStringLiteral("tests/document/data/"))));
    QString error;
    const Theme::Ptr theme = themeForArgument(argument, *deck, &error);
    ASSERT_TRUE(theme) << error.toStdString();
    const DeckPresentation presentation(deck, theme, AspectRatio::Ratio16x9);
    for (const bool notes : {false, true}) {
        SCOPED_TRACE(notes ? "notes pages" : "slide pages");
        const QStringList pages = exportedText(presentation, notes);
        ASSERT_EQ(pages.size(), qsizetype(std::size(slides)));
        for (qsizetype page = 0; page < pages.size(); ++page) {
            const QStringList words = wordsOf(pages[page]);
            const auto count = [&](const char* word) { return words.count(QString::fromUtf8(word).toCaseFolded()); };
            for (const char* word : slides[page].words)
                EXPECT_EQ(count(word), 1) << word << " on page " << page + 1 << ":\n"
                                          << pages[page].toStdString();
            for (const char* word : slides[page].notes)
                EXPECT_EQ(count(word), notes ? 1 : 0) << word << " on page " << page + 1 << ":\n"
                                                      << pages[page].toStdString();
        }
    }
    // On screen and in pictures too, where the page has them, the emoji are
    // drawn in colour.
    OffScreenSlideRenderer renderer(presentation.referenceSize(), false);
    ASSERT_TRUE(renderer.prepare(presentation.slideAtIndex(EmojiSlide), presentation, std::nullopt));
    ASSERT_FALSE(m_emojiArea.isEmpty());
    EXPECT_GE(huesIn(renderer.image(1.0), m_emojiArea), 4);
}

INSTANTIATE_TEST_SUITE_P(Themes, ReadableText, ::testing::ValuesIn(themeNames),
                         [](const ::testing::TestParamInfo<const char*>& info) { return testNameOf(QString::fromUtf8(info.param)); });

// A theme added to the program is added to the table above.
TEST(ReadableTextThemes, TheTableHoldsEveryBuiltInTheme)
{
    QStringList registered;
    for (const Theme::Ptr& theme : Services::current().themeManager().themes())
        registered << theme->name().toLower();
    QStringList listed;
    for (const char* name : themeNames)
        if (!QString::fromUtf8(name).endsWith(QLatin1String(".smtheme")))
            listed << QString::fromUtf8(name);
    registered.sort();
    listed.sort();
    EXPECT_EQ(listed, registered);
}

} // namespace

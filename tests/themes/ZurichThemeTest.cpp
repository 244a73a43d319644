/*
 * Checks the Zurich theme: the colours and fonts of its schemes, the shades of its image filter,
 * the style of quotes and the underline of strong text. zurich() turns Markdown into a stylesheet
 * for one scheme, and the tests read styles from it or pass attributes through it. The layout of
 * the slide matters for quotes, so that test varies the Markdown, while the underline test keeps
 * the slide and varies the font size.
 */
#include "BuiltinThemeTestSupport.h"

#include "themes/builtin/DuotoneFilters.h"
#include "themes/builtin/ZurichTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

std::shared_ptr<ZurichStylesheet> zurich(const QString& markdown, std::size_t scheme = 0, AspectRatio aspect = AspectRatio::Ratio16x9)
{
    return builtinStylesheetFor<ZurichTheme, ZurichStylesheet>(markdown, scheme, aspect);
}

QColor hex(const char* digits)
{
    return QColor(QLatin1String("#") + QLatin1String(digits));
}

const QString ordinarySlide = QStringLiteral("# Title\n\nSome text\n");
const QString headersOnlySlide = QStringLiteral("# One\n\n## Two\n\n### Three\n");
const QString splitImage = QStringLiteral("![right](picture.png)\n\n");

} // namespace

TEST(ZurichTheme, SchemesColoursFontsAndFilterShades)
{
    // The ordinary text colour has no column because it is black in all the schemes, even where
    // the light text is not white.
    struct Row {
        const char *background, *lightText, *link, *baseCode, *darkShade;
    };
    // The dark shade: the background with 35 % black; the light one is the background.
    const Row rows[] = {
        {"257EBD", "FFFFFF", "FFD700", "FFFFFF", "18527B"}, {"80868A", "FFFFFF", "98DCFE", "FFFFFF", "53575A"},
        {"53AB97", "FFFFFF", "FEFF33", "FFFFFF", "366F62"}, {"D16842", "FFFFFF", "98DCFE", "FFFFFF", "88442B"},
        {"ECA843", "FFFFFF", "E53100", "FFFFFF", "996D2C"}, {"FFFFFF", "80868A", "007CFB", "80868A", "A6A6A6"},
    };
    const auto schemes = ZurichTheme().variants();
    ASSERT_EQ(std::size(rows), schemes.size());
    EXPECT_EQ(ZurichTheme().identifier(), QStringLiteral("zurich"));
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Row& row = rows[i];
        const auto& scheme = dynamic_cast<const ZurichVariant&>(*schemes[i]);
        EXPECT_EQ(scheme.name, QStringLiteral("Scheme%1").arg(i + 1));
        EXPECT_EQ(scheme.swatchColor, hex(row.background));
        EXPECT_EQ(scheme.backgroundColor(), hex(row.background));
        EXPECT_EQ(scheme.textColor(), QColor(Qt::black));
        EXPECT_EQ(scheme.lightTextColor(), hex(row.lightText));
        EXPECT_EQ(scheme.linkColor(), hex(row.link));
        EXPECT_EQ(scheme.baseCodeColor(), hex(row.baseCode));
        EXPECT_EQ(scheme.textFont(), QStringLiteral("Helvetica Neue"));
        EXPECT_EQ(scheme.codeFont(), QStringLiteral("Source Code Pro"));

        const auto sheet = zurich(ordinarySlide, i);
        EXPECT_EQ(sheet->link()->color, hex(row.link));
        // Headers and table headers take the light text colour, not the black of the body text.
        EXPECT_EQ(sheet->header1()->color, hex(row.lightText));
        EXPECT_EQ(sheet->tableHeader()->color, hex(row.lightText));
        const auto filter = std::dynamic_pointer_cast<const ZurichFilter>(sheet->imageFilter());
        ASSERT_TRUE(filter);
        // In the first row red is 0x25 = 37, and 37 * 0.65 = 24.05, against 0x18 = 24 in the
        // table. The fraction is why this check uses colorNear().
        EXPECT_TRUE(colorNear(filter->color1, hex(row.darkShade)));
        // The background goes in unmixed, so this one can be compared exactly.
        EXPECT_EQ(filter->color2, hex(row.background));
    }
}

TEST(ZurichTheme, QuotesAloneAreLargeAndLight)
{
    struct Row {
        const char* name;
        QString markdown;
        double size, spacing, lineHeight;
        QColor color;
    };
    // Next to a split image a lone quote shrinks to three quarters: 96 becomes 72 and the spacing
    // 55 becomes 41.25. The line height is a multiple of the font size and stays at 0.83. With a
    // header on the slide, the quote is black at 48 and leaves spacing and line height unset.
    const Row rows[] = {
        {"alone", QStringLiteral("> Less is more\n"), 96, 55, 0.83, Qt::white},
        {"alone, split image", splitImage + QStringLiteral("> Less is more\n"), 72, 41.25, 0.83, Qt::white},
        {"with a header", QStringLiteral("# Title\n\n> Less is more\n"), 48, TextStyle::UnsetDouble, TextStyle::UnsetDouble, Qt::black},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = zurich(row.markdown);
        EXPECT_EQ(sheet->blockQuote()->size, row.size);
        EXPECT_EQ(sheet->blockQuote()->paragraphSpacing, row.spacing);
        EXPECT_EQ(sheet->blockQuote()->lineHeightMultiple, row.lineHeight);
        EXPECT_EQ(sheet->blockQuote()->color, row.color);
        // The author line keeps the paragraph style even when the quote itself is large.
        EXPECT_EQ(sheet->quoteAuthor(), sheet->paragraph());
    }
}

TEST(ZurichTheme, StrongTextIsUnderlinedForTheFontInForce)
{
    const auto sheet = zurich(ordinarySlide);
    const StylesheetAttributes body = sheet->paragraphAttributesForAttributes(std::nullopt);
    ASSERT_TRUE(body && body->font);
    struct Row {
        double size, width, offset;
    };
    // The underline goes by the size of the font passed in, with the step at 50: 49.9 still gives
    // width 2 and offset 4, while 50 gives 4 and 7.
    for (const Row& row : {Row{48, 2, 4}, Row{49.9, 2, 4}, Row{50, 4, 7}, Row{96, 4, 7}}) {
        SCOPED_TRACE(row.size);
        // Works on a copy, so each round starts from the same body attributes and differs in the
        // point size alone.
        TextAttributes given = *body;
        given.font = given.font->withPointSize(row.size);
        const StylesheetAttributes strong = sheet->strongAttributesForAttributes(given);
        ASSERT_TRUE(strong);
        // Strong text keeps its font here, with no change to bold; the underline alone marks it.
        EXPECT_EQ(strong->font, given.font);
        EXPECT_EQ(strong->underlineStyle, 1);
        EXPECT_EQ(strong->underlineWidth, row.width);
        EXPECT_EQ(strong->underlineOffset, row.offset);
    }
}

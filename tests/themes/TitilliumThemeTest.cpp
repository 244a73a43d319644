/*
 * Checks the Titillium theme through the stylesheets it makes: scheme colours and fonts, the
 * shades of the image filter, and the styles for quotes, nested emphasis and footnotes.
 * titillium() turns a Markdown string into a stylesheet for one scheme, and the tests then ask
 * that stylesheet for styles or attributes. Attributes are built in layers: the body attributes
 * come first, the header attributes are made from them, and emphasis or strong is applied on top
 * of either.
 */
#include "BuiltinThemeTestSupport.h"

#include "foundation/Services.h"
#include "themes/FontManager.h"
#include "themes/builtin/DuotoneFilters.h"
#include "themes/builtin/TitilliumTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// The scheme is a zero-based index, so the default 0 is the one named "Scheme1".
std::shared_ptr<TitilliumStylesheet> titillium(const QString& markdown, std::size_t scheme = 0, AspectRatio aspect = AspectRatio::Ratio16x9)
{
    return builtinStylesheetFor<TitilliumTheme, TitilliumStylesheet>(markdown, scheme, aspect);
}

const QString ordinarySlide = QStringLiteral("# Title\n\nSome text\n");
const QString headersOnlySlide = QStringLiteral("# One\n\n## Two\n\n### Three\n");
const QString splitImage = QStringLiteral("![left](picture.png)\n\n");

} // namespace

TEST(TitilliumTheme, SchemesColoursFontsAndFilterShades)
{
    // The colours are hex digits without the leading "#", which the checks below put in front.
    struct Row {
        const char *background, *text, *emphasis, *baseCode, *darkShade, *lightShade;
    };
    // The shades: the background with 35 % black, and with 15 % white.
    const Row rows[] = {
        {"323438", "FFFFFF", "4cf797", "FFFFFF", "202224", "515256"},
        {"00c8d0", "FFFFFF", "c5fcd6", "FFFFFF", "008287", "26D0D7"},
        {"acc2cc", "FFFFFF", "ff5300", "FFFFFF", "707E85", "B8CBD4"},
        {"7268ff", "FFFFFF", "ffea79", "FFFFFF", "4A44A6", "877FFF"},
        {"969b9b", "f2ecc4", "992c3c", "f2ecc4", "626565", "A6AAAA"},
        {"5bbd3e", "ffffff", "feef00", "FFFFFF", "3B7B28", "74C75B"},
        {"ff5050", "ffffff", "feef00", "FFFFFF", "A63434", "FF6A6A"},
    };
    const auto schemes = TitilliumTheme().variants();
    // Has to stop the test on a mismatch, because the loop indexes rows by the position of the
    // scheme.
    ASSERT_EQ(std::size(rows), schemes.size());
    EXPECT_EQ(TitilliumTheme().identifier(), QStringLiteral("titillium"));
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Row& row = rows[i];
        // A cast to a reference throws when the class is wrong, so a scheme of another class fails
        // the test here.
        const auto& scheme = dynamic_cast<const TitilliumVariant&>(*schemes[i]);
        EXPECT_EQ(scheme.name, QStringLiteral("Scheme%1").arg(i + 1));
        EXPECT_EQ(scheme.swatchColor, QColor(QLatin1String("#") + QLatin1String(row.background)));
        EXPECT_EQ(scheme.backgroundColor(), QColor(QLatin1String("#") + QLatin1String(row.background)));
        EXPECT_EQ(scheme.textColor(), QColor(QLatin1String("#") + QLatin1String(row.text)));
        EXPECT_EQ(scheme.emphasisColor(), QColor(QLatin1String("#") + QLatin1String(row.emphasis)));
        EXPECT_EQ(scheme.baseCodeColor(), QColor(QLatin1String("#") + QLatin1String(row.baseCode)));
        EXPECT_EQ(scheme.codeColors->size(), 6u);
        EXPECT_EQ(scheme.textFont(), QStringLiteral("Titillium"));
        EXPECT_EQ(scheme.codeFont(), QStringLiteral("OliveGreen Mono"));

        const auto sheet = titillium(ordinarySlide, i);
        EXPECT_EQ(sheet->backgroundColor(), scheme.backgroundColor());
        const auto filter = std::dynamic_pointer_cast<const TitilliumFilter>(sheet->imageFilter());
        ASSERT_TRUE(filter);
        // Mixing gives fractions, hence colorNear() and not equality. In the first row red is 0x32
        // = 50; with 35 % black it becomes 50 * 0.65 = 32.5, against 0x20 = 32 in the table.
        EXPECT_TRUE(colorNear(filter->color1, QColor(QLatin1String("#") + QLatin1String(row.darkShade))));
        // The same red with 15 % white is 50 * 0.85 + 255 * 0.15 = 80.75, against 0x51 = 81.
        EXPECT_TRUE(colorNear(filter->color2, QColor(QLatin1String("#") + QLatin1String(row.lightShade))));
        EXPECT_NE(sheet->imageFilter(), sheet->imageFilter()); // a new filter each time
    }
}

TEST(TitilliumTheme, AQuoteAloneTakesTheHeaderStyle)
{
    const auto quote = titillium(QStringLiteral("> To be or not to be\n"));
    EXPECT_EQ(quote->blockQuote(), quote->header1());
    // This slide holds no quote at all, yet the stylesheet still answers for one, with the
    // paragraph style.
    const auto other = titillium(ordinarySlide);
    EXPECT_EQ(other->blockQuote(), other->paragraph());
    EXPECT_EQ(other->quoteAuthor(), other->paragraph());
    EXPECT_EQ(other->list(), other->paragraph());
}

TEST(TitilliumTheme, EmphasisAndStrongInsideHeavyText)
{
    const auto sheet = titillium(ordinarySlide, 0);
    const StylesheetAttributes body = sheet->paragraphAttributesForAttributes(std::nullopt);
    const StylesheetAttributes header = sheet->headerAttributesForAttributes(body, nullptr, 1);
    ASSERT_TRUE(body && body->font && header && header->font);
    // The checks on the header below depend on this weight: emphasis and strong act differently on
    // text as heavy as 11 than on body text.
    ASSERT_EQ(BuiltinStylesheetBase::weightOfFont(*header->font), 11);

    const StylesheetAttributes emphasisInHeader = sheet->emphasisAttributesForAttributes(header);
    // Emphasis in heavy text goes down from weight 11 to 5 as well as turning italic.
    EXPECT_EQ(BuiltinStylesheetBase::weightOfFont(*emphasisInHeader->font), 5);
    // The mask leaves out other traits a font may report, so the comparison says exactly this:
    // italic, and not bold.
    EXPECT_EQ(Services::current().fontManager().traitsOfFont(*emphasisInHeader->font) & (FontTrait::Bold | FontTrait::Italic),
              FontTrait::Italic);
    EXPECT_EQ(emphasisInHeader->font->pointSize, 90.0);

    const StylesheetAttributes strongInHeader = sheet->strongAttributesForAttributes(header);
    // The heavy font is kept and the colour marks the strong text. It is the emphasis colour of
    // the first scheme in the table above.
    EXPECT_EQ(strongInHeader->font, header->font);
    EXPECT_EQ(strongInHeader->foregroundColor, QColor(QStringLiteral("#4cf797")));

    // In body text both answer as the base does: italic, bold.
    const StylesheetAttributes emphasisInBody = sheet->emphasisAttributesForAttributes(body);
    EXPECT_TRUE(Services::current().fontManager().traitsOfFont(*emphasisInBody->font) & FontTrait::Italic);
    const StylesheetAttributes strongInBody = sheet->strongAttributesForAttributes(body);
    EXPECT_TRUE(Services::current().fontManager().traitsOfFont(*strongInBody->font) & FontTrait::Bold);
    // In body text it is the other way round: the font changes and the colour stays.
    EXPECT_EQ(strongInBody->foregroundColor, body->foregroundColor);
}

TEST(TitilliumTheme, RuleAboveTheTopFootnoteOnly)
{
    const auto sheet = titillium(QStringLiteral("Text[^1] and more[^2]\n\n[^1]: First\n\n[^2]: Second\n"));
    const SlideElements& footnotes = sheet->slide()->footnotes();
    // Both footnotes are indexed below, so a different count must end the test here.
    ASSERT_EQ(footnotes.size(), 2u);
    // The footnotes read top-down: the rule is above the first.
    const auto first = sheet->prefixForElement(*footnotes[0]);
    const auto second = sheet->prefixForElement(*footnotes[1]);
    ASSERT_TRUE(first && second);
    // Both footnote labels are one character long, so they cannot account for the difference in
    // length.
    EXPECT_GT(first->length(), second->length()); // the rule and its line break come first
}

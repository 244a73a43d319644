#include "BuiltinThemeTestSupport.h"

#include "themes/FontManager.h"
#include "themes/builtin/DuotoneFilters.h"
#include "themes/builtin/TitilliumTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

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
    ASSERT_EQ(std::size(rows), schemes.size());
    EXPECT_EQ(TitilliumTheme().identifier(), QStringLiteral("titillium"));
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Row& row = rows[i];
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
        EXPECT_TRUE(colorNear(filter->color1, QColor(QLatin1String("#") + QLatin1String(row.darkShade))));
        EXPECT_TRUE(colorNear(filter->color2, QColor(QLatin1String("#") + QLatin1String(row.lightShade))));
        EXPECT_NE(sheet->imageFilter(), sheet->imageFilter()); // a new filter each time
    }
}

TEST(TitilliumTheme, SizesFollowTheSlidesFacts)
{
    struct Row {
        const char* name;
        QString markdown;
        double h1, h2, h3, h4, body, footnote, listSpacing, bulletIndent, extendedIndent;
    };
    const Row rows[] = {
        {"ordinary", ordinarySlide, 90, 70, 52, 40, 40, 18, 20, 45, 70},
        {"ordinary, split image", splitImage + ordinarySlide, 60, 52, 40, 30, 30, 13.5, 15, 33.75, 52.5},
        {"headers only", headersOnlySlide, 110, 70, 40, 30, 40, 18, 20, 45, 70},
        {"headers only, split image", splitImage + headersOnlySlide, 70, 52, 44, 30, 30, 13.5, 15, 33.75, 52.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const AspectRatio aspect : {AspectRatio::Ratio16x9, AspectRatio::Ratio4x3}) {
            const auto sheet = titillium(row.markdown, 0, aspect);
            EXPECT_EQ(sheet->header1()->size, row.h1);
            EXPECT_EQ(sheet->header2()->size, row.h2);
            EXPECT_EQ(sheet->header3()->size, row.h3);
            EXPECT_EQ(sheet->header4()->size, row.h4);
            EXPECT_EQ(sheet->header5(), sheet->header4());
            EXPECT_EQ(sheet->header6(), sheet->header4());
            EXPECT_EQ(sheet->header1()->weight, 11);
            EXPECT_EQ(sheet->header1()->lineHeightMultiple, 1.0);
            EXPECT_EQ(sheet->paragraph()->size, row.body);
            EXPECT_EQ(sheet->paragraph()->lineHeightMultiple, 1.2);
            EXPECT_EQ(sheet->code()->size, row.body);
            EXPECT_EQ(sheet->footnote()->size, row.footnote);
            EXPECT_EQ(sheet->footer()->size, 15.0);
            EXPECT_EQ(sheet->listItem()->paragraphSpacing, row.listSpacing);
            EXPECT_EQ(sheet->leadingIndentForUnorderedList(), row.bulletIndent);
            EXPECT_EQ(sheet->leadingIndentForOrderedList(), row.bulletIndent);
            EXPECT_EQ(sheet->extendedleadingIndentForOrderedList(), row.extendedIndent);
        }
    }
}

TEST(TitilliumTheme, FixedValuesOfEverySlide)
{
    const auto sheet = titillium(ordinarySlide, 2);
    EXPECT_EQ(sheet->slideNumber()->fontTrait, 2u);
    EXPECT_EQ(sheet->slideNumber()->size, 15.0);
    EXPECT_EQ(sheet->consolidatedSlideNumberSuffix(), QStringLiteral("\t"));
    EXPECT_EQ(sheet->unorderedListBullet(), QStringLiteral("\u2022"));
    EXPECT_EQ(sheet->quoteAuthorPrefix(), QStringLiteral("\u2014 "));
    EXPECT_EQ(sheet->footerInsets(), (EdgeInsets{0, 50, 50, 50}));
    EXPECT_EQ(sheet->contentInsets(), (EdgeInsets{50, 50, 50, 50}));
    EXPECT_EQ(sheet->tableStyleDescriptor()->margin(), 50.0);
    EXPECT_EQ(sheet->tableStyleDescriptor()->separatorHeight(), 2.0);
    EXPECT_EQ(sheet->inlineCodeBlock()->family, QStringLiteral("OliveGreen Mono"));
    EXPECT_EQ(sheet->inlineCodeBlock()->weight, 5);
    EXPECT_EQ(sheet->code()->color, QColor(QStringLiteral("#FFFFFF")));
    EXPECT_EQ(sheet->paragraph()->color, QColor(Qt::white));
    // The presets of the stylesheet base stay.
    EXPECT_EQ(sheet->footnoteReference(), sheet->superscript());
}

TEST(TitilliumTheme, AQuoteAloneTakesTheHeaderStyle)
{
    const auto quote = titillium(QStringLiteral("> To be or not to be\n"));
    EXPECT_EQ(quote->blockQuote(), quote->header1());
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
    ASSERT_EQ(BuiltinStylesheetBase::weightOfFont(*header->font), 11);

    const StylesheetAttributes emphasisInHeader = sheet->emphasisAttributesForAttributes(header);
    EXPECT_EQ(BuiltinStylesheetBase::weightOfFont(*emphasisInHeader->font), 5);
    EXPECT_EQ(FontManager::sharedInstance().traitsOfFont(*emphasisInHeader->font) & (FontTrait::Bold | FontTrait::Italic),
              FontTrait::Italic);
    EXPECT_EQ(emphasisInHeader->font->pointSize, 90.0);

    const StylesheetAttributes strongInHeader = sheet->strongAttributesForAttributes(header);
    EXPECT_EQ(strongInHeader->font, header->font);
    EXPECT_EQ(strongInHeader->foregroundColor, QColor(QStringLiteral("#4cf797")));

    // In body text both answer as the base does: italic, bold.
    const StylesheetAttributes emphasisInBody = sheet->emphasisAttributesForAttributes(body);
    EXPECT_TRUE(FontManager::sharedInstance().traitsOfFont(*emphasisInBody->font) & FontTrait::Italic);
    const StylesheetAttributes strongInBody = sheet->strongAttributesForAttributes(body);
    EXPECT_TRUE(FontManager::sharedInstance().traitsOfFont(*strongInBody->font) & FontTrait::Bold);
    EXPECT_EQ(strongInBody->foregroundColor, body->foregroundColor);
}

TEST(TitilliumTheme, LayoutRulesByKindOfSlide)
{
    struct Row {
        const char* name;
        QString markdown;
        EdgeInsets contentInsets;
        std::string descriptors;
    };
    const Row rows[] = {
        {"fit header", QStringLiteral("# [fit] Huge\n"), {55, 55, 55, 55},
         "(0xff, 6, 0, 0xff, 5, -10)\n(0x0, 0, 0, 0xffff, 5, -55)\n(0x10000000000, 5, 0, 0x10000000000, 4, 9)\n"
         "(0xc000000000, 5, 0, 0x10000000000, 4, 55)\n(0x0, 1, 0, 0x10000000000, 4, 55)\n(0x0, 1, 0, 0xc000000000, 4, 50)\n"},
        {"headers only", headersOnlySlide, {50, 50, 50, 50},
         "(0xff, 4, 0, 0xff, 5, -45)\n(0x0, 0, 0, 0xffff, 5, -50)\n(0x10000000000, 5, 0, 0x10000000000, 4, 9)\n"
         "(0xc000000000, 5, 0, 0x10000000000, 4, 50)\n(0x0, 1, 0, 0x10000000000, 4, 50)\n(0x0, 1, 0, 0xc000000000, 4, 50)\n"},
        {"ordinary, split image", splitImage + ordinarySlide, {50, 50, 50, 50},
         "(0xff, 4, 0, 0xff, 5, -50)\n(0xff00, 4, 0, 0xff, 5, -100)\n(0xff00, 4, 0, 0xff00, 5, -37.5)\n"
         "(0xff, 0, 2, 0xff00, 5, -164)\n(0xff, 4, 1, 0xff00, 5, -50)\n(0x0, 0, 0, 0xffff, 5, -50)\n"
         "(0x10000000000, 5, 0, 0x10000000000, 4, 6.75)\n(0xc000000000, 5, 0, 0x10000000000, 4, 50)\n"
         "(0x0, 1, 0, 0x10000000000, 4, 50)\n(0x0, 1, 0, 0xc000000000, 4, 50)\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = titillium(row.markdown);
        EXPECT_EQ(sheet->contentInsets(), row.contentInsets);
        ASSERT_TRUE(sheet->layoutDescriptors());
        EXPECT_EQ(describe(*sheet->layoutDescriptors()), row.descriptors);
    }
}

TEST(TitilliumTheme, RuleAboveTheLastFootnoteOnly)
{
    const auto sheet = titillium(QStringLiteral("Text[^1] and more[^2]\n\n[^1]: First\n\n[^2]: Second\n"));
    const SlideElements& footnotes = sheet->slide()->footnotes();
    ASSERT_EQ(footnotes.size(), 2u);
    const auto first = sheet->prefixForElement(*footnotes[0]);
    const auto last = sheet->prefixForElement(*footnotes[1]);
    ASSERT_TRUE(first && last);
    EXPECT_GT(last->length(), first->length()); // the rule and its line break come first
}

/*
 * Checks how the registry finds the Scherzkeks theme and which styles, attributes, filters and
 * indents its stylesheet yields. Apart from the registry test, the tests turn a markdown string
 * into a stylesheet through sheetFor and compare what it returns, since the slide's content and
 * the scheme index decide the outcome. The tests of emphasis also feed the result of one attribute
 * call into the next, from paragraph to header to emphasis. Where a value changes at a certain
 * size, the tables hold sizes just below and right at that step.
 */
#include "BuiltInRegistryTestSupport.h"
#include "BuiltinThemeTestSupport.h"
#include "LibreFamilyTestSupport.h"

#include "foundation/Services.h"
#include "themes/FontManager.h"
#include "themes/OverlayFilter.h"
#include "themes/builtin/ScherzkeksTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

using Sheet = std::shared_ptr<ScherzkeksStylesheet>;

// The scheme is a zero-based index here, while the registry test picks schemes by their
// identifier.
Sheet sheetFor(const QString& markdown, std::size_t scheme = 0, AspectRatio aspectRatio = AspectRatio::Ratio16x9)
{
    return builtinStylesheetFor<ScherzkeksTheme, ScherzkeksStylesheet>(markdown, scheme, aspectRatio);
}

// Header, text and code share the slide with a picture, so the picture counts as a background and
// the header, paragraph and code styles all come into play.
const QString backgroundImage = QStringLiteral("# Title\n\nSome text\n\n```\ncode\n```\n\n![](picture.png)");
constexpr double f = 0.7272727272727273;

} // namespace

TEST(ScherzkeksTheme, RegisteredLastAndFoundByItsIdentifiers)
{
    const auto registry = builtInThemeRegistry();
    // back() on an empty list is undefined behaviour, so the test has to stop here if nothing is
    // registered.
    ASSERT_FALSE(registry->themes().empty());
    EXPECT_EQ(registry->themes().back()->name(), QStringLiteral("Scherzkeks"));
    // Descriptors use lower-case identifiers; the names shown for the theme and its variant are
    // capitalised.
    const auto theme = registry->themeWithDescriptor(ThemeDescriptor(QStringLiteral("scherzkeks"), QStringLiteral("scheme7")));
    ASSERT_TRUE(std::dynamic_pointer_cast<ScherzkeksTheme>(theme));
    ASSERT_TRUE(theme->variant());
    EXPECT_EQ(theme->variant()->name, QStringLiteral("Scheme7"));
    // An unknown scheme falls back to the first.
    const auto fallback = registry->themeWithDescriptor(ThemeDescriptor(QStringLiteral("scherzkeks"), QStringLiteral("scheme8")));
    ASSERT_TRUE(std::dynamic_pointer_cast<ScherzkeksTheme>(fallback));
    EXPECT_EQ(fallback->variant()->name, QStringLiteral("Scheme1"));
}

TEST(ScherzkeksTheme, QuotesAreStyledOnlyWhenAloneOnTheirSlide)
{
    const struct {
        const char* name;
        QString markdown;
        // The author's size and the space above it shrink along with the quote when an image takes
        // part of the slide: 40 * f is about 29.09.
        double quote, author, spacingBefore;
    } rows[] = {
        {"no image", SlideKind::quoteOnly, 140, 40, 48},
        {"right image", SlideKind::quoteOnlyRightImage, 65, 40 * f, 22.285714285714285},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = sheetFor(row.markdown);
        // The lines below dereference this style. A failed ASSERT leaves the whole test, so later
        // rows are not run either.
        ASSERT_TRUE(sheet->blockQuote());
        EXPECT_EQ(sheet->blockQuote()->family, QStringLiteral("Amatic"));
        EXPECT_EQ(sheet->blockQuote()->fontTrait, FontTrait::Bold);
        EXPECT_DOUBLE_EQ(sheet->blockQuote()->size, row.quote);
        EXPECT_DOUBLE_EQ(sheet->quoteAuthor()->size, row.author);
        EXPECT_DOUBLE_EQ(sheet->quoteAuthor()->paragraphSpacingBefore, row.spacingBefore);
    }
    // Elsewhere quote text keeps the attributes of the text around it.
    const auto sheet = sheetFor(QStringLiteral("# Title\n\n> Small steps\n> -- Someone"));
    EXPECT_FALSE(sheet->blockQuote());
    // These attributes stand for the surrounding text. With no quote style on the slide they must
    // come back unchanged, down to font and colour.
    const TextAttributes around = textIn("Source Sans Pro", 8, 0, 55, hex("FFFBDF"));
    EXPECT_EQ(sheet->blockQuoteAttributesForAttributes(around), around);
    // Unset differs from zero: the spacing is left open on a mixed slide, while the author's size
    // is still 40.
    EXPECT_TRUE(TextStyle::isUnset(sheet->quoteAuthor()->paragraphSpacingBefore));
    EXPECT_DOUBLE_EQ(sheet->quoteAuthor()->size, 40);
}

TEST(ScherzkeksTheme, ColoursTurnRoundOnSlidesWithBackgroundPictures)
{
    const auto sheet = sheetFor(backgroundImage, 2);
    ASSERT_TRUE(sheet->slide()->hasBackgroundImages());
    EXPECT_EQ(sheet->backgroundColor(), hex("FFFFFF"));
    const QColor schemeBackground = hex("00A3B2");
    for (const auto& [name, style] : sheet->namedTextStyles()) {
        SCOPED_TRACE(name.toStdString());
        // Entries without a style or colour are skipped. Strong and link are left out because the
        // rule that text takes the scheme's background colour does not hold for strong, checked
        // below, and is not asserted for link.
        if (style && style->color && name != QStringLiteral("strong") && name != QStringLiteral("link")) {
            EXPECT_EQ(style->color, schemeBackground);
        }
    }
    // Named one by one because the loop above passes over a missing colour without failing.
    EXPECT_EQ(sheet->paragraph()->color, schemeBackground);
    EXPECT_EQ(sheet->header1()->color, schemeBackground);
    EXPECT_EQ(sheet->header3()->color, schemeBackground);
    EXPECT_EQ(sheet->code()->color, schemeBackground);
    EXPECT_EQ(sheet->strong()->color, hex("FCA4C5"));

    const auto veil = std::dynamic_pointer_cast<const OverlayFilter>(sheet->imageFilter());
    ASSERT_TRUE(veil);
    // The veil has a colour of its own: it is neither the white slide background nor the scheme
    // background used for the text.
    EXPECT_EQ(veil->overlayColor, hex("FFFBDF"));
    EXPECT_EQ(veil->minimumOpacity, 0.5);
    EXPECT_EQ(veil->maximumOpacity, 0.85);
}

TEST(ScherzkeksTheme, EmphasisInTheHeaderFaceIsAHardShadow)
{
    // The second argument is an angle in radians, and the offset is distance times its cosine and
    // sine: 4 * 0.6381 = 2.5523 and 4 * -0.7700 = -3.0799.
    EXPECT_EQ(ScherzkeksStylesheet::shadowOffsetForDistance(4, -7.16197243913529), QSizeF(2.5523419195436707, -3.0798621277161304));
    const auto shadeOf = [](const QColor& background, double fraction, const QColor& towards) {
        const QColor c = background.toRgb();
        // Linear mix per channel. For D22369 at 0.7 towards black, red goes from 210 to 210 * 0.3
        // = 63; black at 0.4 towards white gives 0.4 in each channel.
        const auto mix = [&](double from, double to) { return from * (1 - fraction) + to * fraction; };
        return QColor::fromRgbF(mix(c.redF(), towards.redF()), mix(c.greenF(), towards.greenF()), mix(c.blueF(), towards.blueF()));
    };
    // The last two rows use the same scheme. Its background is black, yet the slide under pictures
    // is white, so the shadow must follow the slide's actual background and darken.
    const struct {
        const char* name;
        QString markdown;
        std::size_t scheme;
        QColor shadow;
    } rows[] = {
        {"bright background darkens", SlideKind::text, 0, shadeOf(hex("D22369"), 0.7, Qt::black)},
        {"dark background lightens", SlideKind::text, 5, shadeOf(hex("000000"), 0.4, Qt::white)},
        {"white slide under pictures", backgroundImage, 5, shadeOf(hex("FFFFFF"), 0.7, Qt::black)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = sheetFor(row.markdown, row.scheme);
        // Header attributes build on those of the paragraph, and emphasis builds on the header, so
        // the calls have to run in this order.
        const StylesheetAttributes paragraph = sheet->paragraphAttributesForAttributes(std::nullopt);
        for (std::uint64_t level : {1, 2}) {
            SCOPED_TRACE(level);
            const StylesheetAttributes header = sheet->headerAttributesForAttributes(paragraph, nullptr, level);
            ASSERT_TRUE(header && header->font);
            EXPECT_EQ(Services::current().fontManager().familyNameOfFont(*header->font), QStringLiteral("Amatic"));
            const StylesheetAttributes emphasis = sheet->emphasisAttributesForAttributes(header);
            ASSERT_TRUE(emphasis && emphasis->shadow);
            // The shadow's distance grows with the text at 4 % of the point size; the factors
            // below are the cosine and sine of the angle tested above.
            const double distance = 0.04 * header->font->pointSize;
            EXPECT_DOUBLE_EQ(emphasis->shadow->offset.x(), distance * 0.6380854798859177);
            EXPECT_DOUBLE_EQ(emphasis->shadow->offset.y(), distance * -0.7699655319290326);
            EXPECT_EQ(emphasis->shadow->blurRadius, 0.0);
            // Compared with a tolerance because QColor rounds its channels when it stores them.
            EXPECT_TRUE(colorNear(emphasis->shadow->color, row.shadow));
            // In this face the shadow takes the place of the underline, and the font itself stays
            // as it was.
            EXPECT_FALSE(emphasis->underlineStyle);
            EXPECT_FALSE(emphasis->underlineWidth);
            EXPECT_EQ(emphasis->font, header->font);
        }
    }
    const auto sheet = sheetFor(SlideKind::headerOnly);
    // No header call is involved here, so the font in the given attributes is enough to select the
    // shadow. At 100 points the distance is 0.04 * 100 = 4, which gives the offsets from the start
    // of the test.
    const auto shadow = sheet->emphasisAttributesForAttributes(textIn("Amatic", 9, FontTrait::Bold, 100, Qt::white))->shadow;
    ASSERT_TRUE(shadow);
    EXPECT_DOUBLE_EQ(shadow->offset.x(), 2.5523419195436707);
    EXPECT_DOUBLE_EQ(shadow->offset.y(), -3.0798621277161304);
}

TEST(ScherzkeksTheme, EmphasisElsewhereIsAThickUnderlineSizedByTheText)
{
    const auto sheet = sheetFor(SlideKind::text);
    // Width and offset step up together at 50 points, with 50 itself already on the upper side:
    // 49.9 gives 3 and 5, 50 gives 4 and 7.
    const struct {
        double size, width, offset;
    } rows[] = {{40, 3, 5}, {49.9, 3, 5}, {50, 4, 7}, {55, 4, 7}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        // Body text is semibold (weight 8); removing bold keeps that weight.
        const auto emphasis = sheet->emphasisAttributesForAttributes(textIn("Source Sans Pro", 8, 0, row.size, Qt::white));
        ASSERT_TRUE(emphasis && emphasis->font);
        EXPECT_EQ(emphasis->underlineStyle, UnderlineStyle::Thick);
        EXPECT_EQ(emphasis->underlineWidth, row.width);
        EXPECT_EQ(emphasis->underlineOffset, row.offset);
        EXPECT_FALSE(emphasis->font->isBold());
        EXPECT_FALSE(emphasis->shadow);
    }
    // A header of the third level is in the text face: underlined too.
    const auto header3 = sheet->headerAttributesForAttributes(sheet->paragraphAttributesForAttributes(std::nullopt), nullptr, 3);
    const auto emphasis = sheet->emphasisAttributesForAttributes(header3);
    EXPECT_EQ(emphasis->underlineStyle, UnderlineStyle::Thick);
    EXPECT_FALSE(emphasis->shadow);

    const auto strong = sheet->strongAttributesForAttributes(textIn("Source Sans Pro", 8, 0, 55, Qt::white));
    // Strong text stands out by colour alone; the font must not turn bold.
    EXPECT_EQ(strong->foregroundColor, hex("F8C045"));
    EXPECT_FALSE(strong->font->isBold());
}

TEST(ScherzkeksTheme, StrikethroughWidthBySize)
{
    const auto sheet = sheetFor(SlideKind::text);
    // Two steps, both inclusive: 3 below 50 points, 4 from 50 up to just under 140, and 8 from 140
    // on.
    const struct {
        double size, width;
    } rows[] = {{20, 3}, {49.9, 3}, {50, 4}, {139.9, 4}, {140, 8}, {180, 8}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        const auto struck = sheet->strikethroughAttributesForAttributes(textIn("Source Sans Pro", 8, 0, row.size, Qt::white));
        EXPECT_EQ(struck->strikethroughStyle, UnderlineStyle::Single);
        EXPECT_EQ(struck->strikethroughWidth, row.width);
    }
}

TEST(ScherzkeksTheme, CentredUnlessAHeaderLeadsOtherContent)
{
    // A leading header prevents centring only when something other than headers follows, which is
    // why the slide of headers alone is still centred.
    const struct {
        const char* name;
        QString markdown;
        bool centred;
    } rows[] = {
        {"header then text", SlideKind::text, false},
        {"text then header", QStringLiteral("Some text\n\n# Title"), true},
        {"headers only", SlideKind::headerOnly, true},
        {"quote only", SlideKind::quoteOnly, true},
        {"nothing in the foreground", QStringLiteral("![](picture.png)"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sheetFor(row.markdown)->centerForegroundViews(), row.centred);
    }
}

TEST(ScherzkeksTheme, OrderedListsIndentFromTheTenthItemOn)
{
    const auto sheet = sheetFor(SlideKind::text);
    // Nine items never reach the wider indent. With twelve, items 0 to 8 keep 52 and items 9 to 11
    // get 80, so the item's position decides and not the length of the list.
    for (const std::uint64_t count : {9u, 12u}) {
        SCOPED_TRACE(count);
        for (std::uint64_t index = 0; index < count; ++index)
            EXPECT_EQ(sheet->orderedListIndentForItemAtIndex(index, count), index > 8 ? 80.0 : 52.0) << "item " << index;
    }
}

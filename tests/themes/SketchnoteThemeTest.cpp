/*
 * Compares the Sketchnote theme's schemes, stylesheets and header separators with expected values.
 * The scheme tests read and override the variants directly, while the stylesheet tests turn
 * Markdown into a sheet through the helpers below and ask it for styles, prefixes and filters.
 * Separators are followed from a header's suffix text to the attached picture, and the picture
 * itself tells which drawing it is. Where slides influence one another, the whole deck has to be
 * prepared first, because a slide's first drawing depends on the separators counted before it.
 */
#include "BuiltInRegistryTestSupport.h"
#include "BuiltinThemeTestSupport.h"
#include "LibreFamilyTestSupport.h"

#include "foundation/Services.h"
#include "themes/FontManager.h"
#include "themes/TextAttachments.h"
#include "themes/builtin/DuotoneFilters.h"
#include "themes/builtin/SketchnoteTheme.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <typeinfo>

using namespace sm;
using namespace sm::test;

namespace {

using Sheet = std::shared_ptr<SketchnoteStylesheet>;

// The scheme is an index from zero, so a test that passes 1 gets the scheme named "Scheme2".
// Without one the first scheme is used.
Sheet sheetFor(const QString& markdown, std::size_t scheme = 0, AspectRatio aspectRatio = AspectRatio::Ratio16x9)
{
    return builtinStylesheetFor<SketchnoteTheme, SketchnoteStylesheet>(markdown, scheme, aspectRatio);
}

// Builds a new theme for each call, so two calls with one index give separate objects that can be
// compared by value. The returned pointer shares ownership and keeps the scheme alive after the
// temporary theme is gone.
std::shared_ptr<const SketchnoteVariant> schemeAt(std::size_t index)
{
    return std::dynamic_pointer_cast<const SketchnoteVariant>(SketchnoteTheme().variants().at(index));
}


// The theme must have been prepared for a deck, since this reads the stylesheets that step leaves
// behind, in slide order from zero.
std::shared_ptr<const SketchnoteStylesheet> sheetOf(const Theme& theme, std::size_t slide)
{
    return std::dynamic_pointer_cast<const SketchnoteStylesheet>(theme.stylesheetsForSlides().at(slide));
}

// The attachment and the paragraph of the separator string after its line break.
struct Separator {
    std::shared_ptr<const ImageAttachment> drawing;
    TextAttributes attributes;
};

// Accepts a line break followed by one attachment character and nothing else. Absent text, other
// text, or an attachment that is not an image gives nullopt, so callers can treat all of these as
// "no separator".
std::optional<Separator> separatorIn(const std::optional<AttributedString>& text)
{
    if (!text || text->string() != QStringLiteral("\n") + TextAttachments::AttachmentCharacter)
        return std::nullopt;
    // Position 0 is the line break; the picture and the paragraph settings to be checked are read
    // from the attachment character at position 1.
    const TextAttributes attributes = text->attributesAt(1);
    const auto drawing = std::dynamic_pointer_cast<const ImageAttachment>(attributes.attachment);
    if (!drawing)
        return std::nullopt;
    return Separator{drawing, attributes};
}

// The drawing each header of the slide is followed by; -1 for none.
std::vector<int> separatorDrawingsOf(const SketchnoteStylesheet& sheet)
{
    // The drawings differ, so the picture tells which one it is.
    std::vector<QImage> known;
    // Asks the sheet itself for its three drawings, so the pictures come from the same scheme as
    // the suffixes below. They are stored in index order, which makes a position in the list the
    // drawing's index.
    for (std::uint64_t index = 0; index < 3; ++index)
        known.push_back(separatorIn(sheet.headerSeparatorWithSpacing(0, index))->drawing->image());
    std::vector<int> drawings;
    for (const SlideElementPtr& header : sheet.slide()->headerElements()) {
        const std::optional<Separator> separator = separatorIn(sheet.suffixForElement(*header));
        // A header without a separator is sent straight to the end of the list and becomes -1. A
        // picture that matches the second entry becomes 1.
        const auto found = separator ? std::find(known.begin(), known.end(), separator->drawing->image()) : known.end();
        drawings.push_back(found == known.end() ? -1 : int(found - known.begin()));
    }
    return drawings;
}

// The picture has no placement word, so it lies behind the text; tests that want it beside the
// text write left or right.
const QString backgroundImage = QStringLiteral("# Title\n\nSome text\n\n![](picture.png)");
// Headers and nothing else, which is the kind of slide that shows separators. The first two
// headers get one and the last does not.
const QString threeHeaders = QStringLiteral("# One\n\n## Two\n\n### Three");

} // namespace

TEST(SketchnoteTheme, SevenSchemesEachOfItsOwnClass)
{
    EXPECT_EQ(SketchnoteTheme().identifier(), QStringLiteral("sketchnote"));
    const auto schemes = SketchnoteTheme().variants();
    ASSERT_EQ(schemes.size(), 7u);
    // Listed in scheme order and compared by position with the schemes, so a new scheme needs its
    // class here and its values in the rows at the same place.
    const std::type_info* classes[] = {&typeid(SketchnoteVariant),  &typeid(SketchnoteVariant2), &typeid(SketchnoteVariant3),
                                       &typeid(SketchnoteVariant4), &typeid(SketchnoteVariant5), &typeid(SketchnoteVariant6),
                                       &typeid(SketchnoteVariant7)};
    const struct {
        const char *swatch, *background, *text, *code;
        // Header background, header text, header emphasis, emphasis, emphasis
        // on images, text on images, filter 1, filter 2.
        std::array<const char*, 8> extra;
        const char* separator;
    } rows[] = {
        {"F8BF76", "FFFFFF", "201832", "201832", {"201832", "F8BF76", "FEFEFE", "F8BF76", "FFE9A3", "FEFEFE", "201832", "FFBE6E"},
         "sketchnote-separator-30"},
        {"426072", "FFFFFF", "426072", "426072", {"426072", "FFFFFF", "FDF47C", "D4C600", "FDF47C", "FEFEFE", "426072", "ADE2FF"},
         "sketchnote-separator-30"},
        {"FF008D", "FFFFFF", "261C1E", "261C1E", {"261C1E", "FF008D", "FEFEFE", "FF008D", "ADE8FF", "FEFEFE", "261C1E", "FF008D"},
         "sketchnote-separator-30"},
        {"BFBDBC", "FFFFFF", "191919", "191919", {"BFBDBC", "FEFEFE", "000000", "BFBDBC", "A8E5FF", "FEFEFE", "191919", "BFBDBC"},
         "sketchnote-separator-50"},
        {"00FFB7", "FFFFFF", "200849", "200849", {"200849", "00FFB7", "FEFEFE", "00FFB7", "FEFEFE", "00FFB7", "200849", "969696"},
         "sketchnote-separator-30"},
        {"000000", "FFFFFF", "000000", "000000", {"000000", "FFFFFF", "FF7F00", "FF7F00", "FF7F00", "FFFFFF", "000000", "969696"},
         "sketchnote-separator-30"},
        // Text on images answers the text colour, not the stored "FEFEFE".
        {"FFFFFF", "000000", "FFFFFF", "FFFFFF", {"FFFFFF", "000000", "FF7F00", "FF7F00", "FF7F00", "FFFFFF", "000000", "969696"},
         "sketchnote-separator-30"},
    };
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& row = rows[i];
        // Looks at the object's real class. The cast below would also accept a derived class, so
        // it could not notice two schemes that were swapped.
        EXPECT_EQ(typeid(*schemes[i]), *classes[i]);
        const auto scheme = std::dynamic_pointer_cast<const SketchnoteVariant>(schemes[i]);
        ASSERT_TRUE(scheme);
        EXPECT_EQ(scheme->name, QStringLiteral("Scheme%1").arg(i + 1));
        EXPECT_EQ(scheme->swatchColor, hex(row.swatch));
        EXPECT_EQ(scheme->colors, ColorList({hex(row.background), hex(row.text)}));
        EXPECT_EQ(scheme->fonts, FontFamilyList());
        EXPECT_EQ(scheme->baseCodeColor(), hex(row.code));
        EXPECT_EQ(scheme->backgroundColor(), hex(row.background));
        EXPECT_EQ(scheme->textColor(), hex(row.text));
        // The getters stand in the order of the row's eight extra colours, and the loop compares
        // by position. They are held as optionals because an override can leave the second filter
        // colour without a value.
        const std::optional<QColor> extra[] = {scheme->headerBackgroundColor(), scheme->headerTextColor(),
                                               scheme->headerEmphasisColor(),   scheme->emphasisColor(),
                                               scheme->emphasisColorOnImage(),  scheme->textColorOnImage(),
                                               scheme->filterColor1(),          scheme->filterColor2()};
        for (std::size_t slot = 0; slot < row.extra.size(); ++slot)
            EXPECT_EQ(extra[slot], hex(row.extra[slot])) << "extra colour " << slot;
        EXPECT_EQ(scheme->separatorName(), QString::fromLatin1(row.separator));
    }
}

TEST(SketchnoteTheme, RegisteredUnderItsIdentifier)
{
    const auto registry = builtInThemeRegistry();
    // The descriptor says "scheme7" in lower case while the scheme's own name is "Scheme7"; the
    // lookup still has to arrive at the last scheme, index 6.
    const auto theme = registry->themeWithDescriptor(ThemeDescriptor(QStringLiteral("sketchnote"), QStringLiteral("scheme7")));
    ASSERT_TRUE(std::dynamic_pointer_cast<SketchnoteTheme>(theme));
    EXPECT_TRUE(std::dynamic_pointer_cast<const SketchnoteVariant7>(theme->variant()));
}

TEST(SketchnoteVariant, CopiesKeepTheirClassAndExtraColours)
{
    for (const ThemeVariant::Ptr& scheme : SketchnoteTheme().variants()) {
        SCOPED_TRACE(scheme->name->toStdString());
        const ThemeVariant::Ptr copy = scheme->copy();
        // The copy is made through a base pointer, so a derived class that did not make its own
        // kind of copy would come back as another class and lose its behaviour.
        EXPECT_EQ(typeid(*copy), typeid(*scheme));
        EXPECT_TRUE(*copy == *scheme);
        EXPECT_EQ(copy->hash(), scheme->hash());
    }
    // A copy of an overridden scheme keeps the override's extra colours,
    // the missing second filter colour included.
    const ThemeOverrideColors background{hex("123456"), std::nullopt, std::nullopt};
    // The fourth scheme starts with BFBDBC as its second filter colour. Overriding the background
    // puts 123456 into the header background and the first filter colour and clears the second, so
    // a copy that rebuilt the scheme's defaults would bring BFBDBC back.
    const auto overridden = schemeAt(3)->variantByApplyingThemeOverride(&background);
    const auto copy = std::dynamic_pointer_cast<const SketchnoteVariant4>(overridden->copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->headerBackgroundColor(), hex("123456"));
    EXPECT_EQ(copy->filterColor1(), hex("123456"));
    EXPECT_EQ(copy->filterColor2(), std::nullopt);
    EXPECT_EQ(copy->separatorName(), QStringLiteral("sketchnote-separator-50"));
    EXPECT_TRUE(*copy == *overridden);
}

TEST(SketchnoteVariant, AnOverrideRecoloursTheExtraColours)
{
    const QColor colour = hex("123456");
    // Each row after the first overrides one colour and shows how far it reaches. The background
    // also drives the header background and filter 1 and removes filter 2. The text colour also
    // drives the header text and the text on images. The accent drives the three emphasis colours
    // and leaves the text alone.
    const struct {
        const char* name;
        // In the order background, text, accent. A nullopt leaves the scheme's own values for that
        // colour in place, and the empty first row must change nothing.
        ThemeOverrideColors colors;
        // Background, text, header background, header text, header emphasis,
        // emphasis, emphasis on images, text on images, filter 1, filter 2.
        std::array<std::optional<QColor>, 10> expected;
    } rows[] = {
        {"none", {},
         {hex("FFFFFF"), hex("201832"), hex("201832"), hex("F8BF76"), hex("FEFEFE"), hex("F8BF76"), hex("FFE9A3"), hex("FEFEFE"),
          hex("201832"), hex("FFBE6E")}},
        {"background", {colour, std::nullopt, std::nullopt},
         {colour, hex("201832"), colour, hex("F8BF76"), hex("FEFEFE"), hex("F8BF76"), hex("FFE9A3"), hex("FEFEFE"), colour,
          std::nullopt}},
        {"text", {std::nullopt, colour, std::nullopt},
         {hex("FFFFFF"), colour, hex("201832"), colour, hex("FEFEFE"), hex("F8BF76"), hex("FFE9A3"), colour, hex("201832"),
          hex("FFBE6E")}},
        {"accent", {std::nullopt, std::nullopt, colour},
         {hex("FFFFFF"), hex("201832"), hex("201832"), hex("F8BF76"), colour, colour, colour, hex("FEFEFE"), hex("201832"),
          hex("FFBE6E")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The override yields a new scheme through the base type, so it is cast back to reach the
        // extra colours; a result that had lost the Sketchnote class would stop the test here.
        const auto scheme = std::dynamic_pointer_cast<const SketchnoteVariant>(schemeAt(0)->variantByApplyingThemeOverride(&row.colors));
        ASSERT_TRUE(scheme);
        const std::array<std::optional<QColor>, 10> actual = {
            scheme->backgroundColor(),       scheme->textColor(),     scheme->headerBackgroundColor(), scheme->headerTextColor(),
            scheme->headerEmphasisColor(),   scheme->emphasisColor(), scheme->emphasisColorOnImage(),  scheme->textColorOnImage(),
            scheme->filterColor1(),          scheme->filterColor2()};
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_EQ(actual[i], row.expected[i]) << "value " << i;
    }
    // The last scheme's text on images follows its text colour, overridden too.
    EXPECT_EQ(schemeAt(6)->textColorOnImage(), hex("FFFFFF"));
    const ThemeOverrideColors text{std::nullopt, colour, std::nullopt};
    EXPECT_EQ(std::dynamic_pointer_cast<const SketchnoteVariant>(schemeAt(6)->variantByApplyingThemeOverride(&text))->textColorOnImage(),
              colour);
}

TEST(SketchnoteVariant, EqualityAndHashCoverTheExtraValues)
{
    const auto a = schemeAt(0);
    const auto b = schemeAt(0);
    // Makes sure the next two checks compare values: one shared object would be equal to itself
    // whatever the comparison looks at.
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(*a == *b);
    EXPECT_EQ(a->hash(), b->hash());

    // The scheme from schemeAt is const, so the separator name is changed on a copy. Nothing else
    // differs, which means that both equality and hash have to include the name.
    auto renamed = std::static_pointer_cast<SketchnoteVariant>(a->copy());
    renamed->setSeparatorName(QStringLiteral("sketchnote-separator-50"));
    EXPECT_FALSE(*renamed == *a);
    EXPECT_NE(renamed->hash(), a->hash());

    // This accent is already the first scheme's emphasis colour, so that value stays the same. The
    // header emphasis goes from FEFEFE to F8BF76 and the emphasis on images from FFE9A3 to F8BF76.
    const ThemeOverrideColors accent{std::nullopt, std::nullopt, hex("F8BF76")};
    // The accent lands in the list and in the emphasis colours: unequal.
    EXPECT_FALSE(*a->variantByApplyingThemeOverride(&accent) == *a);
    // Same colours, another class: unequal.
    EXPECT_FALSE(*schemeAt(5) == *schemeAt(6));
}

// Three kinds of slide share the header background but not the text colour. Headers alone turn all
// checked text to the header text colour, a quote alone turns the quote and its author but leaves
// the paragraph style, and a background picture brings in the text colour for images.
TEST(SketchnoteStylesheet, SlidesOfHeadersAQuoteOrPicturesTakeTheHeaderColours)
{
    // Scheme 2: header background 426072, header text FFFFFF, header
    // emphasis FDF47C, emphasis on images FDF47C, text on images FEFEFE.
    const auto headers = sheetFor(threeHeaders, 1);
    EXPECT_EQ(headers->backgroundColor(), hex("426072"));
    EXPECT_EQ(headers->paragraph()->color, hex("FFFFFF"));
    EXPECT_EQ(headers->header1()->color, hex("FFFFFF"));
    EXPECT_EQ(headers->header1()->alignment, 2u);
    EXPECT_EQ(headers->header4()->alignment, 2u);
    // Trait 0 means neither bold nor italic: on a header slide emphasised words stand out by their
    // colour.
    EXPECT_EQ(headers->emphasis()->fontTrait, 0u);
    EXPECT_EQ(headers->emphasis()->color, hex("FDF47C"));
    EXPECT_EQ(headers->strong()->fontTrait, 0u);
    EXPECT_TRUE(headers->centerForegroundViews());

    const auto quote = sheetFor(SlideKind::quoteOnly, 1);
    EXPECT_EQ(quote->backgroundColor(), hex("426072"));
    // The paragraph style keeps the scheme's text colour, which here equals the background. The
    // quote and its author carry their own colour, FFFFFF, and so stay readable.
    EXPECT_EQ(quote->paragraph()->color, hex("426072"));
    const TextStyle& blockQuote = *quote->blockQuote();
    EXPECT_EQ(blockQuote.family, QStringLiteral("Sketchnote Square"));
    EXPECT_DOUBLE_EQ(blockQuote.size, 100);
    EXPECT_DOUBLE_EQ(blockQuote.lineHeightMultiple, 0.9);
    EXPECT_EQ(blockQuote.alignment, 2u);
    EXPECT_DOUBLE_EQ(blockQuote.paragraphSpacing, 0);
    EXPECT_EQ(blockQuote.color, hex("FFFFFF"));
    const TextStyle& author = *quote->quoteAuthor();
    EXPECT_EQ(author.fontTrait, 2u);
    EXPECT_DOUBLE_EQ(author.size, 40);
    EXPECT_DOUBLE_EQ(author.lineHeightMultiple, 0.8);
    EXPECT_EQ(author.alignment, 2u);
    EXPECT_EQ(author.color, hex("FFFFFF"));
    EXPECT_TRUE(quote->centerForegroundViews());
    // Beside a picture the quote has less width, so its size drops from 100 to 60 and the author's
    // from 40 to 30.
    EXPECT_DOUBLE_EQ(sheetFor(SlideKind::quoteOnlyRightImage, 1)->blockQuote()->size, 60);
    EXPECT_DOUBLE_EQ(sheetFor(SlideKind::quoteOnlyRightImage, 1)->quoteAuthor()->size, 30);

    const auto images = sheetFor(backgroundImage, 1);
    EXPECT_EQ(images->backgroundColor(), hex("426072"));
    // FEFEFE and not FFFFFF: in this scheme the text on images differs slightly from the header
    // text, so taking the wrong one of the two would show here.
    EXPECT_EQ(images->paragraph()->color, hex("FEFEFE"));
    EXPECT_EQ(images->header1()->color, hex("FEFEFE"));
    EXPECT_EQ(images->code()->color, hex("FEFEFE"));
    EXPECT_EQ(images->emphasis()->fontTrait, 0u);
    EXPECT_EQ(images->emphasis()->color, hex("FDF47C"));
    const auto filter = std::dynamic_pointer_cast<const SketchnoteFilter>(images->imageFilter());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->color1, hex("426072"));
    EXPECT_EQ(filter->color2, hex("ADE2FF"));
    // Two calls hand out two filter objects, so comparing pointers does not tell whether two
    // filters have the same colours.
    EXPECT_NE(images->imageFilter(), images->imageFilter());
}

TEST(SketchnoteStylesheet, AQuoteAmongOtherTextKeepsThatTextsLook)
{
    const QString quoteAndText = QStringLiteral("# Title\n\n> Small steps\n> -- Someone");
    // The same text with and without a picture behind it: the layout values must agree, and just
    // the colour may differ.
    for (const bool images : {false, true}) {
        SCOPED_TRACE(images);
        const auto sheet = sheetFor(images ? quoteAndText + QStringLiteral("\n\n![](picture.png)") : quoteAndText, 1);
        const TextStyle& quote = *sheet->blockQuote();
        // The values left unset here are the ones a quote on its own slide fills in, such as the
        // square face and size 100. Setting them in this case would make the quote shout over the
        // text around it.
        EXPECT_FALSE(quote.family);
        EXPECT_TRUE(TextStyle::isUnset(quote.size));
        EXPECT_TRUE(TextStyle::isUnset(quote.lineHeightMultiple));
        EXPECT_EQ(quote.alignment, TextStyle::NaturalAlignment);
        EXPECT_DOUBLE_EQ(quote.paragraphSpacing, 18);
        const TextStyle& author = *sheet->quoteAuthor();
        EXPECT_EQ(author.fontTrait, 0u);
        EXPECT_TRUE(TextStyle::isUnset(author.size));
        EXPECT_EQ(author.alignment, TextStyle::NaturalAlignment);
        // The type is spelled out because a plain colour and nullopt have no common type for the
        // conditional. Without a picture the quote has no colour of its own.
        const std::optional<QColor> colour = images ? std::optional<QColor>(hex("FEFEFE")) : std::nullopt;
        EXPECT_EQ(quote.color, colour);
        EXPECT_EQ(author.color, colour);
        // The author keeps the dash.
        const SlideElements quotes = sheet->slide()->foregroundElements();
        // The title and the quote; the background picture is not counted among them, so the quote
        // is at index 1 in both passes.
        ASSERT_EQ(quotes.size(), 2u);
        const SlideElements authors = quotes[1]->childrenOfType(SlideElementTypeQuoteAuthor);
        ASSERT_EQ(authors.size(), 1u);
        EXPECT_EQ(sheet->prefixForElement(*authors.front())->string(), QStringLiteral("— "));
    }
}

TEST(SketchnoteStylesheet, TheAuthorOfAQuoteAloneFollowsAFaintDingbat)
{
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split);
        const auto sheet = sheetFor(split ? SlideKind::quoteOnlyRightImage : SlideKind::quoteOnly, 2);
        const SlideElements authors = sheet->slide()->foregroundElements().front()->childrenOfType(SlideElementTypeQuoteAuthor);
        ASSERT_EQ(authors.size(), 1u);
        const std::optional<AttributedString> prefix = sheet->prefixForElement(*authors.front());
        ASSERT_TRUE(prefix);
        // The "1" is not meant as a digit: the dingbat face draws an ornament for it. The line
        // break puts the author on the line below.
        EXPECT_EQ(prefix->string(), QStringLiteral("1\n"));
        const TextAttributes ornament = prefix->attributesAt(0);
        ASSERT_TRUE(ornament.font);
        EXPECT_EQ(Services::current().fontManager().familyNameOfFont(*ornament.font), QStringLiteral("Sketchnote Dingbats"));
        EXPECT_DOUBLE_EQ(ornament.font->pointSize, 70);
        ASSERT_TRUE(ornament.foregroundColor);
        // The colour and its faintness are checked apart: the third scheme's FF008D first, then an
        // opacity of about 0.2.
        EXPECT_TRUE(colorNear(*ornament.foregroundColor, hex("FF008D")));
        EXPECT_NEAR(ornament.foregroundColor->alphaF(), 0.2, 0.01);
        ASSERT_TRUE(ornament.paragraphStyle);
        EXPECT_EQ(ornament.paragraphStyle->alignment, TextAlignment::Center);
        EXPECT_DOUBLE_EQ(ornament.paragraphStyle->paragraphSpacing, 0);
        // The line break has to carry the same attributes as the ornament, so that one font and
        // one paragraph style hold for the whole first line.
        EXPECT_EQ(prefix->attributesAt(1), ornament);
    }
}

TEST(SketchnoteStylesheet, TheDingbatFaceHasTheBulletAndTheOrnament)
{
    const std::optional<FontDescriptor> dingbats = FontManager::fontWithFamily(QStringLiteral("Sketchnote Dingbats"), 0, 5, 40);
    ASSERT_TRUE(dingbats);
    // Measured with the device used for typesetting. If the face had no glyph for one of these
    // characters, another font could step in and a plain digit would appear on the slide.
    const QFontMetricsF metrics(Services::current().fontManager().qFont(*dingbats), FontManager::typesettingDevice());
    for (const QChar glyph : {QChar(u'4'), QChar(u'1')}) {
        EXPECT_TRUE(metrics.inFont(glyph)) << glyph.toLatin1();
        EXPECT_GT(metrics.horizontalAdvance(glyph), 0) << glyph.toLatin1();
    }
}

TEST(SketchnoteStylesheet, OnlyTheTopFootnoteHasAShortRuleAboveIt)
{
    const auto sheet = sheetFor(QStringLiteral("Some[^1] text[^2]\n\n[^1]: One\n\n[^2]: Two"), 3);
    const SlideElements& footnotes = sheet->slide()->footnotes();
    ASSERT_EQ(footnotes.size(), 2u);
    // The footnotes read top-down: the rule is above the first.
    const std::optional<AttributedString> second = sheet->prefixForElement(*footnotes[1]);
    // The second footnote may well have a prefix, but no attachment may be in it.
    EXPECT_FALSE(second && second->string().contains(TextAttachments::AttachmentCharacter));
    const std::optional<AttributedString> top = sheet->prefixForElement(*footnotes[0]);
    ASSERT_TRUE(top);
    const auto rule = std::dynamic_pointer_cast<const HorizontalRuleAttachment>(top->attributesAt(0).attachment);
    ASSERT_TRUE(rule);
    EXPECT_DOUBLE_EQ(rule->height(), 1);
    EXPECT_DOUBLE_EQ(rule->width(), 130);
    EXPECT_EQ(rule->color(), hex("191919"));
    ASSERT_TRUE(top->attributesAt(0).paragraphStyle);
    EXPECT_DOUBLE_EQ(top->attributesAt(0).paragraphStyle->paragraphSpacing, 9);
    // Skips the rule's attachment character and the one after it; what follows has to start with
    // the footnote's own content, so the rule comes before that and does not replace it.
    EXPECT_TRUE(top->string().mid(2).startsWith(footnotes[0]->content().value_or(QString()))) << top->string().toStdString();
}

TEST(SketchnoteStylesheet, StrongAndEmphasisByTheTextTheyFallIn)
{
    const auto sheet = sheetFor(SlideKind::text, 1);
    const QColor ink = hex("426072");
    // Text in the square face at a given size, without bold or italic, so that the size alone
    // decides the outcome in the checks below.
    const auto square = [&](double size) { return textIn(QStringLiteral("Sketchnote Square"), 5, 0, size, ink); };
    const auto family = [](const StylesheetAttributes& a) { return Services::current().fontManager().familyNameOfFont(*a->font); };

    // In the square face at a header or quote size: the text face, smaller.
    for (const auto& [size, strongSize] : std::vector<std::pair<double, double>>{{100, 88}, {70, 57}, {45, 39}, {25, 21}}) {
        SCOPED_TRACE(size);
        const StylesheetAttributes strong = sheet->strongAttributesForAttributes(square(size));
        EXPECT_EQ(family(strong), QStringLiteral("Sketchnote Text"));
        EXPECT_DOUBLE_EQ(strong->font->pointSize, strongSize);
        EXPECT_TRUE(strong->font->isBold());
    }
    // At another size: the plain strong style.
    const StylesheetAttributes other = sheet->strongAttributesForAttributes(square(40));
    EXPECT_EQ(family(other), QStringLiteral("Sketchnote Square"));
    EXPECT_DOUBLE_EQ(other->font->pointSize, 40);
    EXPECT_EQ(other->foregroundColor, ink);

    // In italic text: the emphasis colour; in bold text emphasis takes it too.
    const StylesheetAttributes italic =
        sheet->strongAttributesForAttributes(textIn(QStringLiteral("Sketchnote Text"), 5, FontTrait::Italic, 40, ink));
    // Bold and italic together are shown by colour: strong inside italic and emphasis inside bold
    // both take D4C600. On a picture the same bold text gets FDF47C instead.
    EXPECT_EQ(italic->foregroundColor, hex("D4C600"));
    const TextAttributes bold = textIn(QStringLiteral("Sketchnote Text"), 9, FontTrait::Bold, 40, ink);
    EXPECT_EQ(sheet->emphasisAttributesForAttributes(bold)->foregroundColor, hex("D4C600"));
    EXPECT_EQ(sheetFor(backgroundImage, 1)->emphasisAttributesForAttributes(bold)->foregroundColor, hex("FDF47C"));
    // Plain text turns italic, keeping its colour.
    const StylesheetAttributes plain =
        sheet->emphasisAttributesForAttributes(textIn(QStringLiteral("Sketchnote Text"), 5, 0, 40, ink));
    EXPECT_TRUE(plain->font->isItalic());
    EXPECT_EQ(plain->foregroundColor, ink);
}

TEST(SketchnoteStylesheet, LineWidthsBySize)
{
    const auto sheet = sheetFor(SlideKind::text);
    const auto font = [](const char* family, double size) { return FontDescriptor{QString::fromLatin1(family), QString(), 5, 0, size}; };
    // Several sizes stand on either side of a limit. Strikethrough is 10 at 100 but 7 at 99, 7 at
    // 50 but 5 at 49, and 5 at 35 but 4 at 34. The two faces have separate underline limits: at 57
    // points the square face gets 4 and the text face 6.
    const struct {
        double size, strikethrough, squareUnderline, textUnderline;
    } rows[] = {
        {100, 10, 8, 8}, {99, 7, 6, 8}, {88, 7, 6, 8}, {70, 7, 6, 6}, {60, 7, 5, 6}, {57, 7, 4, 6}, {50, 7, 4, 5},
        {49, 5, 3, 5},   {43, 5, 3, 4}, {40, 5, 3, 3}, {39, 5, 2, 3}, {35, 5, 2, 2}, {34, 4, 2, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        EXPECT_DOUBLE_EQ(sheet->strikethroughWidthForFont(font("Sketchnote Text", row.size)), row.strikethrough);
        EXPECT_DOUBLE_EQ(sheet->underlineWidthForFont(font("Sketchnote Square", row.size)), row.squareUnderline);
        EXPECT_DOUBLE_EQ(sheet->underlineWidthForFont(font("Sketchnote Text", row.size)), row.textUnderline);
        // Below 40 points the underline sits a point lower than it is thick.
        const double offset = sheet->underlineOffsetForFont(font("Sketchnote Square", row.size));
        // At 40 points the line is 3 thick and 3 down; at 39 it is 2 thick and still 3 down, so
        // the thinner line does not move closer to the letters.
        EXPECT_DOUBLE_EQ(offset, row.squareUnderline + (row.size >= 40 ? 0 : 1));
    }
    // Links and struck-through text take them from the text's font.
    const TextAttributes square = textIn(QStringLiteral("Sketchnote Square"), 5, 0, 70, hex("201832"));
    const StylesheetAttributes link = sheet->linkAttributesForAttributes(square);
    EXPECT_EQ(link->underlineWidth, 6);
    EXPECT_EQ(link->underlineOffset, 6);
    EXPECT_EQ(sheet->strikethroughAttributesForAttributes(square)->strikethroughWidth, 7);
}

TEST(SketchnoteStylesheet, ASlidesColourOverrideReachesItsExtraColours)
{
    // With a picture behind it the slide uses the header background and the colours for text and
    // emphasis on images. The commands have to reach those, not just the scheme's plain text and
    // background.
    const auto theme = preparedTheme<SketchnoteTheme>(QStringLiteral("[.background-color: #112233]\n[.text-color: #445566]\n[.accent-color: #778899]\n\n"
                                                    "# Title\n\nSome *text*\n\n![](picture.png)"));
    const auto sheet = sheetOf(*theme, 0);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->backgroundColor(), hex("112233"));
    EXPECT_EQ(sheet->paragraph()->color, hex("445566"));
    EXPECT_EQ(sheet->emphasis()->color, hex("778899"));
    const auto filter = std::dynamic_pointer_cast<const SketchnoteFilter>(sheet->imageFilter());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->color1, hex("112233"));
    // A background override removes the second filter colour, and the filter receives that absence
    // as an invalid colour.
    EXPECT_FALSE(filter->color2.isValid());
    // The filter copes without its light colour.
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    EXPECT_EQ(filter->apply(picture, FilterGeometry()).size(), QSize(4, 4));
}

// Header separators.

TEST(SketchnoteSeparators, TheDrawingsRotateAcrossTheDeck)
{
    // Header-only slides with 3, 1, 2 and 1 headers.
    const QString deck = QStringLiteral("# A\n\n## B\n\n### C\n\n---\n\n# D\n\n---\n\n# E\n\n## F\n\n---\n\n# G");
    const auto theme = preparedTheme<SketchnoteTheme>(deck);
    ASSERT_EQ(theme->stylesheetsForSlides().size(), 4u);
    // Three headers count two separators, a single header none and two headers one. The running
    // count before each slide is therefore 0, 2, 2 and 3, and the last wraps to index 0 because
    // there are three drawings.
    const std::uint64_t indexes[] = {0, 2, 2, 0};
    const std::vector<int> drawings[] = {{0, 1, -1}, {-1}, {2, -1}, {-1}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto sheet = sheetOf(*theme, i);
        EXPECT_EQ(sheet->separatorIndex(), indexes[i]);
        EXPECT_EQ(separatorDrawingsOf(*sheet), drawings[i]);
    }
    // The counter itself does not wrap: it holds the total for the deck, 2 + 0 + 1 + 0.
    EXPECT_EQ(theme->separatorCounter(), 3u);
    // Preparing the deck again starts the count afresh.
    theme->prepareStylesheetsForSlideDeck(deckOfMarkdown(deck), AspectRatio::Ratio16x9);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(sheetOf(*theme, i)->separatorIndex(), indexes[i]) << i;
    // The count shows that it started afresh. Three separators make one full turn, so the indexes
    // would repeat even if the count had carried on to 6.
    EXPECT_EQ(theme->separatorCounter(), 3u);
}

TEST(SketchnoteSeparators, WhichSlidesCountAndWhichHeadersShowThem)
{
    // A slide of headers alone counts one separator fewer than it has headers; footnotes and
    // pictures do not spoil that, but other text does. A [fit] header keeps the count at 2 for
    // three headers and yet hides them all, so counting and showing are checked separately.
    const struct {
        const char* name;
        QString markdown;
        std::uint64_t counted;
        std::vector<int> drawings;
    } rows[] = {
        {"a [fit] header counts but shows none", QStringLiteral("# [fit] A\n\n## B\n\n### C"), 2, {-1, -1, -1}},
        {"headers and text", QStringLiteral("# A\n\n## B\n\nText"), 0, {-1, -1}},
        {"one header", QStringLiteral("# A"), 0, {-1}},
        {"the last header, before a footnote", QStringLiteral("# A\n\n## B[^1]\n\n[^1]: Note"), 1, {0, -1}},
        {"headers over a background picture", QStringLiteral("# A\n\n![](picture.png)\n\n## B"), 1, {0, -1}},
        {"headers beside a picture", QStringLiteral("# A\n\n## B\n\n![right](picture.png)"), 1, {0, -1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto theme = preparedTheme<SketchnoteTheme>(row.markdown);
        const auto sheet = sheetOf(*theme, 0);
        EXPECT_EQ(sheet->numberOfSeparators(), row.counted);
        // With a single slide in the deck, the theme's total has to equal what that slide counted.
        EXPECT_EQ(theme->separatorCounter(), row.counted);
        EXPECT_EQ(separatorDrawingsOf(*sheet), row.drawings);
    }
}

TEST(SketchnoteSeparators, SpacingByHeaderLevel)
{
    const struct {
        const char* level;
        double spacing, besidePicture;
    } rows[] = {{"#", 0, 24}, {"##", 17, 27}, {"###", 33, 38}, {"####", 39, 42}, {"######", 39, 42}};
    for (const auto& row : rows) {
        for (const bool split : {false, true}) {
            SCOPED_TRACE(std::string(row.level) + (split ? " beside a picture" : ""));
            // The second header is needed because the last header of a slide gets no separator.
            // The spacing belongs to the level of the first one.
            const QString markdown = QString::fromLatin1(row.level) + QStringLiteral(" A\n\n# B") +
                                     (split ? QStringLiteral("\n\n![left](picture.png)") : QString());
            const auto sheet = sheetFor(markdown);
            const std::optional<Separator> separator = separatorIn(sheet->suffixForElement(*sheet->slide()->headerElements().front()));
            ASSERT_TRUE(separator);
            const TextAttributes& attributes = separator->attributes;
            ASSERT_TRUE(attributes.paragraphStyle && attributes.font);
            EXPECT_DOUBLE_EQ(attributes.paragraphStyle->paragraphSpacingBefore, split ? row.besidePicture : row.spacing);
            EXPECT_DOUBLE_EQ(attributes.paragraphStyle->paragraphSpacing, 0);
            EXPECT_EQ(attributes.paragraphStyle->alignment, TextAlignment::Center);
            // The tiny font and the line height of at most 1 keep the separator's line from adding
            // height of its own, so that the spacing before it sets the gap.
            EXPECT_DOUBLE_EQ(attributes.paragraphStyle->maximumLineHeight, 1);
            EXPECT_DOUBLE_EQ(attributes.font->pointSize, 0.01);
        }
    }
}

TEST(SketchnoteSeparators, AllSixDrawingsLoad)
{
    const auto sheet = sheetFor(threeHeaders);
    for (const char* name : {"sketchnote-separator-30", "sketchnote-separator-50"}) {
        // Works on a copy because the scheme is const, and makes the sheet directly from it so
        // that the separator name chosen here is the one in use. The slide is borrowed from a
        // sheet built the usual way.
        auto scheme = std::static_pointer_cast<SketchnoteVariant>(schemeAt(0)->copy());
        scheme->setSeparatorName(QString::fromLatin1(name));
        const auto named = AbstractStylesheet::make<SketchnoteStylesheet>(scheme, sheet->slide(), AspectRatio::Ratio16x9);
        // The end of the name gives the expected height: 300 by 50 for the "50" set and 300 by 30
        // for the other.
        const QSizeF size(300, QString::fromLatin1(name).endsWith(QStringLiteral("50")) ? 50 : 30);
        std::vector<QImage> drawings;
        for (std::uint64_t index = 0; index < 3; ++index) {
            SCOPED_TRACE(std::string(name) + "-" + std::to_string(index));
            const std::optional<Separator> separator = separatorIn(named->headerSeparatorWithSpacing(0, index));
            ASSERT_TRUE(separator);
            const QImage& drawing = separator->drawing->image();
            ASSERT_FALSE(drawing.isNull());
            EXPECT_EQ(separator->drawing->cellSize(), size);
            // Ink on a clear ground.
            EXPECT_EQ(drawing.pixelColor(0, 0).alpha(), 0);
            // Samples every second pixel in both directions and counts those more than half
            // opaque. A picture that loads but is blank would otherwise pass.
            int inked = 0;
            for (int y = 0; y < drawing.height(); y += 2)
                for (int x = 0; x < drawing.width(); x += 2)
                    inked += drawing.pixelColor(x, y).alpha() > 128;
            EXPECT_GT(inked, 100);
            drawings.push_back(drawing);
        }
        // Drawings are recognised by their picture elsewhere in these tests, and the first match
        // wins, so two alike would be reported under the lower index.
        EXPECT_NE(drawings[0], drawings[1]);
        EXPECT_NE(drawings[1], drawings[2]);
    }
    // The fourth scheme draws the "50" set.
    const auto scheme4 = sheetFor(threeHeaders, 3);
    EXPECT_EQ(separatorIn(scheme4->suffixForElement(*scheme4->slide()->headerElements().front()))->drawing->cellSize(), QSizeF(300, 50));
}

TEST(SketchnoteSeparators, AMissingDrawingLeavesAnEmptyPicture)
{
    auto scheme = std::static_pointer_cast<SketchnoteVariant>(schemeAt(0)->copy());
    scheme->setSeparatorName(QStringLiteral("no-such-separator"));
    const auto sheet = AbstractStylesheet::make<SketchnoteStylesheet>(scheme, sheetFor(threeHeaders)->slide(), AspectRatio::Ratio16x9);
    const std::optional<Separator> separator = separatorIn(sheet->suffixForElement(*sheet->slide()->headerElements().front()));
    // The separator text and its attachment are still there when no drawing is found. The picture
    // is null and takes up no room, so a wrong name costs the ornament but not the header.
    ASSERT_TRUE(separator);
    EXPECT_TRUE(separator->drawing->image().isNull());
    EXPECT_EQ(separator->drawing->cellSize(), QSizeF(0, 0));
}

TEST(SketchnoteSeparators, TheSeparatorIndexTakesPartInEqualityAndHash)
{
    // Both sheets are built on the same slide object and, apart from the table style, from equal
    // parts, so the index set further down is the one difference left.
    const auto slide = sheetFor(threeHeaders)->slide();
    const auto a = AbstractStylesheet::make<SketchnoteStylesheet>(schemeAt(0), slide, AspectRatio::Ratio16x9);
    const auto b = AbstractStylesheet::make<SketchnoteStylesheet>(schemeAt(0), slide, AspectRatio::Ratio16x9);
    // Table styles count only when they are the same object.
    b->setTableStyleDescriptor(a->tableStyleDescriptor());
    EXPECT_TRUE(*a == *b);
    EXPECT_EQ(a->hash(), b->hash());
    // Compared in both directions afterwards, since equality has to give the same answer whichever
    // sheet is on the left.
    b->setSeparatorIndex(1);
    EXPECT_FALSE(*a == *b);
    EXPECT_FALSE(*b == *a);
    EXPECT_NE(a->hash(), b->hash());
}

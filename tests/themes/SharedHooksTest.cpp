/*
 * Tests the hooks that built-in themes share: font measures, strikethrough, links, inline code,
 * list indents, header colours, footnote rules, quote marks, centring, background veils and the
 * colour comparison. FormsStylesheet takes Work's styles and hands out whatever SharedHookForms a
 * test gives it, so one hook can be switched on while the others keep their defaults. Tests fill
 * in the forms, build a stylesheet for a short markdown slide and call the public method that
 * consults the hook. Many also build a second stylesheet with default forms or other content, to
 * show that the effect comes from the form or the slide.
 */
#include "BuiltinThemeTestSupport.h"

#include "foundation/Services.h"
#include "themes/OverlayFilter.h"
#include "themes/TextAttachments.h"
#include "themes/builtin/SharedHooks.h"
#include "themes/builtin/WorkStyles.h"
#include "themes/builtin/WorkTheme.h"

#include "SlidemillLib/Color.h"

#include <gtest/gtest.h>

namespace sm::test {
namespace {

// A Work-styled stylesheet with any choice of shared hooks.
class FormsStylesheet : public BuiltinStylesheet<WorkVariant> {
public:
    // The base is constructed before m_forms, so the forms are not available to the base
    // constructor.
    FormsStylesheet(VariantPtr variant, SlidePtr slide, AspectRatio aspectRatio, SharedHookForms forms)
        : BuiltinStylesheet(std::move(variant), std::move(slide), aspectRatio)
        , m_forms(std::move(forms))
    {
    }

protected:
    // A virtual call made from a base constructor would not reach this override, so it has to run
    // once the object is complete. Stylesheets are therefore created through
    // AbstractStylesheet::make.
    void setup() override { WorkStyles::setup(*this, WorkStyles::inputsFromScheme(scheme()), WorkStyleValues{}); }
    // Returns a reference to the member, valid only as long as the stylesheet lives.
    const SharedHookForms& hookForms() const override { return m_forms; }

private:
    SharedHookForms m_forms;
};

// Scheme colours: background dark blue, text red, strong green.
ThemeVariant::Ptr testScheme(const QColor& background = QColor(0, 0, 80), const QColor& text = QColor(Qt::red))
{
    // The background goes in twice, as the variant's own background and as the first scheme
    // colour. Both must agree, since the veil tests expect this colour from either source.
    return ThemeVariant::variantWithName<WorkVariant>(QStringLiteral("Scheme1"), background, {background, text, QColor(Qt::green)},
                                                      {Qt::white, Qt::white, Qt::white, Qt::white, Qt::white, Qt::white},
                                                      {QStringLiteral("Work Sans Black"), QStringLiteral("Work Sans"),
                                                       QStringLiteral("Inconsolata")});
}

std::shared_ptr<FormsStylesheet> stylesheetWith(SharedHookForms forms, const QString& markdown = QStringLiteral("# Title\n\nText"),
                                                ThemeVariant::Ptr scheme = testScheme())
{
    // Each call builds a new stylesheet, so two calls with different forms can be compared without
    // affecting one another.
    return AbstractStylesheet::make<FormsStylesheet>(scheme, firstSlideOf(markdown), AspectRatio::Ratio16x9, std::move(forms));
}

FontDescriptor workSans(double size, bool bold)
{
    // Trait and weight change together: bold is weight 9 with the bold trait, regular is weight 5
    // without it.
    return bundledFont(QStringLiteral("Work Sans"), bold ? FontTrait::Bold : 0, bold ? 9 : 5, size);
}

struct MeasureRow {
    double size;
    bool bold;
    double expected;
};

// A measure receives the stylesheet as well as the font because some depend on more than the font:
// on the slide's content or on another measure in the forms.
void expectMeasures(const FontMeasure& measure, const BuiltinStylesheetBase& stylesheet, std::initializer_list<MeasureRow> rows)
{
    for (const MeasureRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.size << (row.bold ? " pt bold" : " pt regular"));
        EXPECT_DOUBLE_EQ(measure(stylesheet, workSans(row.size, row.bold)), row.expected);
    }
}

TEST(FontMeasures, LineWidthGrowsWithBoldSizesOnly)
{
    const auto stylesheet = stylesheetWith({});
    // The bold results agree with a ninth of the size rounded down: 64 / 9 = 7.1 gives 7, 27 / 9
    // gives 3 and 26.9 / 9 = 2.99 gives 2. Regular text stays at 2 even at 80 points.
    expectMeasures(FontMeasures::lineWidthByBoldSize(), *stylesheet,
                   {{80, false, 2}, {80, true, 8}, {72, true, 8}, {64, true, 7}, {40, true, 4}, {30, true, 3}, {27, true, 3}, {26.9, true, 2}});
}

TEST(FontMeasures, UnderlineOffsetFollowsTheUnderlineWidthForLargeBoldText)
{
    SharedHookForms forms;
    // The offset is derived from the width measure set in the forms, so this must be in place
    // before the stylesheet is built.
    forms.underlineWidth = FontMeasures::lineWidthByBoldSize();
    const auto stylesheet = stylesheetWith(forms);
    // Regular text has a fixed offset of 4. Bold text follows the width, 8 at 72 points and 3 at
    // 27, but at 26 points the offset stays at 3 although the width measure already drops to 2
    // just below 27.
    expectMeasures(FontMeasures::underlineOffsetByBoldSize(), *stylesheet,
                   {{80, false, 4}, {20, false, 4}, {72, true, 8}, {27, true, 3}, {26, true, 3}, {40, true, 4}});
}

TEST(FontMeasures, SizeStepsWhateverTheWeight)
{
    const auto stylesheet = stylesheetWith({});
    // The heavy display themes' underline.
    const FontMeasure underline = FontMeasures::bySize({{{250, 10}, {150, 8}, {125, 7}, {90, 6}, {75, 5}, {60, 4}, {40, 3}}, 2});
    // Steps run from the largest down and the first one reached wins: 100 misses 250, 150 and 125,
    // then meets 90 and gives 6. A size below the last step, such as 39, gets the fallback of 2.
    expectMeasures(underline, *stylesheet, {{250, true, 10}, {249.9, false, 8}, {100, false, 6}, {45, true, 3}, {39, false, 2}});
    // Sizes strictly above each step.
    const FontMeasure above = FontMeasures::bySize({{{38, 4}, {24, 3}}, 2, true});
    // The final true excludes the step itself: 38 is not above 38, so it falls to the next step
    // and gives 3, and 24 falls through to the fallback of 2.
    expectMeasures(above, *stylesheet, {{38, false, 3}, {38.5, false, 4}, {24, false, 2}, {24.5, true, 3}});
    // One step at 50: the first width applies below it, the second from 50 on.
    const FontMeasure twoSteps = FontMeasures::bySize(FontMeasures::oneStep(50, 2, 4));
    expectMeasures(twoSteps, *stylesheet, {{49.9, true, 2}, {50, false, 4}});
}

TEST(FontMeasures, TenthOfTheSizeOnlyOnHeaderOnlySlides)
{
    const FontMeasure measure = FontMeasures::tenthOfSizeOnHeaderOnlySlides({{{75, 6}}, 4});
    // A tenth of the size, rounded to the nearest whole number with halves going up: 9.6 gives 10,
    // 9.4 gives 9 and 9.5 gives 10.
    expectMeasures(measure, *stylesheetWith({}, QStringLiteral("# A\n\n## B")), {{96, true, 10}, {94, true, 9}, {95, false, 10}});
    // With text beside the header the steps passed in apply instead: 96 is at least 75 and gives
    // 6, while 74 gets the fallback of 4.
    expectMeasures(measure, *stylesheetWith({}), {{96, true, 6}, {74, true, 4}});
}

TEST(SharedHooks, StrikethroughCarriesTheWidthForTheFont)
{
    SharedHookForms forms;
    forms.strikethroughWithWidth = true;
    forms.strikethroughWidth = FontMeasures::lineWidthByBoldSize();
    // At 72 points bold the measure gives 8; a regular font would give 2 and could not be told
    // from a fixed thin line.
    const StylesheetAttributes result = stylesheetWith(forms)->strikethroughAttributesForAttributes(attributesWithFont(workSans(72, true)));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->strikethroughStyle, UnderlineStyle::Single);
    EXPECT_EQ(result->strikethroughWidth, 8.0);

    const StylesheetAttributes plain = stylesheetWith({})->strikethroughAttributesForAttributes(attributesWithFont(workSans(72, true)));
    // Without the form the width is left unset rather than set to some default number.
    EXPECT_FALSE(plain->strikethroughWidth);
}

TEST(SharedHooks, LinkUnderlineIsMeasuredOnTheFontBeforeTheLinkStyle)
{
    // A link style that makes text large and bold must not change the underline.
    class LargeLinks : public FormsStylesheet {
    public:
        using FormsStylesheet::FormsStylesheet;

    protected:
        void setup() override
        {
            // The base setup goes first so that the replacement link style has the last word.
            FormsStylesheet::setup();
            setLink(std::make_shared<const TextStyle>(TextStyle::textStyleWithAttributes(
                {{TextStyleKey::size, 80.0}, {TextStyleKey::fontTrait, 2}, {TextStyleKey::underlineStyle, 1}})));
        }
    };
    SharedHookForms forms = WorkStyles::hookForms();
    // Built directly because stylesheetWith creates a plain FormsStylesheet, which lacks the
    // changed link style.
    const auto stylesheet = AbstractStylesheet::make<LargeLinks>(testScheme(), firstSlideOf(QStringLiteral("Text")), AspectRatio::Ratio16x9, forms);
    const StylesheetAttributes result = stylesheet->linkAttributesForAttributes(attributesWithFont(workSans(30, false)));
    ASSERT_TRUE(result && result->font);
    // The link style did take effect on the font, so the underline values below cannot be right
    // merely because the style was ignored.
    EXPECT_DOUBLE_EQ(result->font->pointSize, 80);
    // 2 and 4 are what the bold-size measures give regular text. Measured after the link style, at
    // 80 points bold, that width would be 8.
    EXPECT_EQ(result->underlineWidth, 2.0);
    EXPECT_EQ(result->underlineOffset, 4.0);
    EXPECT_EQ(result->underlineStyle, 1);
}

TEST(SharedHooks, InlineCodeAtThreeQuartersOfItsSize)
{
    SharedHookForms forms;
    forms.smallerInlineCode = true;
    // 40 * 0.75 = 30. The hook also has to switch to the scheme's code font, so family and size
    // are both checked.
    const StylesheetAttributes result = stylesheetWith(forms)->inlineCodeBlockAttributesForAttributes(attributesWithFont(workSans(40, false)));
    ASSERT_TRUE(result && result->font);
    EXPECT_DOUBLE_EQ(result->font->pointSize, 30);
    EXPECT_EQ(Services::current().fontManager().familyNameOfFont(*result->font), QStringLiteral("Inconsolata"));
}

TEST(SharedHooks, ExtendedOrderedIndentByItemPositionOrByCount)
{
    SharedHookForms byPosition;
    byPosition.extendedIndentFromTenthItem = true;
    const auto positional = stylesheetWith(byPosition);
    const auto counted = stylesheetWith({});
    for (std::uint64_t index = 0; index < 12; ++index) {
        SCOPED_TRACE(index);
        // By position, indexes 0 to 8 get 55 and 9 to 11 get 78. By count, a list of twelve is
        // indented by 78 from its first item on, which keeps its items aligned with each other.
        EXPECT_DOUBLE_EQ(positional->orderedListIndentForItemAtIndex(index, 12), index < 9 ? 55 : 78);
        EXPECT_DOUBLE_EQ(counted->orderedListIndentForItemAtIndex(index, 12), 78);
        // The same items in a list of nine fall back to 55, so under the default form only the
        // count matters. Higher indexes do not exist in such a list.
        if (index < 9) {
            EXPECT_DOUBLE_EQ(counted->orderedListIndentForItemAtIndex(index, 9), 55);
        }
    }
}

TEST(SharedHooks, EverySecondHeaderOfAHeaderOnlySlideInTheTextColour)
{
    SharedHookForms forms;
    forms.alternateHeaderColors = true;
    // Header colours come from the style (the scheme's text colour), so give
    // the enclosing text another colour and compare against the style's.
    const auto headersOnly = stylesheetWith(forms, QStringLiteral("# One\n\n# Two\n\n# Three"));
    const SlideElements& headers = headersOnly->slide()->headerElements();
    // The elements are reached by index further down, so a different number of headers must end
    // the test here.
    ASSERT_EQ(headers.size(), 3u);
    const QColor styleColor = *headersOnly->header1()->color;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        SCOPED_TRACE(i);
        // The element itself is passed because the hook needs its place among the slide's headers;
        // the level alone could not tell the second from the third.
        const StylesheetAttributes result = headersOnly->headerAttributesForAttributes(std::nullopt, headers[i].get(), 1);
        EXPECT_EQ(result->foregroundColor, styleColor);
    }

    // Distinguish the two colours: a header style in another colour.
    class BlueHeaders : public FormsStylesheet {
    public:
        using FormsStylesheet::FormsStylesheet;

    protected:
        void setup() override
        {
            FormsStylesheet::setup();
            // Derived from the header style that the base setup has just stored, so this line
            // cannot move before that call. Only the colour differs.
            setHeader1(std::make_shared<const TextStyle>(header1()->textStyleWithUpdatedAttributes({{TextStyleKey::color, QColor(Qt::blue)}})));
        }
    };
    const auto blue = AbstractStylesheet::make<BlueHeaders>(testScheme(), firstSlideOf(QStringLiteral("# One\n\n# Two\n\n# Three")),
                                                            AspectRatio::Ratio16x9, forms);
    const SlideElements& blueHeaders = blue->slide()->headerElements();
    // Counting from zero, odd headers take the scheme's text colour, red, and even ones keep the
    // style's blue.
    const QColor expected[] = {Qt::blue, Qt::red, Qt::blue};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blue->headerAttributesForAttributes(std::nullopt, blueHeaders[i].get(), 1)->foregroundColor, expected[i]);
    }
    const auto mixed = AbstractStylesheet::make<BlueHeaders>(testScheme(), firstSlideOf(QStringLiteral("# One\n\nText\n\n# Two")),
                                                             AspectRatio::Ratio16x9, forms);
    // The second header would be red on a slide of headers alone; the paragraph between them
    // switches the alternation off.
    EXPECT_EQ(mixed->headerAttributesForAttributes(std::nullopt, mixed->slide()->headerElements()[1].get(), 1)->foregroundColor,
              QColor(Qt::blue));
}

TEST(SharedHooks, RuleAboveTheTopFootnoteOnly)
{
    SharedHookForms forms;
    forms.ruleAboveFootnotesSpacing = 7.0;
    const auto stylesheet = stylesheetWith(forms, QStringLiteral("Text[^1] and[^2]\n\n[^1]: One\n\n[^2]: Two"));
    const SlideElements& footnotes = stylesheet->slide()->footnotes();
    ASSERT_EQ(footnotes.size(), 2u);

    // The footnotes read top-down: the rule is above the first.
    const std::optional<AttributedString> second = stylesheet->prefixForElement(*footnotes[1]);
    const std::optional<AttributedString> top = stylesheet->prefixForElement(*footnotes[0]);
    ASSERT_TRUE(second && top);
    EXPECT_NE(second->string().front(), TextAttachments::AttachmentCharacter);
    // The two characters compared next are the attachment placeholder, which stands for the rule,
    // and the line break that puts the footnote on a line of its own.
    ASSERT_GE(top->length(), 2);
    EXPECT_EQ(top->string().left(2), QStringLiteral("\uFFFC\n"));
    // The footnote's own prefix follows the rule.
    const std::optional<AttributedString> own = stylesheetWith({}, QStringLiteral("Text[^1] and[^2]\n\n[^1]: One\n\n[^2]: Two"))
                                                    ->prefixForElement(*footnotes[0]);
    ASSERT_TRUE(own);
    // Dropping those two characters must leave the same prefix that a stylesheet without the form
    // produces.
    EXPECT_EQ(top->string().mid(2), own->string());
    const auto rule = std::dynamic_pointer_cast<const HorizontalRuleAttachment>(top->attributesAt(0).attachment);
    ASSERT_TRUE(rule);
    EXPECT_DOUBLE_EQ(rule->height(), 1.0);
    // Red is the text colour of testScheme, so the rule is drawn in the colour of the text.
    EXPECT_EQ(rule->color(), QColor(Qt::red));
    // The spacing from the forms sits on the paragraph holding the rule, read here at its line
    // break, and so separates the rule from the footnote below.
    EXPECT_DOUBLE_EQ(top->attributesAt(1).paragraphStyle->paragraphSpacing, 7.0);

    // Without footnotes, or for other elements, nothing is drawn.
    const auto plain = stylesheetWith(forms, QStringLiteral("# Title\n\nText"));
    for (const SlideElementPtr& element : plain->slide()->children())
        EXPECT_EQ(plain->prefixForElement(*element).value_or(AttributedString()).string().count(TextAttachments::AttachmentCharacter), 0);
}

TEST(SharedHooks, ClosingMarkAfterTheLastParagraphOfAQuote)
{
    SharedHookForms forms;
    forms.quoteClosingMark = QStringLiteral("❞");
    const auto stylesheet = stylesheetWith(forms, QStringLiteral("> First\n>\n> Second\n-- Author\n\nOutside"));
    const SlideElements& children = stylesheet->slide()->children();
    ASSERT_EQ(children.size(), 2u);
    // The quote's children are its two paragraphs followed by the author, although the author's
    // line has no quote sign of its own in the markdown.
    const SlideElements& parts = *children[0]->children();
    for (const SlideElementPtr& part : parts) {
        const std::optional<AttributedString> suffix = stylesheet->suffixForElement(*part);
        // Second from the end, since the author comes last: with three parts this is index 1, the
        // second paragraph. The check after the loop confirms that the author really is last.
        const bool isLastParagraph = part == parts[parts.size() - 2];
        SCOPED_TRACE(part->description().toStdString());
        EXPECT_EQ(suffix.has_value(), isLastParagraph);
        if (suffix) {
            EXPECT_EQ(suffix->string(), QStringLiteral("❞"));
        }
    }
    EXPECT_EQ(parts.back()->type(), SlideElementTypeQuoteAuthor);
    // A paragraph outside the quote gets no mark, even though it is the last one on the slide.
    EXPECT_FALSE(stylesheet->suffixForElement(*children[1]));
}

TEST(SharedHooks, CentringForms)
{
    // One expected result for each centring form, so a row shows how the three differ on the same
    // slide.
    struct Row {
        const char* markdown;
        bool quoteOnly;
        bool quoteOrHeaders;
        bool unlessHeaderLeads;
    };
    const Row rows[] = {
        {"> Words", true, true, true},
        {"# One\n\n## Two", false, true, true},
        {"# One\n\nText", false, false, false},
        {"Text\n\n# One", false, false, true},
        {"![](a.png)", true, true, true}, // all media: the base centres
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.markdown);
        // Builds a separate stylesheet for each form, because the forms are fixed when the
        // stylesheet is created.
        const auto centred = [&](ForegroundCentering centering) {
            SharedHookForms forms;
            forms.centering = centering;
            return stylesheetWith(forms, QString::fromUtf8(row.markdown))->centerForegroundViews();
        };
        EXPECT_EQ(centred(ForegroundCentering::QuoteOnly), row.quoteOnly);
        EXPECT_EQ(centred(ForegroundCentering::QuoteOrHeadersOnly), row.quoteOrHeaders);
        EXPECT_EQ(centred(ForegroundCentering::UnlessHeaderLeads), row.unlessHeaderLeads);
    }
}

TEST(SharedHooks, BackgroundVeils)
{
    struct Row {
        const char* name;
        BackgroundVeil veil;
        QColor background;
        QColor text;
        QColor expectedColor;
        double minimum;
        double maximum;
    };
    const QColor navy(0, 0, 80);
    const QColor grey = colorWithHexColorString(QStringLiteral("808080"));
    const QColor red = colorWithHexColorString(QStringLiteral("B00000"));
    // Grey and B00000 count as alike because their hues are equal and their brightness differs by
    // only 0.50 - 0.23 = 0.27, below the limit of 0.374. Navy and white are far apart in
    // brightness. The reversible form also uses the lighter opacities, whichever colour it picks.
    const Row rows[] = {
        {"scheme background", BackgroundVeil::SchemeBackground, navy, Qt::white, navy, 0.5, 0.85},
        {"unlike colours keep the background", BackgroundVeil::ReversibleSchemeColor, navy, Qt::white, navy, 0.4, 0.75},
        // A grey and a dark red: hue 0 both, brightness 0.5 and 0.23.
        {"alike colours take the text colour", BackgroundVeil::ReversibleSchemeColor, grey, red, red, 0.4, 0.75},
        {"stylesheet background", BackgroundVeil::StylesheetBackground, navy, Qt::white, navy, 0.5, 0.85},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SharedHookForms forms;
        forms.backgroundVeil = row.veil;
        // The cast gives null both when there is no filter and when it is of another kind, so the
        // assertion below covers the two cases.
        const auto filter = std::dynamic_pointer_cast<const OverlayFilter>(
            stylesheetWith(forms, QStringLiteral("Text"), testScheme(row.background, row.text))->imageFilter());
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->overlayColor, row.expectedColor);
        EXPECT_DOUBLE_EQ(filter->minimumOpacity, row.minimum);
        EXPECT_DOUBLE_EQ(filter->maximumOpacity, row.maximum);
    }
    // A veil appears only when the forms ask for one.
    EXPECT_FALSE(stylesheetWith({})->imageFilter());
}

TEST(ColorLikeness, GreysHaveHueZero)
{
    // QColor reports a hue of -1 for colours without one; here it must be 0, which places greys,
    // black and white next to red when hues are compared.
    EXPECT_DOUBLE_EQ(ColorLikeness::hueOfColor(QColor(128, 128, 128)), 0.0);
    EXPECT_DOUBLE_EQ(ColorLikeness::hueOfColor(Qt::white), 0.0);
    // A tolerance is needed because QColor stores its components rounded.
    EXPECT_NEAR(ColorLikeness::hueOfColor(Qt::green), 1.0 / 3.0, 1e-4);
    // Black and a dark red are alike; black and a dark green are not.
    EXPECT_TRUE(ColorLikeness::colorsAreAlike(Qt::black, QColor(100, 0, 0)));
    // Both dark colours are equally far from black in brightness, so the hue alone separates them:
    // 0 for red as for black, but a third for green.
    EXPECT_FALSE(ColorLikeness::colorsAreAlike(Qt::black, QColor(0, 100, 0)));
    // Brightness apart by 0.374 or more.
    EXPECT_FALSE(ColorLikeness::colorsAreAlike(Qt::black, Qt::white));
}

} // namespace
} // namespace sm::test

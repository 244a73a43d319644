/*
 * Exercises the base stylesheet class through small subclasses: which text attributes it returns
 * for a kind of text, which prefixes it puts before elements, and how it compares with another
 * stylesheet. A test usually makes a fresh sheet, sets the styles it needs, passes in optional
 * attributes of the enclosing text and checks the optional result. An empty optional going in
 * means there is no enclosing text; one coming out means there is nothing to apply. Expected
 * numbers often derive from the 40 point font and the red colour of the shared enclosing
 * attributes, so changing that helper shifts results in many tests.
 */
#include "StubTheme.h"

#include "themes/AbstractStylesheet.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// A stylesheet whose subclass sets nothing.
class BareStylesheet : public AbstractStylesheet {
public:
    using AbstractStylesheet::AbstractStylesheet;
};
// Another class with the same (empty) fields.
class OtherBareStylesheet : public AbstractStylesheet {
public:
    using AbstractStylesheet::AbstractStylesheet;
};

// Overrides that the base must reach through its own calls.
class HookedStylesheet : public AbstractStylesheet {
public:
    using AbstractStylesheet::AbstractStylesheet;
    // The argument may be empty, so value_or supplies blank attributes to colour. The green then
    // appears even where no enclosing text exists, which the footnote prefix test relies on.
    StylesheetAttributes superscriptAttributesForAttributes(const StylesheetAttributes& attributes) const override
    {
        TextAttributes result = attributes.value_or(TextAttributes());
        result.foregroundColor = QColor(Qt::green);
        return result;
    }
    // Ignores both arguments and returns a fixed 33, so an indent that is a multiple of 33 shows
    // that the base asked this override.
    double orderedListIndentForItemAtIndex(std::uint64_t, std::uint64_t) const override { return 33.0; }
};

// Builds a sheet without a theme variant and, by default, without a slide. Tests whose result
// depends on the slide, such as centring or equality, pass one in.
std::shared_ptr<BareStylesheet> bareStylesheet(SlidePtr slide = nullptr)
{
    return AbstractStylesheet::make<BareStylesheet>(nullptr, std::move(slide), AspectRatio::Ratio16x9);
}

// Sample text attributes for the surrounding text. The paragraph style is set on purpose: the tab
// stop test writes through it without a check, and the tests that expect a paragraph style in the
// result start from it.
TextAttributes enclosing()
{
    TextAttributes attributes;
    attributes.font = FontDescriptor{QStringLiteral("Lato"), QString(), 5, 0, 40.0};
    attributes.foregroundColor = QColor(Qt::red);
    // A default paragraph has a spacing of 0, and the paragraph test later expects that value to
    // survive.
    attributes.paragraphStyle = ParagraphStyle();
    return attributes;
}

} // namespace

TEST(AbstractStylesheet, UnsetStylesHandTheAttributesBack)
{
    const auto sheet = bareStylesheet();
    const StylesheetAttributes given = enclosing();
    using Operation = StylesheetAttributes (AbstractStylesheet::*)(const StylesheetAttributes&) const;
    // Operations that share one signature are run from a table of member pointers. Those that need
    // further arguments, such as a header level or a cell alignment, don't fit the pointer type
    // and are called after the loop.
    const struct {
        const char* name;
        Operation operation;
    } rows[] = {
        {"emphasis", &AbstractStylesheet::emphasisAttributesForAttributes},
        {"strong", &AbstractStylesheet::strongAttributesForAttributes},
        {"code", &AbstractStylesheet::codeBlockAttributesForAttributes},
        {"quote", &AbstractStylesheet::blockQuoteAttributesForAttributes},
        {"quote author", &AbstractStylesheet::quoteAuthorAttributesForAttributes},
        {"inline code", &AbstractStylesheet::inlineCodeBlockAttributesForAttributes},
        {"link", &AbstractStylesheet::linkAttributesForAttributes},
        {"math", &AbstractStylesheet::mathAttributesForAttributes},
        {"footer", &AbstractStylesheet::footerAttributesForAttributes},
        {"slide number", &AbstractStylesheet::slideNumberAttributesForAttributes},
        {"paragraph", &AbstractStylesheet::paragraphAttributesForAttributes},
        {"footnote", &AbstractStylesheet::footnoteAttributesForAttributes},
        {"ordered number", &AbstractStylesheet::orderedListNumberAttributesForAttributes},
        {"bullet", &AbstractStylesheet::unorderedListNumberAttributesForAttributes},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The inner parentheses are required, because a call binds tighter than the .* operator. A
        // pointer to a virtual member still dispatches on the dynamic type of the sheet.
        EXPECT_EQ(((*sheet).*row.operation)(given), given);
    }
    EXPECT_EQ(sheet->headerAttributesForAttributes(given, nullptr, 3), given);
    EXPECT_EQ(sheet->listAttributesForAttributes(given, 1, true), given);
    // Alignment 2 would centre the cell if a table style were set, so an unchanged result shows
    // that the alignment step is skipped together with the style.
    EXPECT_EQ(sheet->tableHeaderAttributesForAttributes(given, 2), given) << "no table style: no cell alignment";
    EXPECT_EQ(sheet->tableCellAttributesForAttributes(given, 1), given);
}

// Superscript, subscript, footnote reference and strikethrough work on a sheet on which no setter
// was called, unlike the styles in the test above.
TEST(AbstractStylesheet, PresetsActWithoutAnySetup)
{
    const auto sheet = bareStylesheet();
    const StylesheetAttributes given = enclosing();

    const auto raised = sheet->superscriptAttributesForAttributes(given);
    // Stops the test before the dereferences below, since both the result and its offset are
    // optional.
    ASSERT_TRUE(raised && raised->baselineOffset);
    // The offset is a share of the enclosing font size: 0.4 times 40 points gives 16.
    EXPECT_DOUBLE_EQ(*raised->baselineOffset, 16.0);
    const auto lowered = sheet->subscriptAttributesForAttributes(given);
    ASSERT_TRUE(lowered && lowered->baselineOffset);
    // Subscript moves the other way and by less: a tenth of 40 points, downwards.
    EXPECT_DOUBLE_EQ(*lowered->baselineOffset, -4.0);

    EXPECT_EQ(sheet->footnoteReference(), sheet->superscript()) << "one style object";
    EXPECT_EQ(sheet->footnoteReferenceAttributesForAttributes(given), raised);

    const auto struck = sheet->strikethroughAttributesForAttributes(given);
    ASSERT_TRUE(struck);
    EXPECT_EQ(struck->strikethroughStyle, UnderlineStyle::Single);
    // The preset doesn't invent attributes: with no enclosing text the result stays empty.
    EXPECT_FALSE(sheet->strikethroughAttributesForAttributes(std::nullopt));
}

// Whether enclosing attributes exist decides how the paragraph style is applied. Without them it
// writes its colour and spacing; with them the text keeps its own.
TEST(AbstractStylesheet, ParagraphAppliesInFullOnlyAtTheTop)
{
    const auto sheet = bareStylesheet();
    EXPECT_FALSE(sheet->paragraphAttributesForAttributes(std::nullopt)) << "no style, no attributes";

    sheet->setParagraph(makeStyle({{TextStyleKey::color, QColor(Qt::white)}, {TextStyleKey::paragraphSpacing, 10.0}}));
    const auto top = sheet->paragraphAttributesForAttributes(std::nullopt);
    ASSERT_TRUE(top && top->paragraphStyle);
    EXPECT_EQ(top->foregroundColor, QColor(Qt::white));
    EXPECT_EQ(top->paragraphStyle->paragraphSpacing, 10.0);

    const auto nested = sheet->paragraphAttributesForAttributes(enclosing());
    ASSERT_TRUE(nested && nested->paragraphStyle);
    EXPECT_EQ(nested->foregroundColor, QColor(Qt::red)) << "a non-overriding style keeps the enclosing colour";
    // The style asks for a spacing of 10, but the enclosing paragraph's 0 remains, so nested
    // paragraphs don't add space.
    EXPECT_EQ(nested->paragraphStyle->paragraphSpacing, 0.0);
}

// Maps the integer alignment of a table column: 1 gives right, 2 gives centre, and the other
// values tried, 0, 3, 4 and -1, give left. The parameter is signed, so a negative value arrives as
// it is and isn't wrapped.
TEST(AbstractStylesheet, TableCellAlignmentIsReducedToLeftRightOrCentre)
{
    const auto sheet = bareStylesheet();
    sheet->setTableHeader(makeStyle({{TextStyleKey::color, QColor(Qt::blue)}}));
    // A style with no fields is enough to switch the cell alignment on. With no style object at
    // all the attributes would come back untouched, as the first test shows.
    sheet->setTableCell(makeStyle({}));
    const struct {
        std::int64_t alignment;
        TextAlignment expected;
    } rows[] = {{0, TextAlignment::Left}, {1, TextAlignment::Right}, {2, TextAlignment::Center},
                {3, TextAlignment::Left}, {-1, TextAlignment::Left}, {4, TextAlignment::Left}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.alignment);
        // Header and cell results go through the same checks, because both calls must map the
        // alignment in the same way.
        for (const auto& result : {sheet->tableHeaderAttributesForAttributes(enclosing(), row.alignment),
                                   sheet->tableCellAttributesForAttributes(enclosing(), row.alignment)}) {
            ASSERT_TRUE(result && result->paragraphStyle);
            EXPECT_EQ(result->paragraphStyle->alignment, row.expected);
            EXPECT_LE(result->paragraphStyle->lineHeightMultiple, 0.0) << "natural line height";
        }
    }
}

// With an indent of 40 per level, the head indent is level times 40 and the first line starts one
// level further left. Level 2 therefore gives 80 and 40, and level 1 starts at 0.
TEST(AbstractStylesheet, ListItemIndentsAndTheOneTabFollowTheLevel)
{
    const auto sheet = bareStylesheet();
    sheet->setLeadingIndentForUnorderedList(40.0);
    TextAttributes withTabs = enclosing();
    // Two tab stops that must both disappear: the item gets exactly one left tab, placed at its
    // head indent so that text after the marker lines up with the wrapped lines.
    withTabs.paragraphStyle->tabStops = {TextTab{TextAlignment::Left, 10}, TextTab{TextAlignment::Right, 300}};

    const struct {
        std::uint64_t level;
        double firstLine, head;
    } rows[] = {{1, 0, 40}, {2, 40, 80}, {3, 80, 120}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        const auto item = sheet->listItemAttributesForAttributes(withTabs, 0, 0, row.level, false);
        ASSERT_TRUE(item && item->paragraphStyle);
        EXPECT_EQ(item->paragraphStyle->firstLineHeadIndent, row.firstLine);
        EXPECT_EQ(item->paragraphStyle->headIndent, row.head);
        EXPECT_EQ(item->paragraphStyle->tabStops, (std::vector<TextTab>{TextTab{TextAlignment::Left, row.head}}));
    }
    // With neither enclosing attributes nor a list style there is no paragraph to indent, so the
    // call returns an empty result instead of a bare indent.
    EXPECT_FALSE(sheet->listItemAttributesForAttributes(std::nullopt, 0, 0, 1, false)) << "no style and no paragraph style";
}

// The second argument, the number of items, picks the indent: 9 items use the normal 50 and 10
// items the extended 70. The whole list switches at once, so its items stay aligned.
TEST(AbstractStylesheet, OrderedIndentWidensForTwoDigitLists)
{
    const auto sheet = bareStylesheet();
    sheet->setLeadingIndentForOrderedList(50);
    sheet->setExtendedleadingIndentForOrderedList(70);
    EXPECT_EQ(sheet->orderedListIndentForItemAtIndex(0, 9), 50);
    EXPECT_EQ(sheet->orderedListIndentForItemAtIndex(0, 10), 70);
    // An index of 12 with a count of 0 still gives 50, which shows that the index plays no part in
    // the choice.
    EXPECT_EQ(sheet->orderedListIndentForItemAtIndex(12, 0), 50);
    // Item 3 of 12 at level 1: the count of 12 selects the extended indent, and 70 times level 1
    // is 70.
    const auto item = sheet->listItemAttributesForAttributes(enclosing(), 3, 12, 1, true);
    EXPECT_EQ(item->paragraphStyle->headIndent, 70);
    // The number is printed as passed, with nothing added and no padding, even when the list has
    // 100 items.
    EXPECT_EQ(sheet->prefixForOrderedListItemAtIndex(3, 100)->string(), QStringLiteral("3."));
    EXPECT_EQ(sheet->prefixForOrderedListItemAtIndex(10, 1)->string(), QStringLiteral("10."));
}

// A quote author gets a prefix only once one is set, a footnote builds its own from its
// identifier, and a paragraph gets none.
TEST(AbstractStylesheet, PrefixesOnlyForQuoteAuthorsAndFootnotes)
{
    const auto sheet = bareStylesheet();
    sheet->setFootnote(makeStyle({{TextStyleKey::family, QStringLiteral("Lato")}, {TextStyleKey::color, QColor(Qt::gray)}, {TextStyleKey::size, 20.0}}));
    const auto author = SlideElement::quoteAuthorWithChildren({SlideElement::textWithString("Ada")});
    EXPECT_FALSE(sheet->prefixForElement(*author)) << "no quote-author prefix set";
    EXPECT_FALSE(sheet->prefixForElement(*paragraphOf("x")));
    EXPECT_FALSE(sheet->suffixForElement(*author));

    sheet->setQuoteAuthorPrefix(QStringLiteral("— "));
    // The expected string has no attributes, so the comparison also fails if the prefix brings
    // styling of its own.
    EXPECT_EQ(sheet->prefixForElement(*author), AttributedString(QStringLiteral("— ")));

    const auto note = SlideElement::footnoteWithChildren(SlideElements{SlideElement::textWithString("see")}, QStringLiteral("2"));
    const auto prefix = sheet->prefixForElement(*note);
    ASSERT_TRUE(prefix);
    // The identifier is followed by one space, and the two are styled separately below.
    EXPECT_EQ(prefix->string(), QStringLiteral("2 "));
    const TextAttributes number = prefix->attributesAt(0);
    EXPECT_EQ(number.foregroundColor, QColor(Qt::gray));
    ASSERT_TRUE(number.baselineOffset && number.font);
    // The footnote style is applied first and superscript on top of it: 20 points times 0.6 gives
    // 12. In the reverse order the footnote style could not be the base of that size.
    EXPECT_DOUBLE_EQ(number.font->pointSize, 12.0) << "superscript over the footnote style";
    EXPECT_TRUE(prefix->attributesAt(1).isEmpty()) << "the space has no attributes";
}

// Guards the virtual calls inside the base class. If the base computed the superscript or the
// ordered indent directly, a theme's override would be silently bypassed.
TEST(AbstractStylesheet, BaseCallsReachTheSubclassHooks)
{
    const auto sheet = AbstractStylesheet::make<HookedStylesheet>(nullptr, nullptr, AspectRatio::Ratio16x9);
    const auto note = SlideElement::footnoteWithChildren(std::nullopt, QStringLiteral("1"));
    // No style on this sheet sets a colour, so green can only come from the superscript override.
    // The footnote has no children either, as the prefix needs just the identifier.
    EXPECT_EQ(sheet->prefixForElement(*note)->attributesAt(0).foregroundColor, QColor(Qt::green));
    // The overridden indent of 33 is multiplied by level 2, giving 66. No indent was set on the
    // sheet, so the stored values can't produce this number.
    EXPECT_EQ(sheet->listItemAttributesForAttributes(enclosing(), 0, 3, 2, true)->paragraphStyle->headIndent, 66.0);
}

// The first code colour is left out and the rest keep their order, so three colours become two. A
// list holding only the first gives a present but empty result, while an empty or absent list
// gives no result. Callers can tell these two cases apart.
TEST(AbstractStylesheet, SyntaxColoursLeaveOutThePlainCodeColour)
{
    const QColor c0(1, 1, 1), c1(2, 2, 2), c2(3, 3, 3);
    const struct {
        const char* name;
        std::optional<ColorList> codeColors;
        std::optional<std::vector<QColor>> expected;
    } rows[] = {
        {"three", ColorList{c0, c1, c2}, std::vector<QColor>{c1, c2}},
        {"only the plain colour", ColorList{c0}, std::vector<QColor>{}},
        {"empty list", ColorList{}, std::nullopt},
        {"no list", std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto variant = std::make_shared<ThemeVariant>();
        variant->codeColors = row.codeColors;
        // The colours come from the variant handed over at creation, so each row needs a variant
        // and a sheet of its own.
        const auto sheet = AbstractStylesheet::make<BareStylesheet>(variant, nullptr, AspectRatio::Ratio16x9);
        EXPECT_EQ(sheet->syntaxHighlightColors(), row.expected);
    }
}

// A slide is centred when its foreground is a single formula or is empty; a second element beside
// the formula ends that. The background image is filtered as soon as there is a foreground, so an
// empty slide or one with only a background image leaves it unfiltered.
TEST(AbstractStylesheet, CentringAndFilteringReadTheSlide)
{
    const auto image = [] { return SlideElement::imageWithPath(QStringLiteral("/talk/a.png"), std::nullopt); };
    const auto group = SlideElement::mediaGroupWithChildren({SlideElement::imageWithPath(QStringLiteral("/a.png"), QStringLiteral("inline"))});
    const auto backgroundOnly = slideWith({SlideElement::mediaGroupWithChildren({image()})});
    // The last but one row below depends on this: if a plain image counted as foreground, both of
    // its expected values would be wrong for an unrelated reason.
    ASSERT_TRUE(backgroundOnly->hasOnlyBackgroundElements()) << "precondition: a plain image fills the background";

    const struct {
        const char* name;
        SlidePtr slide;
        bool centred;
        bool filtered;
    } rows[] = {
        {"one formula", slideWith({SlideElement::mathWithFormula("x")}), true, true},
        {"formula and paragraph", slideWith({SlideElement::mathWithFormula("x"), paragraphOf("p")}), false, true},
        {"no foreground", slideWith({}), true, false},
        {"only background", backgroundOnly, true, false},
        {"paragraph", slideWith({paragraphOf("p")}), false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = bareStylesheet(row.slide);
        EXPECT_EQ(sheet->centerForegroundViews(), row.centred);
        EXPECT_EQ(sheet->shouldFilterBackgroundImage(), row.filtered);
    }
}

// Looks up layout descriptors by the types of two elements. The order of the pair matters, and a
// null first element stands for the container.
TEST(AbstractStylesheet, LayoutDescriptorsMatchByElementTypes)
{
    const auto sheet = bareStylesheet();
    const auto para = paragraphOf("p");
    const auto header = headerOf("h");
    // An empty optional means that no list was ever stored. Once a list is stored, a pair without
    // a match gives an empty list instead, as the last check shows.
    EXPECT_FALSE(sheet->layoutDescriptorsForElement1(header.get(), para.get())) << "none stored";
    auto first = SlideLayoutDescriptor::descriptorWithConstant(ElementMask::container, 0, 0, ElementMask::headers, 0, 10);
    auto second = SlideLayoutDescriptor::descriptorWithConstant(ElementMask::headers, 1, 0, ElementMask::blocks, 0, 20);
    auto third = SlideLayoutDescriptor::descriptorWithConstant(ElementMask::headersAndBlocks, 1, 1, ElementMask::blocks, 0, 30);
    sheet->setLayoutDescriptors(LayoutDescriptorList{first, second, third});
    EXPECT_EQ(*sheet->layoutDescriptorsForElement1(nullptr, header.get()), (LayoutDescriptorList{first}));
    // A header followed by a paragraph fits both the exact mask and the combined one, so both
    // descriptors are returned in the order they were stored.
    EXPECT_EQ(*sheet->layoutDescriptorsForElement1(header.get(), para.get()), (LayoutDescriptorList{second, third}));
    // The third descriptor accepts a paragraph on its first side but wants a block, not a header,
    // on its second. Both sides have to match.
    EXPECT_TRUE(sheet->layoutDescriptorsForElement1(para.get(), header.get())->empty());
}

// Equality covers the paragraph style, the class and the aspect ratio but not the ordered-list
// number style. The hash has to leave out the same field, or equal sheets would get different
// hashes.
TEST(AbstractStylesheet, EqualityLeavesOutTheOrderedNumberStyle)
{
    const auto slide = slideWith({paragraphOf("p")});
    const auto a = bareStylesheet(slide);
    const auto b = bareStylesheet(slide);
    EXPECT_TRUE(*a == *b);
    EXPECT_EQ(a->hash(), b->hash());

    a->setOrderedListNumberStyle(makeStyle({{TextStyleKey::size, 12.0}}));
    EXPECT_TRUE(*a == *b) << "the ordered-list number style takes no part";
    EXPECT_EQ(a->hash(), b->hash());

    b->setParagraph(makeStyle({{TextStyleKey::size, 12.0}}));
    EXPECT_FALSE(*a == *b);

    const auto other = AbstractStylesheet::make<OtherBareStylesheet>(nullptr, slide, AspectRatio::Ratio16x9);
    // Compares with a fresh sheet, because a and b were changed above and would differ from the
    // other one for that reason alone.
    EXPECT_FALSE(*bareStylesheet(slide) == *other) << "another class";

    const auto square = AbstractStylesheet::make<BareStylesheet>(nullptr, slide, AspectRatio::Ratio4x3);
    EXPECT_FALSE(*bareStylesheet(slide) == *square);
}

// The descriptors are separate objects, so comparing pointers would make two otherwise equal
// sheets differ. The hash must use the values too.
TEST(AbstractStylesheet, TableDescriptorsCompareByValue)
{
    const auto slide = slideWith({paragraphOf("p")});
    const auto a = bareStylesheet(slide);
    const auto b = bareStylesheet(slide);
    // Each theme makes its own descriptor per stylesheet.
    a->setTableStyleDescriptor(std::make_shared<const TableStyleDescriptor>(8.0, 1.0));
    b->setTableStyleDescriptor(std::make_shared<const TableStyleDescriptor>(8.0, 1.0));
    EXPECT_TRUE(*a == *b);
    EXPECT_EQ(a->hash(), b->hash());
    b->setTableStyleDescriptor(std::make_shared<const TableStyleDescriptor>(8.0, 2.0));
    EXPECT_FALSE(*a == *b);
    // One side without a descriptor is unequal to one that has it, so the comparison must test for
    // null before reading through the pointer.
    b->setTableStyleDescriptor(nullptr);
    EXPECT_FALSE(*a == *b);
}

// The asset name contains a space. It has to survive the trip through the URL, and toLocalFile
// gives it back as a plain space.
TEST(AbstractStylesheet, ThemeAssetsLiveInTheResourceFolder)
{
    const QUrl url = AbstractStylesheet::URLForThemeAssetNamed(QStringLiteral("separator 1.png"));
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_TRUE(url.toLocalFile().endsWith(QStringLiteral("/resources/Assets/Theme assets/separator 1.png"))) << url.toString().toStdString();
}

/*
 * Checks the element type of the Markdown tree: what its factories store, how header levels and
 * type names map, which elements count as a horizontal rule, how tables are put together, and how
 * equality and hashes work. The tests build small trees through the static factories, mostly with
 * children from texts, and read them back through the accessors. A distinction that runs through
 * them is between an absent part and one that is present but empty.
 */
#include "markdown/MarkdownElement.h"

#include <gtest/gtest.h>

namespace sm {
namespace {

using E = MarkdownElement;

// Makes one text element per string, in order, for use as a children list. An empty string gives
// content that is present and empty, which is not the same as textWithString(std::nullopt).
MarkdownElementList texts(std::initializer_list<const char*> strings)
{
    MarkdownElementList list;
    for (const char* s : strings)
        list.push_back(E::textWithString(QString::fromUtf8(s)));
    return list;
}

TEST(MarkdownElement, FactoriesFillTheFieldsTheirTypeCarries)
{
    // An image without path and alt text still carries both attributes, as empty strings, so code
    // reading them need not handle an absent value. Its position is the "no position" marker, not
    // 0.
    const auto image = E::imageWithPath(std::nullopt, std::nullopt);
    EXPECT_EQ(image->type(), MarkdownElementTypeImage);
    EXPECT_EQ(image->stringAttribute(MarkdownElementPathKey), QString());
    EXPECT_EQ(image->stringAttribute(MarkdownElementAltTextKey), QString());
    EXPECT_FALSE(image->children());
    EXPECT_EQ(image->startPosition(), MarkdownElementNoPosition);

    // The tag name and the attribute map are likewise filled in with empty values, while the
    // content stays absent.
    const auto tag = E::htmlTagWithChildren(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(tag->stringAttribute(MarkdownElementTagNameKey), QString());
    ASSERT_TRUE(tag->attributes());
    EXPECT_EQ(std::get<HTMLTagAttributes>(tag->attributes()->value(MarkdownElementTagAttributesKey)),
              HTMLTagAttributes());
    EXPECT_FALSE(tag->content());

    // A link does the opposite of an image: an absent path leaves out the attributes altogether,
    // and an absent title leaves out the content.
    const auto link = E::linkWithChildren(texts({"x"}), std::nullopt, std::nullopt);
    EXPECT_FALSE(link->attributes());
    EXPECT_FALSE(link->content());
    const auto titled = E::linkWithChildren(texts({"x"}), QStringLiteral("/a"), QStringLiteral("T"));
    EXPECT_EQ(titled->stringAttribute(MarkdownElementPathKey), QStringLiteral("/a"));
    EXPECT_EQ(titled->content(), QStringLiteral("T"));

    EXPECT_FALSE(E::codeBlockWithString(QStringLiteral("x"), std::nullopt)->attributes());
    // A language that is given but empty is stored, one that is absent is not; the two calls
    // differ just in std::nullopt against QString().
    EXPECT_EQ(E::codeBlockWithString(QStringLiteral("x"), QString())->stringAttribute(MarkdownElementCodeLanguageKey),
              QString());
    EXPECT_FALSE(E::metadataWithKey(std::nullopt, QStringLiteral("v"))->attributes());
    EXPECT_EQ(E::tableCellWithChildren(texts({"c"}), 2)->integerAttribute(MarkdownElementAlignmentKey), 2);
}

TEST(MarkdownElement, HeaderLevelsMapOntoTypes)
{
    EXPECT_EQ(E::headerWithChildren(texts({"h"}), 1)->type(), MarkdownElementTypeHeader1);
    EXPECT_EQ(E::headerWithChildren(texts({"h"}), 6)->type(), MarkdownElementTypeHeader6);
    ASSERT_EQ(E::headerLevels().size(), 6u);
    // A header's type value is its level plus one: level 1 is type 2 and level 6 is type 7.
    EXPECT_EQ(E::headerLevels()[0], 2);
    EXPECT_EQ(E::headerLevels()[5], 7);
}

TEST(MarkdownElement, CommandsHavePositionZeroAndContentOnlyForAValue)
{
    // A command given a value, even an empty one, is of type CommandWithValue; the empty value
    // shows as absent content. Without the second argument the type is Command.
    const auto empty = E::commandElementWithKey(QStringLiteral("footer"), QString());
    EXPECT_EQ(empty->type(), MarkdownElementTypeCommandWithValue);
    EXPECT_FALSE(empty->content());
    EXPECT_EQ(empty->startPosition(), 0u);
    EXPECT_EQ(empty->commandKey(), QStringLiteral("footer"));
    EXPECT_EQ(*E::commandElementWithKey(QStringLiteral("k"), QStringLiteral("v")),
              *E::commandElementWithKey(QStringLiteral("k"), QStringLiteral("v")));
    const auto plain = E::commandElementWithKey(QStringLiteral("autoscale"));
    EXPECT_EQ(plain->type(), MarkdownElementTypeCommand);
    EXPECT_EQ(plain->startPosition(), 0u);
    // Elements of another type answer with no key, so commandKey can be asked of a text as well.
    EXPECT_FALSE(E::textWithString(QStringLiteral("x"))->commandKey());
}

TEST(MarkdownElement, HorizontalRuleTest)
{
    struct Case {
        const char* name;
        MarkdownElementPtr element;
        bool rule;
    };
    // A paragraph or header counts as a rule when its single child is a text made up of hyphens,
    // en dashes or em dashes, in any mix. Empty or absent text counts too, since it holds nothing
    // else. A space between dashes, a second child or a dash inside an emphasis is enough to
    // refuse it.
    const Case cases[] = {
        {"rule", E::horizontalRuleWithPosition(4), true},
        {"em dash paragraph", E::paragraphWithChildren(texts({"—"}), 0), true},
        {"mixed dashes header", E::headerWithChildren(texts({"-–—-"}), 2), true},
        {"empty text", E::paragraphWithChildren(texts({""}), 0), true},
        {"absent text", E::paragraphWithChildren(MarkdownElementList{E::textWithString(std::nullopt)}, 0), true},
        {"inner space stays", E::paragraphWithChildren(texts({"- -"}), 0), false},
        {"two children", E::paragraphWithChildren(texts({"-", "-"}), 0), false},
        {"not text", E::paragraphWithChildren(MarkdownElementList{E::emphasisWithChildren(texts({"-"}))}, 0), false},
        {"no children", E::paragraphWithChildren(std::nullopt, 0), false},
        {"words", E::paragraphWithChildren(texts({"-a-"}), 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.element->isHorizontalRule(), c.rule);
    }
}

TEST(MarkdownElement, TableMovesItsFirstHeaderRowInFrontAsHeaderCells)
{
    // The two cells have different alignments so that the checks below can tell whether each
    // header cell took over the alignment of its own source cell.
    const auto headerRow = E::tableRowWithChildren(
        MarkdownElementList{E::tableCellWithChildren(texts({"A"}), 1), E::tableCellWithChildren(texts({"B"}), 2)});
    const auto ignoredRow = E::tableRowWithChildren(MarkdownElementList{E::tableCellWithChildren(texts({"Z"}), 0)});
    const auto bodyRow = E::tableRowWithChildren(MarkdownElementList{E::tableCellWithChildren(texts({"1"}), 0)});

    // Two header rows go in and one body row, yet the table has two children: the first header
    // row, remade with header cells, and the body row. The second header row, "Z", is dropped.
    const auto table = E::tableWithHeader(MarkdownElementList{headerRow, ignoredRow}, MarkdownElementList{bodyRow});
    ASSERT_TRUE(table->children());
    ASSERT_EQ(table->children()->size(), 2u);
    const auto& header = table->children()->at(0);
    EXPECT_EQ(header->type(), MarkdownElementTypeTableRow);
    ASSERT_EQ(header->children()->size(), 2u);
    EXPECT_EQ(header->children()->at(0)->type(), MarkdownElementTypeTableHeaderCell);
    EXPECT_EQ(header->children()->at(0)->integerAttribute(MarkdownElementAlignmentKey), 1);
    EXPECT_EQ(header->children()->at(1)->integerAttribute(MarkdownElementAlignmentKey), 2);
    // The pointers are compared here, not the elements: the body row goes into the table as it is,
    // without a copy.
    EXPECT_EQ(table->children()->at(1), bodyRow);

    // Without a header row the body rows stand alone, so the size is 1. A header list whose first
    // element is not a row gives no header either; together with an absent body the table has a
    // children list that is present and empty.
    const auto headless = E::tableWithHeader(MarkdownElementList{}, MarkdownElementList{bodyRow});
    EXPECT_EQ(headless->children()->size(), 1u);
    const auto notARow = E::tableWithHeader(texts({"x"}), std::nullopt);
    EXPECT_TRUE(notARow->children()->empty());
}

TEST(MarkdownElement, EqualityComparesEveryFieldAndTellsAbsentFromEmpty)
{
    EXPECT_EQ(*E::textWithString(QString()), *E::textWithString(QString()));
    EXPECT_EQ(E::textWithString(QString())->hash(), E::textWithString(QString())->hash());

    // The children are the fourth constructor argument. The two elements differ in nothing but an
    // absent list against an empty one, and that must be enough to make them unequal.
    const MarkdownElement absentChildren(MarkdownElementTypeParagraph, std::nullopt, std::nullopt, std::nullopt, 0);
    const MarkdownElement emptyChildren(MarkdownElementTypeParagraph, std::nullopt, std::nullopt,
                                        MarkdownElementList{}, 0);
    EXPECT_FALSE(absentChildren == emptyChildren);
    EXPECT_FALSE(*E::textWithString(std::nullopt) == *E::textWithString(QString()));
    EXPECT_FALSE(*E::paragraphWithChildren(texts({"a"}), 0) == *E::paragraphWithChildren(texts({"a"}), 1));
    EXPECT_FALSE(*E::paragraphWithChildren(texts({"a"}), 0) == *E::paragraphWithChildren(texts({"b"}), 0));
    EXPECT_FALSE(*E::linkWithChildren(texts({"a"}), QStringLiteral("x"), std::nullopt)
                 == *E::linkWithChildren(texts({"a"}), QStringLiteral("y"), std::nullopt));
    EXPECT_FALSE(*E::emphasisWithChildren(texts({"a"})) == *E::strongWithChildren(texts({"a"})));

    // Each call builds a fresh tree, so equality and equal hashes have to come from comparing the
    // nested parts by value, not from shared pointers.
    const auto deep = [] {
        return E::paragraphWithChildren(MarkdownElementList{E::strongWithChildren(texts({"a", "b"})),
                                                            E::imageWithPath(QStringLiteral("p"), QStringLiteral("t"))},
                                        7);
    };
    EXPECT_EQ(*deep(), *deep());
    EXPECT_EQ(deep()->hash(), deep()->hash());
}

TEST(MarkdownElement, PartsReadBackAsStoredAndCompareByValue)
{
    // Position 0 is a real position and must not read as "none". The second value, 2 to the power
    // of 40, does not fit in 32 bits and would come back changed if the position were stored in a
    // narrower type.
    for (const std::uint64_t position : {std::uint64_t(0), std::uint64_t(1) << 40, MarkdownElementNoPosition}) {
        SCOPED_TRACE(position);
        const auto paragraph = E::paragraphWithChildren(texts({"a"}), position);
        EXPECT_EQ(paragraph->startPosition(), position);
        EXPECT_EQ(paragraph->hasPosition(), position != MarkdownElementNoPosition);
    }

    // Two elements holding equal parts: their parts compare equal although
    // they live apart; absent and empty parts stay apart.
    const auto a = E::linkWithChildren(texts({"x"}), QStringLiteral("p"), QStringLiteral("t"));
    const auto b = E::linkWithChildren(texts({"x"}), QStringLiteral("p"), QStringLiteral("t"));
    EXPECT_TRUE(a->content() == b->content());
    EXPECT_TRUE(a->attributes() == b->attributes());
    EXPECT_TRUE(a->content() == QStringLiteral("t"));
    // Content that is present but empty differs from absent content, and absent content equals
    // std::nullopt. The part accessors otherwise behave like std::optional: value_or gives the
    // fallback and value throws std::bad_optional_access.
    EXPECT_FALSE(E::textWithString(QString())->content() == E::textWithString(std::nullopt)->content());
    EXPECT_TRUE(E::textWithString(std::nullopt)->content() == std::nullopt);
    EXPECT_FALSE(E::textWithString(QString())->children().has_value());
    EXPECT_EQ(E::textWithString(std::nullopt)->content().value_or(QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_THROW(E::textWithString(std::nullopt)->content().value(), std::bad_optional_access);
}

TEST(MarkdownElement, HashFollowsTheMemberRecipe)
{
    // h = type, then h*31 + children, content, attributes, position; absent
    // members count 0.
    const auto rule = E::horizontalRuleWithPosition(5);
    // A rule has type 18 and no children, content or attributes, so three steps just multiply by
    // 31 and the last one adds the position: 18 * 31^4 + 5 = 16623383. Since the type's number
    // goes into the hash, renumbering the types changes it.
    EXPECT_EQ(rule->hash(), ((18ull * 31) * 31 * 31) * 31 + 5);
}

TEST(MarkdownElement, TypeNamesDropThePrefix)
{
    EXPECT_EQ(markdownElementTypeName(MarkdownElementTypeHTMLTag), QStringLiteral("HTMLTag"));
    EXPECT_EQ(markdownElementTypeName(MarkdownElementTypeCommandWithValue), QStringLiteral("CommandWithValue"));
    // A number that belongs to no type gets a fallback name instead of an empty string.
    EXPECT_EQ(markdownElementTypeName(MarkdownElementType(32)), QStringLiteral("Unknown"));
}

} // namespace
} // namespace sm

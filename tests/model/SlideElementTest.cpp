/*
 * Checks the slide element tree: what the factories produce, how elements classify themselves, and
 * how searches, statistics, equality and enumeration go through the children. Elements are built
 * with the static SlideElement factories and compared through their public answers, mostly in
 * tables. Type values are bit patterns that can overlap, so several tests look at neighbouring
 * kinds that are easily confused. The last test reads one shared element from several threads.
 */
#include "model/SlideElementKinds.h"

#include <gtest/gtest.h>

#include <thread>

using namespace sm;

namespace {
// Shortens the trees below, where most leaves are plain text.
SlideElementPtr text(const QString& s) { return SlideElement::textWithString(s); }
} // namespace

TEST(SlideElement, KindsAnswerTheirTypeClassLayoutAndScaling)
{
    struct Row {
        const char* name;
        SlideElementPtr element;
        SlideElementType type;
        const char* className;
        SlideElementLayout layout;
        SlideElementScaling scaling;
        bool block;
    };
    // The rows with odd input matter most. Header levels 0 and 7 both become level 6, and the fit
    // flag changes the scaling from none to fit width. An anchor has no class of its own and
    // answers with the base class name. A media group without children has no first child to
    // follow and falls back to the foreground.
    const Row rows[] = {
        {"text", text("a"), SlideElementTypeText, "SlideElementText", SlideElementLayoutForeground, SlideElementScalingDefault, false},
        {"paragraph", SlideElement::paragraphWithChildren({}), SlideElementTypeParagraph, "SlideElementParagraph", SlideElementLayoutForeground, SlideElementScalingDefault, true},
        {"header 3", SlideElement::headerWithLevel(3, {}, false), SlideElementTypeHeader3, "SlideElementHeader", SlideElementLayoutForeground, SlideElementScalingNone, true},
        {"header 7", SlideElement::headerWithLevel(7, {}, false), SlideElementTypeHeader6, "SlideElementHeader", SlideElementLayoutForeground, SlideElementScalingNone, true},
        {"header 0 fit", SlideElement::headerWithLevel(0, {}, true), SlideElementTypeHeader6, "SlideElementHeader", SlideElementLayoutForeground, SlideElementScalingFitWidth, true},
        {"code", SlideElement::codeBlockWithString("x", QStringLiteral("swift")), SlideElementTypeCodeBlock, "SlideElementCodeBlock", SlideElementLayoutForeground, SlideElementScalingBlock, true},
        {"math", SlideElement::mathWithFormula("x"), SlideElementTypeMath, "SlideElementMath", SlideElementLayoutForeground, SlideElementScalingBlock, false},
        {"table", SlideElement::tableWithRows({}), SlideElementTypeTable, "SlideElementTable", SlideElementLayoutForeground, SlideElementScalingTable, true},
        {"row", SlideElement::tableRowWithCells({}), SlideElementTypeTableRow, "SlideElementTableRow", SlideElementLayoutForeground, SlideElementScalingDefault, false},
        {"footer", SlideElement::footerWithChildren({}), SlideElementTypeFooter, "SlideElementFooter", SlideElementLayoutFooter, SlideElementScalingDefault, false},
        {"slide number", SlideElement::slideNumberWithIndex("3"), SlideElementTypeSlideNumber, "SlideElementSlideNumber", SlideElementLayoutFooter, SlideElementScalingDefault, false},
        {"footnote", SlideElement::footnoteWithChildren({}, "a"), SlideElementTypeFootnote, "SlideElementFootnote", SlideElementLayoutFootnote, SlideElementScalingNone, false},
        {"quote author", SlideElement::quoteAuthorWithChildren({}), SlideElementTypeQuoteAuthor, "SlideElementQuoteAuthor", SlideElementLayoutForeground, SlideElementScalingDefault, true},
        {"presenter note", SlideElement::presenterNoteWithChildren({}), SlideElementTypePresenterNote, "SlideElementPresenterNote", SlideElementLayoutForeground, SlideElementScalingDefault, true},
        {"anchor", SlideElement::anchorWithName("x"), SlideElementTypeAnchor, "SlideElement", SlideElementLayoutForeground, SlideElementScalingDefault, false},
        {"empty media group", SlideElement::mediaGroupWithChildren({}), SlideElementTypeMediaGroup, "SlideElementMediaGroup", SlideElementLayoutForeground, SlideElementScalingMediaGroup, false},
        {"emoji", SlideElement::emojiWithName("smile"), SlideElementTypeEmoji, "SlideElementEmoji", SlideElementLayoutForeground, SlideElementScalingDefault, false},
        {"ordered item", SlideElement::listItemWithChildren({}, true), SlideElementTypeOrderedListItem, "SlideElementListItem", SlideElementLayoutForeground, SlideElementScalingDefault, true},
        {"unordered item", SlideElement::listItemWithChildren({}, false), SlideElementTypeUnorderedListItem, "SlideElementListItem", SlideElementLayoutForeground, SlideElementScalingDefault, true},
    };
    // The five answers are checked together because they are independent: a quote author and a
    // table row share layout and scaling, but only the author is a block.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.element->type(), row.type);
        EXPECT_EQ(row.element->className(), QString::fromLatin1(row.className));
        EXPECT_EQ(row.element->layout(), row.layout);
        EXPECT_EQ(row.element->scaling(), row.scaling);
        EXPECT_EQ(row.element->blockLevelElement(), row.block);
    }
}

TEST(SlideElement, QuoteAuthorIsToldApartFromFootnoteDespiteSharingBit40)
{
    const auto author = SlideElement::quoteAuthorWithChildren({});
    // The shared bit is asserted first, since without it the next line would prove nothing. A
    // plain mask test on the type would take the author for a footnote, so isFootnote must tell
    // the two apart in some other way.
    EXPECT_NE(author->type() & SlideElementTypeFootnote, 0u);
    EXPECT_FALSE(author->isFootnote());
    EXPECT_FALSE(author->isHeaderElement());
    EXPECT_FALSE(author->isBodyElement());
    EXPECT_FALSE(author->isForegroundElement());
    EXPECT_FALSE(author->isMediaElement());
    EXPECT_FALSE(author->isFooterElement());
    EXPECT_FALSE(author->isSlideNumberElement());
}

TEST(SlideElement, AnchorIsNeitherForegroundNorBody)
{
    // Layout and classification are separate: an anchor reports the foreground layout and still
    // does not count as a foreground element. Code that filters by layout alone would pick up
    // anchors too.
    const auto anchor = SlideElement::anchorWithName("x");
    EXPECT_EQ(anchor->layout(), SlideElementLayoutForeground);
    EXPECT_FALSE(anchor->isForegroundElement());
    EXPECT_FALSE(anchor->isBodyElement());
}

TEST(SlideElement, TableCellAlignmentOutsideTheThreeValuesBecomesLeft)
{
    // Valid alignments are 0, 1 and 2. So 2 stays 2, while 3, -1 and 100 all become 0.
    for (std::int64_t alignment : {0, 1, 2, 3, -1, 100}) {
        SCOPED_TRACE(alignment);
        const auto cell = SlideElement::tableCellWithChildren({}, alignment);
        EXPECT_EQ(cell->contentAlignment(), alignment >= 0 && alignment < 3 ? alignment : 0);
        // A bad alignment does not affect the type of a header cell either.
        EXPECT_EQ(SlideElement::tableHeaderWithChildren({}, alignment)->type(), SlideElementTypeTableHeader);
    }
}

TEST(SlideElement, HeaderLevelMapsBackFromItsType)
{
    // Goes past the last level on purpose: 7 and 8 are stored as 6, and both the level and the
    // statistics report the stored value, not the one passed in.
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE(level);
        const auto header = std::dynamic_pointer_cast<const SlideElementHeader>(SlideElement::headerWithLevel(level, {}, false));
        // The cast gives null for another class, and the assertion ends the test before the
        // pointer is used.
        ASSERT_TRUE(header);
        EXPECT_EQ(header->level(), std::min(level, 6));
        EXPECT_EQ(header->statistics().value("level").toInt(), std::min(level, 6));
    }
}

TEST(SlideElement, FootnoteReferencesAreListedInDocumentOrder)
{
    // The children are optional here: this reference carries its own text, and the next one has
    // none and is known only by its name.
    const auto inner = SlideElement::footnoteReferenceWithChildren(SlideElements{text("inner text")}, "inner");
    const auto outer = SlideElement::footnoteReferenceWithChildren(std::nullopt, "outer");
    const auto paragraph = SlideElement::paragraphWithChildren({text("a"), SlideElement::emphasisWithChildren({inner}), outer});
    // The first reference sits one level deeper, inside the emphasis, yet comes first because the
    // search follows the position in the text and not the depth.
    const auto refs = paragraph->footnoteReferences();
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0], inner);
    EXPECT_EQ(refs[1], outer);
    // A reference does not look into the footnote text it carries.
    const auto nested = SlideElement::footnoteReferenceWithChildren(SlideElements{outer}, "n");
    // The one result is the receiver: a reference answers with itself, unlike childrenOfType,
    // which leaves the receiver out.
    EXPECT_EQ(nested->footnoteReferences().size(), 1u);
}

TEST(SlideElement, ChildrenOfTypeFindsEachMatchOnceParentFirst)
{
    const auto link = SlideElement::linkWithChildren({text("a"), text("b")}, QStringLiteral("https://x.org"));
    const auto empty = SlideElement::linkWithChildren({}, QStringLiteral("file:///t"));
    // A link inside a link, to show that the search goes on below a match.
    const auto outer = SlideElement::linkWithChildren({SlideElement::linkWithChildren({}, QStringLiteral("in"))}, QStringLiteral("out"));
    const auto paragraph = SlideElement::paragraphWithChildren({link, text("c"), empty, outer});
    const auto links = paragraph->childrenOfType(SlideElementTypeLink);
    // Three links are direct children and one is nested, which makes four. The count is asserted
    // before the list is indexed.
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0], link);
    // The content of a link is its address. "out" stands before "in" because a parent is listed
    // ahead of its children.
    EXPECT_EQ(paragraph->contentOfChildrenWithType(SlideElementTypeLink),
              QStringList({"https://x.org", "file:///t", "out", "in"}));
    EXPECT_TRUE(link->childrenOfType(SlideElementTypeLink).empty()); // never the receiver itself
}

TEST(SlideElement, StatisticsNameTheClassAndChildren)
{
    const auto run = text("abc")->statistics();
    EXPECT_EQ(run.value("element").toString(), "SlideElementText");
    EXPECT_EQ(run.value("length").toInt(), 3);
    // A text run has no children entry, while an empty paragraph has one with an empty list.
    // Readers of the statistics can thus tell a leaf from an empty container.
    EXPECT_FALSE(run.contains("children"));
    const auto paragraph = SlideElement::paragraphWithChildren({})->statistics();
    EXPECT_TRUE(paragraph.contains("children"));
    EXPECT_TRUE(paragraph.value("children").toList().isEmpty());
    EXPECT_EQ(SlideElement::codeBlockWithString("x", QStringLiteral("c"))->statistics().value("language").toString(), "c");
    EXPECT_EQ(SlideElement::tableWithRows({})->statistics().value("type").toString(), "table");
}

TEST(SlideElement, EqualityIsByClassTypeAndValue)
{
    // Two separate trees with the same content, so equality cannot come from shared pointers and
    // must compare the nested children.
    const auto a = SlideElement::paragraphWithChildren({text("x"), SlideElement::emphasisWithChildren({text("y")})});
    const auto b = SlideElement::paragraphWithChildren({text("x"), SlideElement::emphasisWithChildren({text("y")})});
    EXPECT_EQ(*a, *b);
    // Equal elements must have equal hashes, or a hashed container would treat them as different
    // keys.
    EXPECT_EQ(a->hash(), b->hash());
    // Same class and same children, so only the type separates the ordered from the unordered
    // item.
    EXPECT_FALSE(*SlideElement::listItemWithChildren({text("x")}, true) == *SlideElement::listItemWithChildren({text("x")}, false));
    // A child with empty text is still a child, so this paragraph is not equal to an empty one.
    EXPECT_FALSE(*SlideElement::paragraphWithChildren({}) == *SlideElement::paragraphWithChildren({text("")}));
    // Headers that differ only in the fit flag differ in scaling.
    EXPECT_FALSE(*SlideElement::headerWithLevel(1, {}, true) == *SlideElement::headerWithLevel(1, {}, false));
    // Absent and empty children differ.
    EXPECT_FALSE(*SlideElement::footnoteWithChildren(std::nullopt, "a") == *SlideElement::footnoteWithChildren(SlideElements{}, "a"));
}

TEST(SlideElement, DeepEnumerationStopsWhenAsked)
{
    // Two items, so that a stop inside the first leaves something unvisited.
    const auto list = SlideElement::listWithChildren({SlideElement::listItemWithChildren({text("1")}, false),
                                                      SlideElement::listItemWithChildren({text("2")}, false)});
    QStringList seen;
    list->deepEnumerateObjectsUsingBlock([&](const SlideElementPtr& e, bool& stop) {
        seen << QString::fromLatin1(slideElementTypeName(e->type()));
        // The flag is set anew at each visit and is true only for the text "1". The walk starts
        // with the first item, not the list itself, then goes down to its text and ends there, so
        // the second item is never seen.
        stop = e->content() == QStringLiteral("1");
    });
    EXPECT_EQ(seen, QStringList({"UnorderedListItem", "Text"}));
}

TEST(SlideElement, EmojiFallsBackToItsShortcode)
{
    // Hides the helper of the same name above: in this test the name stands for the text shown for
    // a shortcode.
    const auto text = [](const char* name) {
        return std::static_pointer_cast<const SlideElementEmoji>(SlideElement::emojiWithName(name))->emojiText();
    };
    // Two shortcodes can name the same character. The lookup respects case, so "Smile" is not
    // found and comes back between its colons; an empty name leaves just the two colons.
    EXPECT_EQ(text("+1"), text("thumbsup"));
    EXPECT_EQ(text("+1"), QString::fromUcs4(U"\U0001F44D"));
    EXPECT_EQ(text("Smile"), ":Smile:");
    EXPECT_EQ(text(""), "::");
}

TEST(SlideElement, AReferenceAnswersItselfFromAnyThread)
{
    const auto reference = SlideElement::footnoteReferenceWithChildren(SlideElements{text("note")}, "n");
    // Sized before the threads start, so the vector does not move while they write. Each thread
    // fills its own element and needs no lock.
    std::vector<SlideElements> answers(4);
    std::vector<std::thread> threads;
    for (auto& answer : answers)
        threads.emplace_back([&] { answer = reference->footnoteReferences(); });
    for (auto& thread : threads)
        thread.join();
    for (const auto& answer : answers) {
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(answer.front(), reference);
    }
    // The reference is held once here and once in each of the four answers, which makes 5. A count
    // damaged by the threads, or an extra hold left behind by the element on itself, would give
    // another number.
    EXPECT_EQ(reference.use_count(), 1 + long(answers.size()));
}

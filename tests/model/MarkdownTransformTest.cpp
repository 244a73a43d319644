/*
 * Builds small Markdown trees by hand, passes them through transformedElements and compares the
 * resulting slide elements with a one-line text made by shape. Most tests are tables of rows run
 * in a loop, where an empty expected text means that no element came out. That text holds only
 * types, contents and children, so layout, scaling, alignment and the sharing of elements are
 * checked separately on the elements themselves. The tests share helpers and a constant but no
 * changing state, so they can run in any order.
 */
#include "model/MarkdownTransform.h"
#include "model/SlideElementKinds.h"
#include "model/SlideElementMedia.h"

#include "ElementShape.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::MarkdownElementTransform;
using sm::test::shape;

namespace {
using M = MarkdownElement;
// U+2028, the line separator, marks a line end inside a text element. The media and quote rows
// depend on it to tell where a line starts.
const QString LS = QString(QChar(0x2028));

MarkdownElementPtr mtext(const QString& s) { return M::textWithString(s); }
MarkdownElementPtr para(MarkdownElementList children) { return M::paragraphWithChildren(std::move(children), 0); }
MarkdownElementPtr img(const QString& path, const QString& alt) { return M::imageWithPath(path, alt); }

// Passing true treats the element as standing at the root, which matters for presenter notes and
// for the grouping of a lone image. One element may give several, which shape then joins with a
// comma, or none, which gives an empty text.
QString root(const MarkdownElementPtr& e) { return shape(transformedElements(*e, true)); }
} // namespace

TEST(MarkdownTransform, ElementsBecomeSlideElements)
{
    struct Row {
        const char* name;
        MarkdownElementPtr element;
        const char* expected;
    };
    // A leading ^ makes a root paragraph a note and is dropped with the white space after it; a
    // bare ^ still leaves an empty Text. The fit mark behaves differently: "[fit]" alone leaves
    // the header with no child. It is matched in either case, but only at the start, so "Title
    // [fit]" stays as it is. Tag names do depend on case, since br gives a LineBreak and BR
    // nothing.
    const Row rows[] = {
        {"presenter note", para({mtext("^  \tSay hello"), M::emphasisWithChildren({{mtext("now")}})}),
         "PresenterNote(Text\"Say hello\" Emphasis(Text\"now\"))"},
        {"note keeps an empty run", para({mtext("^")}), "PresenterNote(Text\"\")"},
        {"note only at the root", M::listWithChildren({{M::listItemWithChildren({{para({mtext("^ x")})}}, false)}}),
         "List(UnorderedListItem(Paragraph(Text\"^ x\")))"},
        {"fit header", M::headerWithChildren({{mtext("[FIT] Title")}}, 1), "Header1(Text\"Title\")"},
        {"fit alone", M::headerWithChildren({{mtext("[fit]")}}, 2), "Header2()"},
        {"dot fit", M::headerWithChildren({{mtext("[.fit]Big"), M::strongWithChildren({{mtext("x")}})}}, 1),
         "Header1(Text\"Big\" Strong(Text\"x\"))"},
        {"fit at the end", M::headerWithChildren({{mtext("Title [fit]")}}, 1), "Header1(Text\"Title [fit]\")"},
        {"formulas only", para({M::mathWithContent("a"), M::mathWithContent("b")}), "Math\"a\", Math\"b\""},
        {"rule", M::horizontalRuleWithPosition(3), ""},
        {"metadata", M::metadataWithKey("theme", "x"), ""},
        {"html block", M::htmlBlockWithContent("<div>"), ""},
        {"command", M::commandElementWithKey("autoscale"), ""},
        {"br", M::htmlTagWithChildren(std::nullopt, "br", HTMLTagAttributes{}, std::nullopt), "LineBreak"},
        {"BR", M::htmlTagWithChildren(std::nullopt, "BR", HTMLTagAttributes{}, std::nullopt), ""},
        {"sup", M::htmlTagWithChildren(MarkdownElementList{mtext("2")}, "sup", HTMLTagAttributes{}, std::nullopt), "Superscript(Text\"2\")"},
        {"anchor", M::htmlTagWithChildren(std::nullopt, "a", HTMLTagAttributes{{"id", "x"}}, std::nullopt), "Anchor\"x\""},
        {"link tag", M::htmlTagWithChildren(MarkdownElementList{mtext("t")}, "a", HTMLTagAttributes{{"href", "y"}}, std::nullopt), ""},
        {"anchor paragraph", para({M::htmlTagWithChildren(std::nullopt, "a", HTMLTagAttributes{{"id", "x"}}, std::nullopt)}), "Anchor\"x\""},
        {"footnote", M::footnoteWithChildren(MarkdownElementList{para({mtext("note")})}, "1"), "FootnoteReference\"1\"(Text\"note\")"},
        {"footnote without text", M::footnoteWithChildren(MarkdownElementList{}, "1"), "FootnoteReference\"1\""},
        {"code", M::codeBlockWithString("x = 1", "swift"), "CodeBlock\"x = 1\""},
        {"table", M::tableWithHeader(MarkdownElementList{M::tableRowWithChildren({{M::tableCellWithChildren({{mtext("h")}}, 2)}})}, MarkdownElementList{M::tableRowWithChildren({{M::tableCellWithChildren({{mtext("c")}}, 1)}})}),
         "Table(TableRow(TableHeader(Text\"h\")) TableRow(TableCell(Text\"c\")))"},
    };
    for (const auto& row : rows) {
        // Adds the row's name to a failure message, as each row fails on the same source line.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(root(row.element), QString::fromUtf8(row.expected));
    }
}

TEST(MarkdownTransform, ImageParagraphsBecomeMediaGroups)
{
    struct Row {
        const char* name;
        MarkdownElementPtr element;
        const char* expected;
    };
    // White space between images disappears, but a line separator between two inline images stays
    // as a LineBreak. An image with an empty alt text joins an inline neighbour in one group, yet
    // gets a group of its own beside a left one. Any visible text, such as "see", keeps the whole
    // paragraph a Paragraph.
    const Row rows[] = {
        {"one line, one inline", para({img("/a.png", ""), mtext(" "), img("/b.png", "inline")}), "MediaGroup(Image\"/a.png\" Image\"/b.png\")"},
        {"line end starts a row", para({img("/a.png", "inline"), mtext(LS), img("/b.png", "inline")}), "MediaGroup(Image\"/a.png\" LineBreak Image\"/b.png\")"},
        {"background and left", para({img("/a.png", ""), mtext(" "), img("/b.png", "left")}), "MediaGroup(Image\"/a.png\"), MediaGroup(Image\"/b.png\")"},
        {"white space only", para({mtext(" \t")}), ""},
        {"no children", para({}), ""},
        {"text beside image", para({mtext("see"), img("/a.png", "")}), "Paragraph(Text\"see\" Image\"/a.png\")"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(root(row.element), QString::fromUtf8(row.expected));
    }
    // The first row again, this time for what shape leaves out: the image with the empty alt text
    // must have the foreground layout too, like its inline neighbour and the group around them.
    const auto group = transformedElements(*para({img("/a.png", ""), mtext(" "), img("/b.png", "inline")}), true);
    for (const auto& medium : *group.at(0)->children())
        EXPECT_EQ(medium->layout(), SlideElementLayoutForeground);
    EXPECT_EQ(group.at(0)->layout(), SlideElementLayoutForeground);
    EXPECT_EQ(group.at(0)->scaling(), SlideElementScalingMediaGroup);
}

TEST(MarkdownTransform, QuoteAuthorsFollowADash)
{
    struct Row {
        const char* name;
        MarkdownElementList quote;
        const char* expected;
    };
    // The author is split off only when a dash opens the last line of the quote's last block, and
    // that block is a paragraph. In "To be.", separator, "-- Hamlet", the separator, the dash and
    // the space after it all go, leaving "To be." and "Hamlet". In "-- a", separator, "b", another
    // line follows the dash, so the text stays whole. The space after the dash is optional, and
    // elements after it, such as the Strong, move into the author.
    const Row rows[] = {
        {"sentence then author", {para({mtext("To be." + LS + "-- Hamlet")})}, "Quote(Paragraph(Text\"To be.\") QuoteAuthor(Text\"Hamlet\"))"},
        {"em dash alone", {para({mtext(QString::fromUtf8("\u2014 Someone"))})}, "Quote(QuoteAuthor(Text\"Someone\"))"},
        {"en dash after emphasis", {para({M::emphasisWithChildren({{mtext("Wow")}}), mtext(LS + QString::fromUtf8("\u2013Ann ")), M::strongWithChildren({{mtext("B")}})})}, "Quote(Paragraph(Emphasis(Text\"Wow\")) QuoteAuthor(Text\"Ann \" Strong(Text\"B\")))"},
        {"dash not opening a line", {para({mtext("a -- b")})}, "Quote(Paragraph(Text\"a -- b\"))"},
        {"more lines after the dash", {para({mtext("-- a" + LS + "b")})}, "Quote(Paragraph(Text\"-- a"
                                                                          "\u2028"
                                                                          "b\"))"},
        {"last child a list", {para({mtext("x")}), M::listWithChildren({{M::listItemWithChildren({{mtext("-- y")}}, false)}})}, "Quote(Paragraph(Text\"x\") List(UnorderedListItem(Text\"-- y\")))"},
        {"first blocks kept", {para({mtext("one")}), para({mtext("two" + LS + "\u2014 Me")})}, "Quote(Paragraph(Text\"one\") Paragraph(Text\"two\") QuoteAuthor(Text\"Me\"))"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The expected text can hold U+2028, which takes several bytes in UTF-8, so it is decoded
        // as UTF-8 and not as Latin-1.
        EXPECT_EQ(root(M::quoteWithChildren(row.quote)), QString::fromUtf8(row.expected));
    }
}

TEST(MarkdownTransform, ImageAtTheRootIsGroupedAlone)
{
    EXPECT_EQ(root(img("/a.png", "left")), "MediaGroup(Image\"/a.png\")");
    // With false the image comes back bare, without a MediaGroup around it.
    EXPECT_EQ(shape(transformedElements(*img("/a.png", "left"), false)), "Image\"/a.png\"");
}

// A table's cells of equal plain text, kind and alignment are one element;
// any other cell is made on its own. The table reads as before.
TEST(MarkdownTransform, ATableSharesItsEqualPlainCells)
{
    const auto cell = [](MarkdownElementList children, std::int64_t alignment) {
        return M::tableCellWithChildren(std::move(children), alignment);
    };
    // Makes a new element on every call, as mtext does. Equal cells therefore start as separate
    // Markdown objects, and any sharing in the result comes from comparing what they hold.
    const auto emphasis = [] { return M::emphasisWithChildren(MarkdownElementList{mtext("1")}); };
    // Row 0 is the header, and rows 1 and 2 are alike. Row 3 changes one thing in each column:
    // alignment 1 for 0, an empty text for no child at all, and plain "2" for the emphasised "1".
    const MarkdownElementPtr table = M::tableWithHeader(
        MarkdownElementList{M::tableRowWithChildren({{cell({mtext("1")}, 0), cell({}, 0), cell({emphasis()}, 0)}})},
        MarkdownElementList{M::tableRowWithChildren({{cell({mtext("1")}, 0), cell({}, 0), cell({emphasis()}, 0)}}),
                            M::tableRowWithChildren({{cell({mtext("1")}, 0), cell({}, 0), cell({emphasis()}, 0)}}),
                            M::tableRowWithChildren({{cell({mtext("1")}, 1), cell({mtext("")}, 0), cell({mtext("2")}, 0)}})});
    const SlideElements made = transformedElements(*table, true);
    // Stops the test before front() would be called on an empty list.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(shape(made).toStdString(),
              "Table(TableRow(TableHeader(Text\"1\") TableHeader() TableHeader(Emphasis(Text\"1\")))"
              " TableRow(TableCell(Text\"1\") TableCell() TableCell(Emphasis(Text\"1\")))"
              " TableRow(TableCell(Text\"1\") TableCell() TableCell(Emphasis(Text\"1\")))"
              " TableRow(TableCell(Text\"1\") TableCell(Text\"\") TableCell(Text\"2\")))");
    const SlideElements& rows = *made.front()->children();
    // Returns the raw pointer, so the comparisons below ask whether two places hold the very same
    // object, not whether they look alike. Row 0 is the header, so body rows count from 1.
    const auto at = [&](std::size_t r, std::size_t c) { return (*rows[r]->children())[c].get(); };
    // Body cells of equal text and alignment, and empty body cells.
    EXPECT_EQ(at(1, 0), at(2, 0));
    EXPECT_EQ(at(1, 1), at(2, 1));
    // Not the header's, nor one aligned otherwise, nor an empty text.
    EXPECT_NE(at(0, 0), at(1, 0));
    EXPECT_NE(at(3, 0), at(1, 0));
    // A cell with no children and a cell with one empty Text differ in shape, so sharing them
    // would change how the table reads.
    EXPECT_NE(at(3, 1), at(1, 1));
    // Alignment is missing from the shape text, so this line alone shows that the cell kept its
    // own value beside an equal "1" aligned 0.
    EXPECT_EQ(at(3, 0)->contentAlignment(), 1);
    // Cells with more than plain text stay their own.
    EXPECT_NE(at(1, 2), at(2, 2));
    // The two emphasised cells are equal in value, so the check above can fail only through
    // sharing, not through a difference in content.
    EXPECT_TRUE(at(1, 2)->isEqualToElement(*at(2, 2)));
}

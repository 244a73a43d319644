// Inline parsing, read as input -> call trace (see TraceRenderer.h). Each
// input is one paragraph; the traces show what is inside it.

#include "TraceRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace sm::test {
namespace {

// A trace lists the callbacks in the order their output appears: a quoted run is one plain-text
// call, and a name with braces is a span around its content. The pair of empty quotes in front of
// many constructs is the empty text run before the first active byte.
struct InlineCase {
    const char* name;
    const char* input;
    const char* expected; // the paragraph's content
};

// Strips the four bytes of "p@0{" and the closing brace. A trace of any other shape is returned
// whole, so that a failure message shows what came out instead.
std::string paragraph(const std::string& input, const TraceOptions& options)
{
    std::string out = trace(input, options);
    if (out.rfind("p@0{", 0) == 0 && out.back() == '}')
        return out.substr(4, out.size() - 5);
    return out;
}

void checkParagraphs(const InlineCase* cases, size_t count, const TraceOptions& options = {})
{
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(paragraph(cases[i].input, options), cases[i].expected) << "input: " << cases[i].input;
    }
}

TEST(InlineParsing, PlainRunsAndEmphasis)
{
    // A delimiter opens only if no space follows it and closes only if no space precedes it. Code
    // spans and link brackets are stepped over in the search for a closer, which is why the star
    // inside them does not end the emphasis. A delimiter that finds no partner goes out as text.
    const InlineCase cases[] = {
        {"an empty run before a construct", "*a*", R"t(""em{"a"})t"},
        {"plain text between constructs is one run", "x *a* y z", R"t("x "em{"a"}" y z")t"},
        {"a delimiter before a space opens nothing", "a * b*", R"t("a ""* b""*")t"},
        {"a delimiter after a space closes nothing", "*a *", R"t("""*a ""*")t"},
        {"strong", "**a**", R"t(""strong{"a"})t"},
        {"underscores", "_a_ __b__", R"t(""em{"a"}" "strong{"b"})t"},
        {"single tilde is plain", "~a~", R"t("~a~")t"},
        {"triple", "***a***", R"t(""strem{"a"})t"},
        {"a code span hides the closer", "*a `*` b*", R"t(""em{"a "cs{*}" b"})t"},
        {"link brackets hide the closer", "*a [x*](y) b*", R"t(""em{"a "link(y,null){"x""*"}" b"})t"},
        {"nested", "**a *b* c**", R"t(""strong{"a "em{"b"}" c"})t"},
        {"escaped closer", "*a\\* b*", R"t(""em{"a""*"" b"})t"},
    };
    checkParagraphs(cases, std::size(cases));
}

TEST(InlineParsing, StrikethroughNeedsItsExtension)
{
    TraceOptions options;
    options.extensions = EXT_STRIKETHROUGH;
    // With the extension on, a tilde interrupts plain text even when it opens nothing, hence the
    // split runs. Of three tildes the first is text, the next two open, and the first two of the
    // closing three close, leaving one over.
    const InlineCase cases[] = {
        {"doubled tildes", "~~a~~", R"t(""del{"a"})t"},
        {"single tilde is plain", "~a~", R"t("""~a""~")t"},
        {"tripled tildes", "~~~a~~~", R"t("""~"del{"a"}"""~")t"},
    };
    checkParagraphs(cases, std::size(cases), options);
    // With the extension off the tildes are ordinary bytes and the text stays one run.
    EXPECT_EQ(paragraph("~~a~~", {}), R"t("~~a~~")t");
}

TEST(InlineParsing, TripleDelimitersWithoutStrongEmphasis)
{
    TraceOptions options;
    // With no callback for the triple form, the first star opens a plain emphasis that closes at
    // the first star after the a. The other two opening stars become text inside it and the last
    // two become text after it.
    options.disabled = {"strong_emphasis"};
    EXPECT_EQ(paragraph("***a***", options), R"t(""em{"""*""*a"}"""*""*")t");
}

TEST(InlineParsing, CodeSpans)
{
    // A span closes at the first later run that has at least as many backticks as its opening. If
    // there is none, the opening is tried again with one backtick fewer: for "````a`b``" lengths 4
    // and 3 fail, so two backticks become text, and length 2 then closes at the final pair with
    // the single backtick inside as content.
    const InlineCase cases[] = {
        {"longer fence holds a backtick", "``a`b``", R"t(""cs{a`b})t"},
        {"spaces trimmed; empty is null", "` `", R"t(""cs(null))t"},
        {"a longer closing run closes after its first backticks", "`a``", R"t(""cs{a}"""`")t"},
        {"unclosed is plain", "`a", R"t("""`a")t"},
        {"nothing inside is interpreted", "`*a*`", R"t(""cs{*a*})t"},
        // A run tried again from each of its backticks: those longer than any later run stay one text.
        {"a run with no closer is one text", "a ````", R"t("a ""````")t"},
        {"a shorter part of an unclosed run may still close", "```a``", R"t("""`"cs{a})t"},
        {"a part longer than every later run is text", "````a`b``", R"t("""``"""cs{a`b})t"},
    };
    checkParagraphs(cases, std::size(cases));
}

TEST(InlineParsing, Links)
{
    // The link trace shows destination, title and content; the image trace shows destination,
    // title and the raw alternative text. The destination ends at the first parenthesis that has
    // no backslash before it, and the backslash is removed, so "a\)b" arrives as "a)b". Nested
    // parentheses are not counted.
    const InlineCase cases[] = {
        {"title in quotes", "[text](/a/b \"T\")", R"t(""link(/a/b,T){"text"})t"},
        {"angle brackets and apostrophes", "[text](<u> 'T')", R"t(""link(u,T){"text"})t"},
        {"the first parenthesis ends the link", "[text](/a_(b))", R"t(""link(/a_(b,null){"text"}")")t"},
        {"backslashes in the destination", "[t](a\\)b)", R"t(""link(a)b,null){"t"})t"},
        {"no closing parenthesis", "[a](b", R"t("""[a](b")t"},
        {"empty text gives no content", "[](u)", R"t(""link(u,null){null})t"},
        {"image", "![alt](p.png)", R"t("!"img(p.png,null,alt))t"},
        {"image text is not parsed", "![*a*](p)", R"t("!"img(p,null,*a*))t"},
        {"unmatched bracket", "[a", R"t("""[a")t"},
    };
    checkParagraphs(cases, std::size(cases));
}

// With plain_text set, the "!" went out through it and stays: the caller
// removes it (see the trace above). Without, the engine takes it back.
TEST(InlineParsing, ImageMarkIsRemovedWhenItEndsTheOutput)
{
    TraceOptions options;
    options.disabled = {"plain_text"};
    EXPECT_EQ(paragraph("See ![logo](x.png)", options), "See img(x.png,null,logo)");
}

TEST(InlineParsing, ReferenceLinks)
{
    // Names are compared without regard to case, and a line feed in a name equals a space. The
    // definitions are removed before the paragraph is parsed, so only the last paragraph of each
    // trace matters.
    const InlineCase cases[] = {
        {"definition found in any case", "[id]: /talk/x.png 'T'\n\n[a][ID]",
         R"t(""link(/talk/x.png,T){"a"})t"},
        {"whitespace between the brackets", "[r]: /u\n\n[text] [r]", R"t(""link(/u,null){"text"})t"},
        {"empty name: the text is the name", "[r]: /u\n\n[R][]", R"t(""link(/u,null){"R"})t"},
        {"shortcut ends at its bracket", "[text]: /u\n\n[Text] more", R"t(""link(/u,null){"Text"}" more")t"},
        {"line feed in a shortcut name counts as a space", "[a b]: /u\n\n[a\nb]", R"t(""link(/u,null){"a\nb"})t"},
        {"the later definition wins", "[a]: /1\n[a]: /2\n\n[a]", R"t(""link(/2,null){"a"})t"},
        {"unknown names stay plain", "[a]: /1\n\n[b]", R"t("""[b]")t"},
        {"a title on the next line", "[a]: /u\n  'Title'\n\n[a]", R"t(""link(/u,Title){"a"})t"},
    };
    for (const InlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = trace(c.input);
        // The removed definitions leave an empty line behind, so the paragraph does not start at
        // offset 0 and the helper above would not strip its wrapper. The last "p@" is located
        // here, and its content is cut out between the braces.
        size_t at = out.rfind("p@");
        ASSERT_NE(at, std::string::npos) << out;
        size_t open = out.find('{', at);
        EXPECT_EQ(out.substr(open + 1, out.size() - open - 2), c.expected) << out;
    }
}

TEST(InlineParsing, EscapesAndEntities)
{
    // A backslash disappears only in front of a byte that can be escaped; before a letter it
    // stays. An entity is recognised by its closing semicolon, not by a known name, so even "&;"
    // goes to the callback, unchanged.
    const InlineCase cases[] = {
        {"escaped star", "\\*", R"t("""*")t"},
        {"escaped dollar", "\\$", R"t("""$")t"},
        {"other bytes keep the backslash", "\\a", R"t("""\a")t"},
        {"entities are not decoded", "&amp; &#38; &;", R"t(""ent(&amp;)" "ent(&#38;)" "ent(&;))t"},
        {"no semicolon, no entity", "&copy & b", R"t("""&copy ""& b")t"},
    };
    checkParagraphs(cases, std::size(cases));

    TraceOptions options;
    // A backslash at the very end has nothing to escape and is kept.
    options.disabled = {"plain_text"};
    EXPECT_EQ(paragraph("foo\\", options), "foo\\");
}

TEST(InlineParsing, Tags)
{
    TraceOptions plain;
    EXPECT_EQ(paragraph("<b>x</b>", plain), R"t(""tag(<b>)"x"tag(</b>))t");

    TraceOptions content;
    // The engine now looks for a closing tag with the same name and hands over the bytes in
    // between unparsed. The closing tag is consumed with them, so it has no call of its own; when
    // none matches, the text after the tag is parsed as usual.
    content.parseTagContent = true;
    const InlineCase cases[] = {
        {"content up to the closing tag", "<b>x</b>", R"t(""tag(<b>)tagc(<b>){x})t"},
        {"only the name is compared", "<span class=a>x</span>", R"t(""tag(<span class=a>)tagc(<span class=a>){x})t"},
        {"another closing tag does not match", "<b>x</i>", R"t(""tag(<b>)"x"tag(</i>))t"},
        {"no closing tag", "<b>x", R"t(""tag(<b>)"x")t"},
    };
    checkParagraphs(cases, std::size(cases), content);
}

TEST(InlineParsing, RefusedTagContentLeavesTheTagAsText)
{
    TraceOptions options;
    options.parseTagContent = true;
    // The plain tag callback has already written by the time the content callback declines, so the
    // tag shows up twice: once from that call and once as text.
    options.refused = {"tag_with_content"};
    EXPECT_EQ(paragraph("<b>x</b>", options), R"t(""tag(<b>)"<b>x"tag(</b>))t");
}

TEST(InlineParsing, NestingLimitDropsDeepSpans)
{
    TraceOptions options;
    options.maxNesting = 3;
    // Paragraph buffer, then one span buffer per emphasis level: the text
    // inside the third level is dropped, its callback still called.
    EXPECT_EQ(paragraph("_a **b *c* b** a_", options), R"t(""em{"a "strong{"b "em{}" b"}" a"})t");
}

TEST(InlineParsing, DelimiterBudgetLeavesOrdinaryTextAlone)
{
    std::string input, expected = "\"\"";
    for (int i = 0; i < 5000; ++i) {
        input += "*a* b :c: ";
        // Each round after the first starts with the tail of the round before it, " b :c: ",
        // because the text between two constructs arrives as one run; the line after the loop adds
        // the last tail. With 20,000 delimiters in 50,000 bytes, every span must still be found.
        expected += i ? "\" b \"emoji(c)\" \"em{\"a\"}" : "em{\"a\"}";
    }
    expected += "\" b \"emoji(c)\" \"";
    EXPECT_EQ(paragraph(input, {}), expected);
}

TEST(InlineParsing, AngleBracketLinks)
{
    // The number is the kind of link: 1 for a URL with a scheme, 2 for an e-mail address. A space
    // inside the brackets makes the same bytes a tag.
    const InlineCase cases[] = {
        {"a scheme link", "<doc:intro>", R"t(""autolink(1,doc:intro))t"},
        {"an e-mail link", "<me@example.com>", R"t(""autolink(2,me@example.com))t"},
        {"a space ends the URL: a tag", "<a:b c>", R"t(""tag(<a:b c>))t"},
        {"unclosed", "<a:b", R"t("""<a"":b")t"},
    };
    checkParagraphs(cases, std::size(cases));

    TraceOptions options;
    // With no autolink callback, the bracketed text is offered to the tag callback instead.
    options.disabled = {"autolink"};
    EXPECT_EQ(paragraph("<doc:intro>", options), R"t(""tag(<doc:intro>))t");
}

TEST(InlineParsing, LineBreaksNeedTheirSlot)
{
    TraceOptions options;
    options.lineBreaks = true;
    options.disabled = {"plain_text"};
    // Two spaces before the line feed make a break and are removed with it. A single space makes
    // none, so both it and the line feed stay; the trace writes the line feed as a backslash and
    // an n.
    EXPECT_EQ(paragraph("a  \nb", options), "abrb");
    EXPECT_EQ(paragraph("a \nb", options), "a \\nb");
}

TEST(InlineParsing, BareAutolinks)
{
    TraceOptions options;
    options.extensions = EXT_AUTOLINK;
    // The start of a link has already been written as text when the link is recognised. Without
    // this callback the text sits unchanged at the end of the output, where the engine can find it
    // and take it back.
    options.disabled = {"plain_text"};
    // Closing punctuation, an unbalanced parenthesis and a trailing entity are left outside the
    // link. A www name is given the http scheme in its destination, while its text stays as typed.
    const InlineCase cases[] = {
        {"a URL", "see http://example.com/x.", "see autolink(1,http://example.com/x)."},
        {"an e-mail address", "mail me@example.com now", "mail autolink(2,me@example.com) now"},
        {"a www name", "go www.example.com", "go link(http://www.example.com,null){www.example.com}"},
        {"unbalanced parenthesis dropped", "(http://a.b/c)", "(autolink(1,http://a.b/c))"},
        {"balanced parenthesis kept", "http://a.b/(c)", "autolink(1,http://a.b/(c))"},
        {"an entity at the end", "http://a.b/c&amp;", "autolink(1,http://a.b/c)ent(&amp;)"},
        {"no domain dot", "http://localhost", "http://localhost"},
        {"not inside link text", "[http://a.b](u)", "link(u,null){http://a.b}"},
    };
    checkParagraphs(cases, std::size(cases), options);
}

TEST(InlineParsing, BareAutolinksTakeBackOnlyTheBytesTheyFind)
{
    // The scheme went out through plain_text, which wrote something else:
    // cutting four bytes off the output would cut into that callback's
    // output, so it stays, and the link carries the scheme again.
    TraceOptions options;
    options.extensions = EXT_AUTOLINK;
    EXPECT_EQ(paragraph("see http://a.b", options), R"t("see http"autolink(1,http://a.b))t");
}

TEST(InlineParsing, Superscript)
{
    TraceOptions options;
    options.extensions = EXT_SUPERSCRIPT;
    // Without parentheses the raised text ends at the first space. With them it is everything
    // between, and the parentheses are dropped; an empty pair produces no call at all.
    const InlineCase cases[] = {
        {"a word", "x^2 y", R"t("x"sup{"2"}" y")t"},
        {"parentheses", "x^(a b)", R"t("x"sup{"a b"})t"},
        {"empty parentheses are dropped", "x^()", R"t("x")t"},
        {"a lone caret", "x^", R"t("x""^")t"},
    };
    checkParagraphs(cases, std::size(cases), options);
}

} // namespace
} // namespace sm::test

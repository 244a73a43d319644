/*
 * Checks the Markdown parser from source text to element tree. In most tests the tree is turned
 * into an indented text dump and compared with the expected one, with DeckLikeDelegate deciding
 * which tags, metadata and commands the parser accepts. Other tests look at the elements
 * themselves, for the limit on nested tags, shared table cells, elements that outlive their parser
 * and thread, and repeated parses. The extension switches are covered both when passed in and when
 * read from the user defaults.
 */
#include "markdown/MarkdownParser.h"
#include "markdown/MarkdownTreeDump.h"

#include "foundation/RezovadorIdeConfiguration.h"

#include <gtest/gtest.h>

#include <QSet>

#include <thread>

namespace sm {
namespace {

// Answers like the deck parser: the inline tags "sub", "br", "a" and "sup",
// a few metadata keys and commands, and "footer" as Markdown.
class DeckLikeDelegate : public MarkdownParserDelegate {
public:
    QSet<QString> tags = {QStringLiteral("sub"), QStringLiteral("br"), QStringLiteral("a"), QStringLiteral("sup")};
    // Empty unless a test fills it. A tag listed here must be in tags as well, since one set
    // accepts the tag and the other asks for its content as raw text.
    QSet<QString> contentTags;
    QSet<QString> metadataKeys = {QStringLiteral("theme"), QStringLiteral("footer"), QStringLiteral("slidenumbers")};
    // The two command sets differ on purpose: "build-lists" is in both, "hide-footer" is accepted
    // without a value and "slidenumbers" just with one. That lets "[.slidenumbers]" show the
    // parser's second question after a refusal.
    QSet<QString> commandKeys = {QStringLiteral("build-lists"), QStringLiteral("hide-footer")};
    QSet<QString> valueCommandKeys = {QStringLiteral("build-lists"), QStringLiteral("slidenumbers")};
    // "footer" is in neither command set, so a footer command gets into the tree through this
    // answer alone.
    QSet<QString> markdownKeys = {QStringLiteral("footer")};
    // Names the parser asked about, in order and with repeats, refused ones included.
    QStringList tagQuestions;

    bool shouldIncludeTagWithName(const QString& name) override
    {
        tagQuestions << name;
        // Compared without lower-casing, unlike the keys below: the parser has to hand over tag
        // names in lower case itself, which TagNamesReachTheDelegateLowerCased relies on.
        return tags.contains(name);
    }
    bool shouldParseContentOfTagWithName(const QString& name) override { return contentTags.contains(name); }
    bool shouldParseMetadataWithKey(const QString& key) override { return metadataKeys.contains(key.toLower()); }
    bool shouldParseCommandWithKey(const QString& key) override { return commandKeys.contains(key.toLower()); }
    bool shouldParseCommandWithKey(const QString& key, const QString&) override
    {
        return valueCommandKeys.contains(key.toLower());
    }
    bool shouldTransformCommandValueToMarkdownWithKey(const QString& key, const QString&) override
    {
        return markdownKeys.contains(key.toLower());
    }
};

// One row of a table test: the name shows up in the failure trace, and the dump must match to the
// last line feed. An element with a position is followed by "@" and its offset; one without has no
// such mark.
struct DumpCase {
    const char* name;
    const char* markdown;
    const char* dump;
};

// Parses with a parser of its own for each call, so no state carries over between rows. A null
// delegate here means DeckLikeDelegate, not "no delegate"; a test of the parser without one must
// build the parser itself. The delegate is declared before the parser and therefore outlives it.
QString dumpOf(const QString& markdown, const QUrl& base = QUrl(), MarkdownParserDelegate* delegate = nullptr,
               MarkdownExtensionSwitches switches = {})
{
    DeckLikeDelegate deckLike;
    MarkdownParser parser(switches);
    parser.setDelegate(delegate ? delegate : &deckLike);
    return dumpMarkdownTree(parser.parse(markdown, base));
}

// Runs the rows from begin up to, but not including, end with the default delegate and switches.
// The trace names the row, and a failed row does not stop the ones after it.
void expectDumps(const DumpCase* begin, const DumpCase* end, const QUrl& base = QUrl())
{
    for (const DumpCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        EXPECT_EQ(dumpOf(QString::fromUtf8(c->markdown), base).toStdString(), std::string(c->dump));
    }
}

TEST(MarkdownParser, TextRuns)
{
    const DumpCase cases[] = {
        {"empty", "", ""},
        {"blank lines", "\n\n  \n", ""},
        {"spaces and tabs collapse", "a  \t b", "Paragraph @0\n  Text \"a b\"\n"},
        {"a single space or tab stays", "a b", "Paragraph @0\n  Text \"a b\"\n"},
        {"entities stay as written and texts are not merged", "x &amp; y",
         "Paragraph @0\n  Text \"x \"\n  Text \"&amp;\"\n  Text \" y\"\n"},
        {"trailing backslash", "foo\\", "Paragraph @0\n  Text \"foo\"\n"},
        {"line inside a paragraph", "a\nb", "Paragraph @0\n  Text \"a\\u2028b\"\n"},
        {"emphasis", "*a* **b** ~~c~~",
         "Paragraph @0\n  Emphasis\n    Text \"a\"\n  Text \" \"\n  Strong\n    Text \"b\"\n  Text \" \"\n"
         "  Strikethrough\n    Text \"c\"\n"},
        {"tripled delimiters are emphasis and strong together", "***x*** ___y___",
         "Paragraph @0\n  Emphasis\n    Strong\n      Text \"x\"\n  Text \" \"\n  Emphasis\n    Strong\n      Text \"y\"\n"},
        {"strong around emphasis stays", "**_x_**", "Paragraph @0\n  Strong\n    Emphasis\n      Text \"x\"\n"},
        {"emphasis around strong stays", "_**x**_", "Paragraph @0\n  Emphasis\n    Strong\n      Text \"x\"\n"},
        {"inline code keeps its line feed as a separator", "`a\nb`", "Paragraph @0\n  InlineCode \"a\\u2028b\"\n"},
        {"emoji", "Hi :wave:", "Paragraph @0\n  Text \"Hi \"\n  Emoji \"wave\"\n"},
        {"math trims its line feeds", "$$\nx^2\n$$", "Paragraph @0\n  Math \"x^2\"\n"},
    };
    expectDumps(std::begin(cases), std::end(cases));
}

TEST(MarkdownParser, Blocks)
{
    // Offsets count characters of the source: in "a\n\n---\n\nb" the rule starts at 3 and the last
    // paragraph at 8. Inside a list item they count from the item's own text, so "b" in "- a\n\n
    // b\n" is at 3 although it stands at 7 in the whole source. Column alignment is 0 for left or
    // unspecified, 1 for right and 2 for centre.
    const DumpCase cases[] = {
        {"header", "# Title", "Header1\n  Text \"Title\"\n"},
        {"header level 6", "###### Six", "Header6\n  Text \"Six\"\n"},
        {"rule between paragraphs", "a\n\n---\n\nb",
         "Paragraph @0\n  Text \"a\"\nHorizontalRule @3\nParagraph @8\n  Text \"b\"\n"},
        {"indented code has an empty language", "    code\n", "CodeBlock \"code\" {\"codeLanguage\":\"\"}\n"},
        {"fence without info", "```\nx\n```\n", "CodeBlock \"x\" {\"codeLanguage\":\"\"}\n"},
        {"fence with its whole info line", "```swift, [.highlight: 2]\nlet a\n```\n",
         "CodeBlock \"let a\" {\"codeLanguage\":\"swift, [.highlight: 2]\"}\n"},
        {"unordered item loses its leading blanks", "-   item",
         "List\n  UnorderedListItem\n    Text \"item\"\n"},
        {"ordered list", "1. one\n2. two\n",
         "List\n  OrderedListItem\n    Text \"one\"\n  OrderedListItem\n    Text \"two\"\n"},
        {"quote", "> wise words", "Quote\n  Paragraph @0\n    Text \"wise words\"\n"},
        {"table alignments", "| a | b | c | d |\n|:--|--:|:-:|---|\n| 1 | 2 | 3 | 4 |\n",
         "Table\n  TableRow\n"
         "    TableHeaderCell {\"alignmentKey\":0}\n      Text \"a\"\n"
         "    TableHeaderCell {\"alignmentKey\":1}\n      Text \"b\"\n"
         "    TableHeaderCell {\"alignmentKey\":2}\n      Text \"c\"\n"
         "    TableHeaderCell {\"alignmentKey\":0}\n      Text \"d\"\n"
         "  TableRow\n"
         "    TableCell {\"alignmentKey\":0}\n      Text \"1\"\n"
         "    TableCell {\"alignmentKey\":1}\n      Text \"2\"\n"
         "    TableCell {\"alignmentKey\":2}\n      Text \"3\"\n"
         "    TableCell {\"alignmentKey\":0}\n      Text \"4\"\n"},
        {"link with title", "[t](/a \"T\")", "Paragraph @0\n  Link \"T\" {\"path\":\"/a\"}\n    Text \"t\"\n"},
        {"link without title has an empty title", "[t](/a)",
         "Paragraph @0\n  Link \"\" {\"path\":\"/a\"}\n    Text \"t\"\n"},
        {"autolinks have no title", "<http://x.com/y> <me@x.com>",
         "Paragraph @0\n  Link {\"path\":\"http://x.com/y\"}\n    Text \"http://x.com/y\"\n  Text \" \"\n"
         "  Link {\"path\":\"me@x.com\"}\n    Text \"me@x.com\"\n"},
        {"empty code span", "` `", "Paragraph @0\n  InlineCode \"\"\n"},
        {"HTML block keeps its raw text", "<div>\nraw\n</div>\n", "HTMLBlock \"<div>\\nraw\\n</div>\\n\"\n"},
        {"positions inside an item count from the item", "- a\n\n  b\n",
         "List\n  UnorderedListItem\n    Paragraph @0\n      Text \"a\"\n    Paragraph @3\n      Text \"b\"\n"},
        {"footnote", "x[^1]\n\n[^1]: Note",
         "Paragraph @0\n  Text \"x\"\n  Footnote \"1\"\n    Paragraph @0\n      Text \"Note\"\n"},
        {"every citation of a footnote carries its text", "x[^1] y[^1]\n\n[^1]: *Note*",
         "Paragraph @0\n  Text \"x\"\n  Footnote \"1\"\n    Paragraph @0\n      Emphasis\n        Text \"Note\"\n"
         "  Text \" y\"\n  Footnote \"1\"\n    Paragraph @0\n      Emphasis\n        Text \"Note\"\n"},
    };
    expectDumps(std::begin(cases), std::end(cases));
}

TEST(MarkdownParser, DeepListsKeepAllTheirText)
{
    const struct {
        const char* name;
        int levels;
        const char* indent;
        // Equals the number of levels up to ten nested lists. With 14 levels it stays at 10, and
        // the four deeper items remain as text in the tenth list.
        int expectedLists;
    } rows[] = {
        {"four levels by four spaces", 4, "    ", 4},
        {"eight levels by four spaces", 8, "    ", 8},
        {"eight levels by two spaces", 8, "  ", 8},
        {"eight levels by tabs", 8, "\t", 8},
        {"beyond the limit the deeper items are text of the deepest list", 14, "  ", 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString markdown, prefix;
        for (int level = 1; level <= row.levels; ++level) {
            // The prefix grows after the line is added, so level 1 has no indent and level n has n
            // - 1 of them.
            markdown += prefix + QStringLiteral("- item %1 with **bold**\n").arg(level);
            prefix += QString::fromUtf8(row.indent);
        }
        const QString dump = dumpOf(markdown);
        for (int level = 1; level <= row.levels; ++level)
            EXPECT_TRUE(dump.contains(QStringLiteral("item %1 with").arg(level))) << level << "\n"
                                                                                  << dump.toStdString();
        // The line feed belongs to the pattern: without it "UnorderedListItem" would be counted as
        // a list too.
        EXPECT_EQ(dump.count(QStringLiteral("List\n")), row.expectedLists) << dump.toStdString();
        // Holds beyond the list limit as well: items that became text still have their bold
        // parsed, so 14 levels give 14 Strong elements.
        EXPECT_EQ(dump.count(QStringLiteral("Strong\n")), row.levels);
    }
}

TEST(MarkdownParser, InlineTags)
{
    // An accepted tag appears as an HTMLTag with its name and attributes, a refused or unmatched
    // one as its source text. Matching goes by nesting, not by name, so a closing tag can end an
    // element of another name. A br opens no level, which leaves nothing for a later closing tag
    // to close.
    const DumpCase cases[] = {
        {"sub nests its text", "H<sub>2</sub>O",
         "Paragraph @0\n  Text \"H\"\n  HTMLTag {\"tagAttributes\":{},\"tagName\":\"sub\"}\n    Text \"2\"\n"
         "  Text \"O\"\n"},
        {"br closes itself", "a<br>b",
         "Paragraph @0\n  Text \"a\"\n  HTMLTag {\"tagAttributes\":{},\"tagName\":\"br\"}\n  Text \"b\"\n"},
        {"a closing br is a br", "a</br>b",
         "Paragraph @0\n  Text \"a\"\n  HTMLTag {\"tagAttributes\":{},\"tagName\":\"br\"}\n  Text \"b\"\n"},
        {"refused tags are literal", "<span>x</span>",
         "Paragraph @0\n  Text \"<span>\"\n  Text \"x\"\n  Text \"</span>\"\n"},
        {"a closing tag closes the innermost tag", "x<sup>2</sub>y",
         "Paragraph @0\n  Text \"x\"\n  HTMLTag {\"tagAttributes\":{},\"tagName\":\"sup\"}\n    Text \"2\"\n"
         "  Text \"y\"\n"},
        {"empty tag has no children", "<sup></sup>",
         "Paragraph @0\n  HTMLTag {\"tagAttributes\":{},\"tagName\":\"sup\"}\n"},
        {"anchor keeps its attributes", "<a id=\"intro\">Hi</a>",
         "Paragraph @0\n  HTMLTag {\"tagAttributes\":{\"id\":\"intro\"},\"tagName\":\"a\"}\n    Text \"Hi\"\n"},
        // A closing tag with nothing open stays literal: it pops no level.
        {"closing tag with nothing open", "a</sub>b", "Paragraph @0\n  Text \"a\"\n  Text \"</sub>\"\n  Text \"b\"\n"},
        // An unclosed tag keeps its text, and what follows it, as literal text.
        {"unclosed tag", "x<sup>2", "Paragraph @0\n  Text \"x\"\n  Text \"<sup>\"\n  Text \"2\"\n"},
        // The closing tag closes the inner tag, so the outer one never closes.
        {"outer tag left open", "<sub>a<sup>b</sub>c",
         "Paragraph @0\n  Text \"<sub>\"\n  Text \"a\"\n  HTMLTag {\"tagAttributes\":{},\"tagName\":\"sup\"}\n"
         "    Text \"b\"\n  Text \"c\"\n"},
    };
    expectDumps(std::begin(cases), std::end(cases));
}

TEST(MarkdownParser, TagsNestOnlyToACappedDepth)
{
    // Ten tags more than the parser nests, so the innermost ten pairs must be refused.
    const int depth = MarkdownParser::MaximumTagDepth + 10;
    QString text = QStringLiteral("x");
    for (int i = 0; i < depth; ++i)
        text = QStringLiteral("<sup>") + text + QStringLiteral("</sup>");
    DeckLikeDelegate delegate;
    MarkdownParser parser{MarkdownExtensionSwitches()};
    parser.setDelegate(&delegate);
    const auto elements = parser.parse(text);
    ASSERT_EQ(elements.size(), 1u);

    // Walk the chain of tags; the texts of the refused ones sit in the innermost.
    int tags = 0;
    // The first element is the paragraph, and its first child is the outermost tag.
    MarkdownElementPtr e = elements.front()->children()->front();
    while (e->type() == MarkdownElementTypeHTMLTag) {
        ++tags;
        ASSERT_TRUE(e->children());
        // An accepted tag above the limit holds exactly one child, the next tag. Several children
        // mean that the refused tags have been reached, and the loop stops with e on the last
        // accepted tag. Without a limit the walk would end on the text "x", and the type check
        // below would fail.
        if (e->children()->size() != 1)
            break;
        e = e->children()->front();
    }
    EXPECT_EQ(tags, MarkdownParser::MaximumTagDepth);
    EXPECT_EQ(e->type(), MarkdownElementTypeHTMLTag);
    // The ten refused pairs lie flat as text around "x": ten opening tags, the text and ten
    // closing tags, 2 * 10 + 1 = 21 children.
    ASSERT_EQ(e->children()->size(), std::size_t(2 * (depth - MarkdownParser::MaximumTagDepth) + 1));
    EXPECT_EQ(e->children()->front()->content(), QStringLiteral("<sup>"));
    EXPECT_EQ(e->children()->back()->content(), QStringLiteral("</sup>"));

    // A very deep text still compares and hashes.
    QString deep = QStringLiteral("y");
    // Far more levels than the limit. Since the tree stops nesting at MaximumTagDepth, comparing
    // and hashing it need not go 20000 levels deep.
    for (int i = 0; i < 20000; ++i)
        deep = QStringLiteral("<sub>") + deep + QStringLiteral("</sub>");
    const auto a = parser.parse(deep);
    const auto b = parser.parse(deep);
    EXPECT_TRUE(sameElements(a, b));
    EXPECT_EQ(hashValue(a), hashValue(b));
}

TEST(MarkdownParser, ContentTagsArriveWithTheirRawText)
{
    DeckLikeDelegate delegate;
    // Replaces the empty set for this test, while "b" is added to the tags already accepted. The
    // expected tag carries "x *y*" as its content and has no children, so the stars inside are not
    // read as emphasis.
    delegate.contentTags = {QStringLiteral("b")};
    delegate.tags.insert(QStringLiteral("b"));
    EXPECT_EQ(dumpOf(QStringLiteral("a<b>x *y*</b>"), QUrl(), &delegate).toStdString(),
              "Paragraph @0\n  Text \"a\"\n  HTMLTag \"x *y*\" {\"tagAttributes\":{},\"tagName\":\"b\"}\n");
}

TEST(MarkdownParser, TagNamesReachTheDelegateLowerCased)
{
    DeckLikeDelegate delegate;
    EXPECT_EQ(dumpOf(QStringLiteral("H<SUB>2</SUB>"), QUrl(), &delegate).toStdString(),
              "Paragraph @0\n  Text \"H\"\n  HTMLTag {\"tagAttributes\":{},\"tagName\":\"sub\"}\n    Text \"2\"\n");
    // Two entries for one pair of tags: the delegate is asked for the opening tag and again for
    // the closing one.
    EXPECT_EQ(delegate.tagQuestions, QStringList({QStringLiteral("sub"), QStringLiteral("sub")}));
}

TEST(MarkdownParser, MetadataAndCommands)
{
    // A key refused in the metadata header turns the rest into ordinary Markdown, even "footer",
    // which would be accepted by itself. The paragraph after it is at 0 although "theme: A" stands
    // before it, so offsets count from the end of the header. Keys keep the case they were written
    // in, and values lose the blanks around them. The footer value goes through a nested parse
    // without a delegate, which is why its <br> stays text although the outer delegate accepts br.
    const DumpCase cases[] = {
        {"metadata header", "theme: Next\nFooter :  x \n\n# Hi",
         "Metadata \"Next\" {\"metadataKey\":\"theme\"}\nMetadata \"x\" {\"metadataKey\":\"Footer\"}\n"
         "Header1\n  Text \"Hi\"\n"},
        {"a refused key ends the header", "theme: A\nauthor: me\nfooter: x\n",
         "Metadata \"A\" {\"metadataKey\":\"theme\"}\nParagraph @0\n  Text \"author\"\n  Text \": me\\u2028footer\"\n"
         "  Text \": x\"\n"},
        {"command", "[.build-lists]", "Command {\"MarkdownElementCommandKey\":\"build-lists\"} @0\n"},
        {"command with value", "[.build-lists: true]",
         "CommandWithValue \"true\" {\"MarkdownElementCommandKey\":\"build-lists\"} @0\n"},
        {"empty value gives no content", "[.slidenumbers:   ]",
         "CommandWithValue {\"MarkdownElementCommandKey\":\"slidenumbers\"} @0\n"},
        {"a command refused without value is offered with one", "[.slidenumbers]",
         "CommandWithValue {\"MarkdownElementCommandKey\":\"slidenumbers\"} @0\n"},
        {"key case is kept", "[.Build-Lists]", "Command {\"MarkdownElementCommandKey\":\"Build-Lists\"} @0\n"},
        // A colon that opens no emoji starts a new text run.
        {"refused command is a paragraph", "[.unknown: x]", "Paragraph @0\n  Text \"[.unknown\"\n  Text \": x]\"\n"},
        {"footer value parsed as Markdown without a delegate", "[.footer: **Bold** <br> end]",
         "CommandWithValue {\"MarkdownElementCommandKey\":\"footer\"} @0\n  Paragraph @0\n    Strong\n"
         "      Text \"Bold\"\n    Text \" \"\n    Text \"<br>\"\n    Text \" end\"\n"},
    };
    expectDumps(std::begin(cases), std::end(cases));
}

TEST(MarkdownParser, Images)
{
    const QUrl talk(QStringLiteral("file:///talk/"));
    // The "!" that opens an image must not stay behind in the text before it, as "See " shows,
    // while one the author wrote, as in "Wow! ", must stay.
    const DumpCase cases[] = {
        {"relative path with an escape", "See ![logo](img/my%20logo.png)",
         "Paragraph @0\n  Text \"See \"\n  Image {\"altText\":\"logo\",\"path\":\"file:///talk/img/my%20logo.png\"}\n"},
        {"image first in its paragraph", "![fit](a.png)",
         "Paragraph @0\n  Image {\"altText\":\"fit\",\"path\":\"file:///talk/a.png\"}\n"},
        {"spaces and non-ASCII are escaped", "![](b c/ä.png)",
         "Paragraph @0\n  Image {\"altText\":\"\",\"path\":\"file:///talk/b%20c/%C3%A4.png\"}\n"},
        {"a fragment stays", "![](a.svg#part)",
         "Paragraph @0\n  Image {\"altText\":\"\",\"path\":\"file:///talk/a.svg#part\"}\n"},
        {"scheme-relative link", "![](://example.com/a.png)",
         "Paragraph @0\n  Image {\"altText\":\"\",\"path\":\"http://example.com/a.png\"}\n"},
        {"absolute URL", "![](https://example.com/a.png)",
         "Paragraph @0\n  Image {\"altText\":\"\",\"path\":\"https://example.com/a.png\"}\n"},
        {"empty link", "![a]()", "Paragraph @0\n  Image {\"altText\":\"a\",\"path\":\"\"}\n"},
        {"a broken escape is taken literally", "![](100%.png)",
         "Paragraph @0\n  Image {\"altText\":\"\",\"path\":\"file:///talk/100%25.png\"}\n"},
        {"exclamation mark before other text stays", "Wow! ![](a.png)",
         "Paragraph @0\n  Text \"Wow! \"\n  Image {\"altText\":\"\",\"path\":\"file:///talk/a.png\"}\n"},
    };
    // The base URL is passed on to each parse; without it the relative paths would stay relative.
    expectDumps(std::begin(cases), std::end(cases), talk);
}

TEST(MarkdownParser, EmptyTextKeepsTheBaseURL)
{
    MarkdownParser parser{MarkdownExtensionSwitches()};
    parser.parse(QStringLiteral("x"), QUrl(QStringLiteral("file:///a/")));
    EXPECT_TRUE(parser.parse(QString(), QUrl(QStringLiteral("file:///b/"))).empty());
    EXPECT_EQ(parser.baseURL(), QUrl(QStringLiteral("file:///a/")));
}

TEST(MarkdownParser, WithoutDelegateEverythingIsRefused)
{
    // Built by hand because dumpOf would put in its own delegate. With none set, the metadata
    // line, the command and the tag all come out as text. The offsets count from the very start,
    // as no header is taken off: "theme: x" and two line feeds put the command at 10, and its 14
    // characters and two more line feeds put the last paragraph at 26.
    MarkdownParser parser{MarkdownExtensionSwitches()};
    EXPECT_EQ(dumpMarkdownTree(parser.parse(QStringLiteral("theme: x\n\n[.build-lists]\n\na<br>b"))).toStdString(),
              "Paragraph @0\n  Text \"theme\"\n  Text \": x\"\nParagraph @10\n  Text \"[.build-lists]\"\n"
              "Paragraph @26\n  Text \"a\"\n  Text \"<br>\"\n  Text \"b\"\n");
}

TEST(MarkdownParser, SwitchesChooseTheExtensions)
{
    // With the three switches off a fixed set of flags remains. The first switch adds 0x2 and the
    // second 0x1000; with all three on the value also gains 0x2000, which is the third.
    EXPECT_EQ(MarkdownParser::extensionFlags({false, false, false}), 0x0E14u);
    EXPECT_EQ(MarkdownParser::extensionFlags({true, false, false}), 0x0E16u);
    EXPECT_EQ(MarkdownParser::extensionFlags({false, true, false}), 0x1E14u);
    EXPECT_EQ(MarkdownParser::extensionFlags({true, true, true}), 0x3E16u);

    const QString table = QStringLiteral("| a |\n|---|\n| 1 |\n");
    EXPECT_TRUE(dumpOf(table, QUrl(), nullptr, {true, true, true}).startsWith(QStringLiteral("Table")));
    // With tables off the same source falls back to a paragraph. The command line below does so
    // too when the second switch is off, although the delegate would accept the command.
    EXPECT_TRUE(dumpOf(table, QUrl(), nullptr, {false, true, true}).startsWith(QStringLiteral("Paragraph")));
    EXPECT_TRUE(dumpOf(QStringLiteral("[.build-lists]"), QUrl(), nullptr, {true, false, true})
                    .startsWith(QStringLiteral("Paragraph")));

    // The source is asked at every parse.
    MarkdownExtensionSwitches current;
    // The lambda captures the switches by reference, so the change below reaches a parser that
    // already exists. They are declared before the parser and so live longer than it does.
    MarkdownParser parser([&current] { return current; });
    EXPECT_EQ(parser.parse(table).front()->type(), MarkdownElementTypeTable);
    current.tablesEnabled = false;
    EXPECT_EQ(parser.parse(table).front()->type(), MarkdownElementTypeParagraph);
}

TEST(MarkdownParser, ReadsTheUserSwitchesAtEveryParse)
{
    RezovadorIdeConfiguration configuration;
    // Gives the keys their default values. Tables are on by default, which the first parse depends
    // on and to which the last one returns once the stored value is removed.
    configuration.registerStandardUserDefaults();
    UserDefaults& defaults = configuration.userDefaults();
    const QString table = QStringLiteral("| a |\n|---|\n| 1 |\n");
    // Made once and used for the three parses without being told of the changes: a parser that
    // read the switches in its constructor would fail the second check.
    MarkdownParser parser;
    EXPECT_EQ(parser.parse(table).front()->type(), MarkdownElementTypeTable);
    defaults.setValue(RezovadorIdeConfiguration::TablesEnabledKey, false);
    EXPECT_EQ(parser.parse(table).front()->type(), MarkdownElementTypeParagraph);
    defaults.removeValue(RezovadorIdeConfiguration::TablesEnabledKey);
    EXPECT_EQ(parser.parse(table).front()->type(), MarkdownElementTypeTable);
}

TEST(MarkdownParser, ElementsOutliveTheirParserAndThread)
{
    const QString text = QStringLiteral("# A\n\n[.footer: *x*]\n\nb **c**\n");
    MarkdownElementList kept;
    MarkdownElementPtr footer;
    {
        DeckLikeDelegate delegate;
        MarkdownParser parser{MarkdownExtensionSwitches()};
        parser.setDelegate(&delegate);
        // The list and the footer pointer are declared outside this scope, so they survive the
        // parser and the delegate. Nothing read afterwards may refer back to either.
        kept = parser.parse(text);
        // Element 0 is the header and element 1 the footer command, whose first child is the
        // paragraph from its value.
        footer = kept.at(1)->children()->front(); // made by the nested parse
    }
    const std::string before = dumpMarkdownTree(kept).toStdString();
    // Makes sure that the footer value really was parsed as Markdown; otherwise the test would say
    // nothing about elements of a nested parse.
    EXPECT_NE(before.find("Emphasis"), std::string::npos);
    // The deck hands its tree to other threads; the last owner may be anywhere.
    std::thread([list = std::move(kept)]() mutable { list.clear(); }).join();
    // The list is gone by now, cleared on the other thread. This pointer alone must keep the
    // paragraph and the children below it usable.
    EXPECT_EQ(footer->type(), MarkdownElementTypeParagraph);
    EXPECT_EQ(dumpMarkdownTree({footer}).toStdString(), "Paragraph @0\n  Emphasis\n    Text \"x\"\n");
}

// A large table repeats a few short texts in most of its cells; equal plain
// cells are one element, and every cell still reads as its own text.
TEST(MarkdownParser, EqualPlainTableCellsAreOneElement)
{
    DeckLikeDelegate delegate;
    MarkdownParser parser{MarkdownExtensionSwitches()};
    parser.setDelegate(&delegate);
    // The third column is aligned to the right so that "a" occurs with two alignments, and the
    // last one holds emphasis, which is not a plain cell.
    const auto tree = parser.parse(QStringLiteral("| h | h | h | h |\n|---|---|--:|---|\n"
                                                  "| a | a | a | *a* |\n| a | b | a | *a* |\n"));
    ASSERT_EQ(tree.size(), 1u);
    const MarkdownElementList& rows = *tree.front()->children();
    ASSERT_EQ(rows.size(), 3u);
    // Row 0 is the header, so the two body rows are 1 and 2.
    const MarkdownElementList& first = *rows[1]->children();
    const MarkdownElementList& second = *rows[2]->children();
    // Comparing addresses is the point here: equal values would pass even if the cells were
    // separate elements. The next check shows that sharing also reaches across rows.
    EXPECT_EQ(first[0].get(), first[1].get());
    EXPECT_EQ(first[0].get(), second[0].get());
    // Another alignment or text is another cell.
    EXPECT_NE(first[0].get(), first[2].get());
    EXPECT_EQ(first[2].get(), second[2].get());
    EXPECT_EQ(first[2]->integerAttribute(MarkdownElementAlignmentKey), 1);
    EXPECT_NE(first[1].get(), second[1].get());
    EXPECT_EQ(dumpMarkdownTree(second).toStdString(),
              "TableCell {\"alignmentKey\":0}\n  Text \"a\"\n"
              "TableCell {\"alignmentKey\":0}\n  Text \"b\"\n"
              "TableCell {\"alignmentKey\":1}\n  Text \"a\"\n"
              "TableCell {\"alignmentKey\":0}\n  Emphasis\n    Text \"a\"\n");
    // For the emphasised cells just equality by value is asked; whether they are one element is
    // left open.
    EXPECT_TRUE(*first[3] == *second[3]);

    // Past the texts kept for sharing, cells are made one by one and stay right.
    QString many = QStringLiteral("| x | y |\n|---|---|\n");
    // Gives 6000 different texts, each in two cells of its row, to get past the number of texts
    // kept for sharing.
    for (int i = 0; i < 6000; ++i)
        many += QStringLiteral("| %1 | %1 |\n").arg(i);
    const auto big = parser.parse(many);
    const MarkdownElementList& bigRows = *big.front()->children();
    ASSERT_EQ(bigRows.size(), 6001u);
    // Samples seven rows, from 0 to 5982, instead of checking 6000. Text i stands in row i + 1
    // because of the header, and both cells of that row must read as i.
    for (int i = 0; i < 6000; i += 997) {
        const MarkdownElementList& cells = *bigRows[std::size_t(i) + 1]->children();
        for (const auto& cell : cells) {
            ASSERT_EQ(cell->children()->size(), 1u);
            EXPECT_EQ(*cell->children()->front()->content(), QString::number(i));
        }
    }
    EXPECT_EQ(*bigRows.back()->children()->back()->children()->front()->content(), QStringLiteral("5999"));
}

TEST(MarkdownParser, ParsesAreIndependent)
{
    DeckLikeDelegate delegate;
    MarkdownParser parser{MarkdownExtensionSwitches()};
    parser.setDelegate(&delegate);
    // The blank line before the dashes is needed: directly under the text they would make it a
    // header instead of a rule.
    const QString text = QStringLiteral("# A\n\nb *c* <sup>d</sup>\n\n---\n");
    const auto first = parser.parse(text);
    // The same parser runs again while the first tree is still alive. Anything left over from the
    // first parse, such as an open tag or a position, would make the trees or their hashes differ.
    const auto second = parser.parse(text);
    EXPECT_TRUE(sameElements(first, second));
    EXPECT_EQ(hashValue(first), hashValue(second));
}

} // namespace
} // namespace sm

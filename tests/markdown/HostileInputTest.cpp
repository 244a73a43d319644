// Hostile presentations: long runs of the constructs that make a Markdown
// parser recurse, backtrack or rescan. Every one must come back as a tree,
// whatever the delegate answers; a crash, a stack overflow or a hang fails
// the test (the sanitizer build runs it too).

#include "markdown/MarkdownParser.h"
#include "markdown/MarkdownTreeDump.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <cctype>
#include <functional>
#include <string>

namespace sm {
namespace {

// Large enough to expose work that grows with the square of the input: 100,000 openers that each
// rescan the rest would take some ten billion steps. Cases with long pieces use a fraction of it.
constexpr int kRepetitions = 100000;

// Says yes to every question, so that every tag nests, every tag's content
// is parsed and every metadata line and command is taken: the deepest road
// through the object layer.
class YesDelegate : public MarkdownParserDelegate {
public:
    bool shouldIncludeTagWithName(const QString&) override { return true; }
    // sup is the one name that gets a no. The nested b tags therefore have their content parsed,
    // while the nested sup tags go through the branch that leaves content alone.
    bool shouldParseContentOfTagWithName(const QString& name) override { return name != QLatin1String("sup"); }
    bool shouldParseMetadataWithKey(const QString&) override { return true; }
    bool shouldParseCommandWithKey(const QString&) override { return true; }
    bool shouldParseCommandWithKey(const QString&, const QString&) override { return true; }
    bool shouldTransformCommandValueToMarkdownWithKey(const QString&, const QString&) override { return true; }
};

QByteArray repeated(const QByteArray& piece, int times)
{
    return piece.repeated(times);
}

// The text as a presentation file is read: UTF-8 bytes decoded.
QString fromBytes(const QByteArray& bytes)
{
    // Bytes that are not valid UTF-8 do not stop the decoding; they become replacement characters,
    // and the parser gets those.
    return QString::fromUtf8(bytes);
}

struct HostileCase {
    const char* what;
    // A function and not a finished string, so a large text is built when its own test runs and
    // not for the whole table at program start.
    std::function<QString()> text;
};

const HostileCase kCases[] = {
    {"unbalanced opening brackets", [] { return fromBytes(repeated("[", kRepetitions)); }},
    {"unbalanced closing brackets", [] { return fromBytes(repeated("]", kRepetitions)); }},
    {"brackets opening links that never close", [] { return fromBytes(repeated("[a](", kRepetitions)); }},
    {"unbalanced parentheses after a link text",
        [] { return fromBytes("[a](" + repeated("(", kRepetitions) + repeated(")", kRepetitions / 2)); }},
    {"image brackets", [] { return fromBytes(repeated("![", kRepetitions)); }},
    // Many openers, then as many closers that each end a text and open what follows it.
    {"brackets then link destinations", [] { return fromBytes(repeated("[", kRepetitions) + repeated("](", kRepetitions)); }},
    {"brackets then link titles", [] { return fromBytes(repeated("[", kRepetitions) + repeated("](a \"", kRepetitions)); }},
    {"brackets then reference links",
        [] { return fromBytes("[r]: /u\n\n" + repeated("[", kRepetitions) + repeated("][", kRepetitions)); }},
    {"image brackets then destinations", [] { return fromBytes(repeated("![", kRepetitions) + repeated("](", kRepetitions)); }},
    {"footnote openers then closers",
        [] { return fromBytes("[^a]: x\n\n" + repeated("[^", kRepetitions) + repeated("]", kRepetitions)); }},
    {"footnote brackets", [] { return fromBytes(repeated("[^", kRepetitions)); }},
    {"single backticks", [] { return fromBytes(repeated("a`", kRepetitions)); }},
    {"backtick runs of every length", [] {
        // Runs of 1, 2, 3 and more backticks, about 630 of them. No two have the same length, so
        // none finds its closer, and a parser that searches the rest of the text anew for each run
        // pays for it.
        QByteArray text;
        for (int length = 1; text.size() < kRepetitions * 2; ++length)
            text += QByteArray(length, '`') + 'a';
        return fromBytes(text);
    }},
    {"a backtick run with no closer after text", [] { return fromBytes("a " + repeated("`", kRepetitions * 4)); }},
    {"backtick openers then closers", [] { return fromBytes(repeated("``a", kRepetitions) + repeated("`a", kRepetitions)); }},
    {"unclosed tags", [] { return fromBytes(repeated("<a", kRepetitions)); }},
    {"unclosed emphasis", [] { return fromBytes(repeated("*a ", kRepetitions)); }},
    {"unclosed strong emphasis", [] { return fromBytes(repeated("**a ", kRepetitions)); }},
    {"unclosed strikethrough and formulas", [] { return fromBytes(repeated("~~a $$", kRepetitions)); }},
    {"emphasis openers then closers", [] { return fromBytes(repeated("*a ", kRepetitions) + repeated("b* ", kRepetitions)); }},
    {"underscore openers then closers", [] { return fromBytes(repeated("_a ", kRepetitions) + repeated("b_ ", kRepetitions)); }},
    {"strikethrough openers then closers",
        [] { return fromBytes(repeated("~~a ", kRepetitions) + repeated("b~~ ", kRepetitions)); }},
    {"alternating delimiters", [] { return fromBytes(repeated("*a _b **c __d ~~e `f $$g :h [i <j ", kRepetitions / 5)); }},
    {"200,000 reference definitions", [] {
        QByteArray text;
        for (int i = 0; i < 200000; ++i)
            text += "[r" + QByteArray::number(i) + "]: /u \"t\"\n";
        // Refers to an early definition and to the very last one, so the lookup has to cover the
        // whole set.
        return fromBytes(text + "[r7] [r199999]\n");
    }},
    {"200,000 images", [] { return fromBytes(repeated("![a](b.png) ", 200000)); }},
    {"a footnote referring to itself", [] {
        // The note's own text refers back to it 100,000 times. Putting the note in place of each
        // reference would never end.
        return fromBytes("x[^a]\n\n[^a]: " + repeated("[^a]", kRepetitions) + "\n");
    }},
    {"footnotes referring to each other", [] {
        QByteArray text = "x[^0]\n\n";
        // Note 0 refers to notes 1 and 0, note 1 to 2 and 1, and so on for 10,000 notes. That
        // makes a long chain with a loop at each link, and the last one points to note 10000,
        // which is not defined.
        for (int i = 0; i < kRepetitions / 10; ++i)
            text += "[^" + QByteArray::number(i) + "]: [^" + QByteArray::number(i + 1) + "] [^"
                + QByteArray::number(i) + "]\n";
        return fromBytes(text);
    }},
    {"200,000 nested sup tags", [] {
        return fromBytes(repeated("<sup>", 200000) + "x" + repeated("</sup>", 200000));
    }},
    {"200,000 unclosed sup tags", [] { return fromBytes(repeated("<sup>", 200000)); }},
    {"nested content tags", [] { return fromBytes(repeated("<b>", kRepetitions) + "x" + repeated("</b>", kRepetitions)); }},
    {"a table header of 50,000 columns", [] {
        // Header, separator and one body row, all equally wide, so that the lines really form a
        // table.
        return fromBytes(repeated("|a", 50000) + "|\n" + repeated("|-", 50000) + "|\n" + repeated("|1", 50000) + "|\n");
    }},
    {"50,000 rule lines", [] { return fromBytes(repeated("---\n", 50000)); }},
    {"nested quotes", [] { return fromBytes(repeated(">", kRepetitions) + " a\n"); }},
    {"nested lists", [] {
        QByteArray text;
        // Every level is indented two spaces more than the one before, so the text grows with the
        // square of the depth. A thousand levels make about one megabyte; 100,000 would make about
        // ten gigabytes.
        for (int i = 0; i < 1000; ++i)
            text += QByteArray(i * 2, ' ') + "- a\n";
        return fromBytes(text);
    }},
    {"carriage returns only", [] { return fromBytes(repeated("# a\r- b\r> c\r---\r[.hide-footer]\r", kRepetitions / 5)); }},
    {"carriage return before metadata", [] { return fromBytes("theme: x\r" + repeated("footer: y\r", kRepetitions / 10)); }},
    {"NUL bytes", [] { return fromBytes(repeated(QByteArray("a\0*", 3), kRepetitions)); }},
    {"NUL characters inside constructs", [] {
        // The length is given because the literal contains NUL bytes, and without it the array
        // would end at the first. It must be kept in step with the text: 21 bytes, the line feed
        // included.
        return fromBytes(repeated(QByteArray("[\0](\0) `\0` <a\0> [^\0]\n", 21), kRepetitions / 10));
    }},
    {"invalid UTF-8", [] { return fromBytes(repeated("\xc3\x28\xff\xfe\x80*", kRepetitions)); }},
    {"a 4-byte emoji cut in half", [] { return fromBytes(repeated("\xf0\x9f" "a", kRepetitions)); }},
    {"an emoji cut in half at the end", [] { return fromBytes("# Title \xf0\x9f"); }},
    {"unpaired surrogates", [] {
        // Built directly as UTF-16, because decoding UTF-8 cannot yield lone surrogates. High and
        // low halves alternate, but the text between them keeps them from forming a pair.
        QString text;
        for (int i = 0; i < kRepetitions; ++i)
            text += QChar(i % 2 ? 0xDC00 : 0xD83D) + QLatin1String("*a ");
        return text;
    }},
};

// Has no state of its own. It makes each case a separate test, so a crash or a hang can be traced
// to one construct.
class HostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, ParsesToATree)
{
    // Built once and parsed twice, so both runs see the same text.
    const QString text = GetParam().text();
    {
        SCOPED_TRACE("without a delegate");
        MarkdownParser parser(MarkdownExtensionSwitches{});
        const MarkdownElementList elements = parser.parse(text);
        // Input full of errors must still come back as content; an empty list would mean that the
        // parser gave up.
        EXPECT_FALSE(elements.empty());
        // The dump walks the tree, so deep nesting has to be survived there too, and once more
        // when the elements are destroyed at the end of the block.
        EXPECT_FALSE(dumpMarkdownTree(elements).isEmpty());
    }
    {
        SCOPED_TRACE("with a delegate that takes everything");
        // Declared before the parser, which is given its address, and so destroyed after it.
        YesDelegate delegate;
        MarkdownParser parser(MarkdownExtensionSwitches{});
        parser.setDelegate(&delegate);
        const MarkdownElementList elements = parser.parse(text);
        EXPECT_FALSE(elements.empty());
        EXPECT_FALSE(dumpMarkdownTree(elements).isEmpty());
    }
}

// GoogleTest accepts letters, digits and underscores in such names, and they must be unique.
// Spaces become underscores and other characters are dropped, so "invalid UTF-8" becomes
// invalid_UTF8. Descriptions that differ in punctuation alone would collide.
std::string caseName(const testing::TestParamInfo<HostileCase>& info)
{
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
        else if (*c == ' ')
            name += '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(DangerousConstructs, HostileInput, testing::ValuesIn(kCases), caseName);

} // namespace
} // namespace sm

// Reading highlight.js's HTML into runs with colour buckets.
#include "rendering/scripting/HighlightSpanParser.h"
#include "rendering/scripting/HighlightClassMapping.h"

#include <gtest/gtest.h>

namespace sm {
namespace {

// Checks two stages of one path: HighlightClassMapping turns a class attribute into a bucket
// number, and HighlightSpanParser walks the markup and cuts its text into runs that carry those
// buckets. Text with no listed class around it gets HighlightBucketNone, which prints as 255. The
// describe helper flattens a whole parse into one string for comparison, while the entity case
// looks at a run's range directly, because ranges count decoded characters.
TEST(HighlightClassMappingTest, BucketsComeFromTheFirstClassToken)
{
    const struct {
        const char* classes;
        std::uint8_t bucket;
    } cases[] = {
        {"hljs-string", 0},           {"hljs-title function_", 0}, {"hljs-title class_ inherited__", 0},
        {"hljs-comment", 1},          {"hljs-params", 1},          {"hljs-number", 2},
        {"hljs-attr", 2},             {"hljs-built_in", 3},        {"hljs-property", 3},
        {"hljs-keyword", 4},          {"hljs-name", 4},            {"hljs-meta", HighlightBucketNone},
        {"function_ hljs-title", HighlightBucketNone}, {"", HighlightBucketNone},
    };
    // Token order decides: "hljs-title function_" gives 0, but "function_ hljs-title" gives
    // HighlightBucketNone because its first token is not listed.
    for (const auto& c : cases)
        EXPECT_EQ(HighlightClassMapping::bucketForClassAttribute(QString::fromLatin1(c.classes)), c.bucket) << c.classes;
    EXPECT_EQ(HighlightClassMapping::classCount(), 74);
}

// "text|bucket" for each run, joined by spaces, to compare whole results.
QString describe(const HighlightedCode& code)
{
    QStringList parts;
    for (const HighlightRun& run : code.runs)
        parts << code.text.mid(run.range.location, run.range.length) + QLatin1Char('|') + QString::number(run.bucket);
    return parts.join(QLatin1Char(' '));
}

TEST(HighlightSpanParserTest, RunsTakeTheInnermostTableClass)
{
    const struct {
        const char* html;
        const char* runs;
    } cases[] = {
        {"plain", "plain|255"},
        {R"(<span class="hljs-keyword">def</span> f)", "def|4  f|255"},
        {R"(<span class="hljs-title function_">main</span>)", "main|0"},
        // A class outside the table has no colour of its own.
        {R"(<span class="hljs-meta">#include</span>)", "#include|255"},
        {R"(<span class="hljs-string">"a <span class="hljs-subst">#{b}</span> c"</span>)", "\"a #{b} c\"|0"},
        {R"(<span class="hljs-meta">#x <span class="hljs-keyword">if</span></span>)", "#x |255 if|4"},
        {R"(<span class="hljs-class"><span class="hljs-keyword">class</span> A</span>)", "class|4  A|0"},
        // Unbalanced markup does not throw the runs off.
        {R"(a</span>b<span class="hljs-number">1)", "ab|255 1|2"},
    };
    // Runs are joined by one space, so "def|4  f|255" holds two: the separator and the space that
    // begins the run " f".
    for (const auto& c : cases)
        EXPECT_EQ(describe(HighlightSpanParser::parse(QString::fromUtf8(c.html))), QString::fromUtf8(c.runs)) << c.html;
}

TEST(HighlightSpanParserTest, EntitiesComeBackAsText)
{
    const HighlightedCode code = HighlightSpanParser::parse(
        QStringLiteral(R"(a &lt; b &amp;&amp; <span class="hljs-string">&quot;c&#x27;&quot;</span> &gt; &copy; & x)"));
    // The unlisted &copy; and the lone & stay as they were written, while the other entities are
    // decoded.
    EXPECT_EQ(code.text, QStringLiteral(R"(a < b && "c'" > &copy; & x)"));
    ASSERT_EQ(code.runs.size(), 3u);
    // The decoded text before the string fills positions 0 to 8, so its run starts at 9 and has
    // four characters: quote, c, apostrophe, quote.
    EXPECT_EQ(code.runs[1].range, (TextRange{9, 4}));
    EXPECT_EQ(code.runs[1].bucket, 0);
}

} // namespace
} // namespace sm

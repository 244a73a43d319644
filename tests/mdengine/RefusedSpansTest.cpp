// Hostile input for callbacks that refuse spans. The bytes of a refused
// emphasis or link are parsed again as part of the text around it, so texts
// in which every opener finds its closer far away, inside spans that are
// refused in their turn, would have the engine parse the rest of the text
// again for every opener, at every level: hours for a few kilobytes. They
// must come back in time proportional to their size, every byte as text.

#include "TraceRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace sm::test {
namespace {

std::string repeatedText(const std::string& piece, size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Openers of every emphasis kind, then their closers in reverse order: each
// opener's closer is as far away as its nesting makes it.
std::string openersThenClosers(size_t size)
{
    static const char* const kDelimiters[] = {"*", "_", "**", "__", "~~", "***"};
    std::string openers;
    size_t count = 0;
    for (; openers.size() * 2 < size; ++count)
        openers += std::string(kDelimiters[count % std::size(kDelimiters)]) + "a ";
    std::string text = openers;
    while (count-- > 0)
        text += "b" + std::string(kDelimiters[count % std::size(kDelimiters)]) + " ";
    return text;
}

// "[[[...x](u)](u)](u)": each link text holds the next link.
std::string nestedLinks(size_t depth)
{
    return repeatedText("[", depth) + "x" + repeatedText("](u)", depth);
}

struct RefusalCase {
    const char* what;
    std::function<std::string()> text;
};

// The plain runs of a trace put together: what the engine gave back as text.
std::string plainRuns(const std::string& trace)
{
    std::string text;
    bool inRun = false;
    for (char c : trace) {
        if (c == '"')
            inRun = !inRun;
        else if (inRun)
            text += c;
    }
    return text;
}

TEST(RefusedSpans, HostileTextsComeBackAsTextInLinearTime)
{
    // Without a bound on the refused spans, the 8 KB text took ten seconds,
    // the 200 KB one minutes, and every level of nested links nearly
    // doubled the time: 28 levels took a minute, 40 would take hours.
    const RefusalCase cases[] = {
        {"openers of every kind then their closers, 8 KB", [] { return openersThenClosers(8 * 1000); }},
        {"openers of every kind then their closers, 200 KB", [] { return openersThenClosers(200 * 1000); }},
        {"links nested 40 deep", [] { return nestedLinks(40); }},
        {"links nested 50,000 deep", [] { return nestedLinks(50000); }},
    };
    TraceOptions options;
    options.extensions = kProgramExtensions & ~EXT_METADATA;
    options.maxNesting = 32;
    options.refused = {"emphasis", "strong", "strong_emphasis", "strikethrough", "link"};
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = c.text();
        const std::string out = trace(text, options);
        ASSERT_EQ(out.rfind("p@0{", 0), 0u);
        EXPECT_EQ(plainRuns(out), text);
    }
}

} // namespace
} // namespace sm::test

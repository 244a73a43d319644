// The engine object and the preprocessing pass: what reaches block parsing
// and how its offsets map back to the caller's bytes.

#include "TraceRenderer.h"

#include "markdown/engine/Markdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sm::test {
namespace {

struct TraceCase {
    const char* name;
    std::string input;
    const char* expected;
};

void checkTraces(const std::vector<TraceCase>& cases, TraceOptions options = {})
{
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trace(c.input, options), c.expected);
    }
}

TEST(Engine, EmptyDocumentsOnlyStartAndEnd)
{
    TraceOptions options;
    // Adds the document callbacks to the trace, so that a rendering without blocks can be told
    // from one that never called back.
    options.traceDocument = true;
    checkTraces({{"empty", "", "start;;end"}, {"byte-order mark only", "\xEF\xBB\xBF", "start;;end"}}, options);
}

TEST(Engine, FinalLineEndIsOptional)
{
    EXPECT_EQ(trace("a"), trace("a\n"));
    EXPECT_EQ(trace("a"), R"(p@0{"a"})");
}

TEST(Preprocessing, TabsWidenToMultiplesOfFour)
{
    // A tab becomes spaces up to the next multiple of four, and at least one: after one byte three
    // spaces, after four bytes four. The accented letter takes two bytes and so gets two spaces. A
    // tab at the line start becomes four spaces, which makes a code block.
    checkTraces({
        {"after one byte", "a\tb\n", R"(p@0{"a   b"})"},
        {"at a line start", "\tx\n", R"(code{x\n})"},
        {"after four bytes", "abcd\te\n", R"(p@0{"abcd    e"})"},
        {"columns count bytes", "\xC3\xA9\tx\n", "p@0{\"\xC3\xA9  x\"}"},
    });
}

TEST(Preprocessing, LineEndsBecomeLineFeeds)
{
    // CR LF counts as one line end and a lone CR as a full one, so both "a\r\rb" and the CR LF
    // form place b at offset 3 of the processed text.
    checkTraces({
        {"LF, CR LF and CR", "a\nb\r\nc\rd\n", R"(p@0{"a\nb\nc\nd"})"},
        {"two carriage returns are two line ends", "a\r\rb\n", R"(p@0{"a"}p@3{"b"})"},
        {"CR LF blank line", "a\r\n\r\nb\r\n", R"(p@0{"a"}p@3{"b"})"},
    });
}

TEST(Preprocessing, LinkReferenceDefinitionsLeaveOneBlankLine)
{
    // Each definition is replaced by one line feed, even when its title takes a second line, so
    // the following text starts at offset 1. Between two paragraphs that empty line separates
    // them: "x\n\ny" puts y at 3. A line that fails the definition syntax is left alone and parsed
    // as text.
    checkTraces({
        {"definition with title", "[id]: /talk/x.png 'T'\nafter\n", R"(p@1{"after"})"},
        {"title on the next line", "[a]: /u\n  'Title'\nafter\n", R"(p@1{"after"})"},
        {"junk after the link is no definition", "[a]: /u junk\n", R"(p@0{"""[a]"": /u junk"})"},
        {"four spaces make code", "    [a]: /u\n", R"(code{[a]: /u\n})"},
        {"angle brackets around the link", "[a]: <x>\nb\n", R"(p@1{"b"})"},
        {"empty link is no definition", "[a]: <>\n", R"(p@0{"""[a]"": ""<>"})"},
        {"definition between paragraphs", "x\n[a]: /u\ny\n", R"(p@0{"x"}p@3{"y"})"},
    });
}

TEST(Preprocessing, FootnoteDefinitionsAreRemoved)
{
    TraceOptions options;
    options.extensions = EXT_FOOTNOTES;
    // Unlike link definitions, a footnote leaves no empty line: it goes together with the blank
    // line that ends it, so A and B become neighbouring lines of one paragraph. With no blank line
    // after it, the footnote takes everything to the end.
    checkTraces({
                    {"with its blank line", "A\n[^1]: n\n\nB\n", R"(p@0{"A\nB"})"},
                    {"running to the end", "A\n\n[^1]: n\nmore", R"(p@0{"A"})"},
                    {"with CR LF line ends the blank line still ends it", "A\r\n[^1]: n\r\n\r\nB\r\n", R"(p@0{"A\nB"})"},
                },
                options);
}

TEST(Preprocessing, MetadataHeader)
{
    TraceOptions options;
    options.extensions = EXT_METADATA;
    options.refusedKeys = {"bad"};
    // Header lines are taken from the top until one has no colon or its key is refused; that line
    // and all after it are ordinary text. The blank line after a header is kept, which is why the
    // paragraph starts at 1.
    checkTraces({
                    {"two lines then a header", "theme: Next\nfooter: x\n\n# Hi\n", R"(meta(theme| Next)meta(footer| x)h1{"Hi"})"},
                    {"processed text starts with the empty line", "a: b\n\nc\n", R"(meta(a| b)p@1{"c"})"},
                    {"a refused key ends the header", "a: 1\nbad: 2\nc: 3\n", R"(meta(a| 1)p@0{"bad"": 2\nc"": 3"})"},
                    {"no colon on the first line: no header", "Title\na: b\n", R"(p@0{"Title\na"": b"})"},
                    {"CR LF line ends keep the whole header", "a: 1\r\nb: 2\r\n\r\nc\r\n", R"(meta(a| 1)meta(b| 2)p@1{"c"})"},
                    {"after a byte-order mark", "\xEF\xBB\xBFk: v\n", "meta(k| v)"},
                },
                options);

    // The header is still recognised without a callback, so its lines do not turn up in the
    // output.
    options.disabled = {"metadata"};
    checkTraces({{"without the slot the lines are dropped", "a: 1\nb: 2\n\nc\n", R"(p@1{"c"})"}}, options);
}

// Renders `input` and maps each processed offset the callbacks saw back to
// the caller's bytes.
std::vector<size_t> source_offsets(const std::string& input, uint32_t extensions)
{
    struct Context {
        std::vector<size_t> offsets;
    } context;
    sd_callbacks cb{};
    // A lambda without captures converts to the plain function pointer that the table needs; the
    // vector is reached through the opaque pointer handed to the engine.
    cb.paragraph = [](buf*, const buf*, void* c, size_t offset) {
        static_cast<Context*>(c)->offsets.push_back(offset);
    };
    cb.horizontal_rule = [](buf*, void* c, size_t offset) { static_cast<Context*>(c)->offsets.push_back(offset); };
    sd_markdown* md = sd_markdown_new(extensions, 10, &cb, &context);
    buf* ob = bufnew(64);
    sd_markdown_render(ob, reinterpret_cast<const uint8_t*>(input.data()), input.size(), md);
    std::vector<size_t> result;
    // The map is asked for through the engine, so this has to happen before the engine is freed.
    for (size_t offset : context.offsets)
        result.push_back(sd_markdown_source_map(md).source_offset(offset));
    bufrelease(ob);
    sd_markdown_free(md);
    return result;
}

TEST(SourceMap, BlockOffsetsMapBackToTheCallersBytes)
{
    struct MapCase {
        const char* name;
        std::string input;
        std::vector<size_t> expected; // where each block starts in `input`
    };
    const MapCase cases[] = {
        {"unchanged text", "a\n\n***\n\nb\n", {0, 3, 8}},
        {"byte-order mark", "\xEF\xBB\xBF" "a\n\nb\n", {3, 6}},
        {"CR LF line ends", "a\r\n\r\n***\r\n\r\nb\r\n", {0, 5, 12}},
        {"lone CRs", "a\r\r***\r\rb", {0, 3, 8}},
        {"metadata lines", "k: v\nx: y\n\npara\n", {11}},
        {"widened tabs", "a\tb\n\nc\n", {0, 5}},
        {"link reference definitions", "[a]: /u 'T'\n\npara\n", {13}},
        {"footnote definitions", "x\n\n[^1]: note\n\ny\n", {0, 15}},
        {"everything at once", "\xEF\xBB\xBFk: v\r\n\r\n[a]: /u\r\n\t\r\n[^n]: t\r\n\r\npara\r\n", {34}},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<size_t> offsets = source_offsets(c.input, EXT_METADATA | EXT_FOOTNOTES);
        EXPECT_EQ(offsets, c.expected);
        // The bound covers both vectors, because the comparison above does not stop the test when
        // their lengths differ.
        for (size_t i = 0; i < offsets.size() && i < c.expected.size(); ++i)
            EXPECT_NE(c.input[offsets[i]], '\n');
    }
}

TEST(SourceMap, InsertedAndEndOffsets)
{
    std::string input = "\tx\r\ny";
    sd_callbacks cb{};
    sd_markdown* md = sd_markdown_new(0, 10, &cb, nullptr);
    buf* ob = bufnew(64);
    sd_markdown_render(ob, reinterpret_cast<const uint8_t*>(input.data()), input.size(), md);
    const sd_source_map& map = sd_markdown_source_map(md);
    // Processed text: "    x\ny" (plus the final line feed the engine adds).
    EXPECT_EQ(map.source_offset(0), 0u);
    EXPECT_EQ(map.source_offset(3), 0u); // a space of the widened tab
    EXPECT_EQ(map.source_offset(4), 1u);
    EXPECT_EQ(map.source_offset(5), 2u); // the line feed that stands for CR LF
    EXPECT_EQ(map.source_offset(6), 4u);
    // The added final line feed has no byte of its own in the input, so it maps to the end, as do
    // offsets past the processed text.
    EXPECT_EQ(map.source_offset(7), input.size());
    EXPECT_EQ(map.source_offset(1000), input.size());
    bufrelease(ob);
    sd_markdown_free(md);
}

TEST(Engine, WorkBuffersAreAllReturnedAndReusedAcrossRenderings)
{
    // Renders twice with one engine object: the second rendering sees no
    // reference of the first (the engine would otherwise assert).
    sd_callbacks cb{};
    cb.paragraph = [](buf* ob, const buf* text, void*, size_t) { bufput(ob, text->data, text->size); };
    sd_markdown* md = sd_markdown_new(EXT_FOOTNOTES, 10, &cb, nullptr);
    buf* ob = bufnew(64);
    // A quote, a nested list and a footnote together make the first rendering use several levels
    // of work buffers and leave a definition behind.
    std::string first = "> - a\n>   - b\n\n[^n]: x\n";
    sd_markdown_render(ob, reinterpret_cast<const uint8_t*>(first.data()), first.size(), md);
    // Empties the output but keeps its storage, so the comparison sees the second rendering alone.
    ob->size = 0;
    std::string second = "plain\n";
    sd_markdown_render(ob, reinterpret_cast<const uint8_t*>(second.data()), second.size(), md);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(ob->data), ob->size), "plain");
    bufrelease(ob);
    sd_markdown_free(md);
}

TEST(EngineDeathTest, ProgrammingErrorsStopTheProgram)
{
    sd_callbacks cb{};
    // EXPECT_DEATH runs the call in a child process and matches the text against its error output,
    // so the test program itself survives the stop.
    EXPECT_DEATH(sd_markdown_new(0, 0, &cb, nullptr), "sd_markdown_new: max_nesting > 0 && callbacks");
    EXPECT_DEATH(sd_markdown_new(0, 10, nullptr, nullptr), "max_nesting > 0 && callbacks");
    // A zero-initialised buffer has unit 0 and so no step to grow by; appending to it is a
    // programming error, not a dropped append.
    buf fixed{};
    EXPECT_DEATH(bufputc(&fixed, 'a'), "bufputc: b && b->unit");
}

} // namespace
} // namespace sm::test

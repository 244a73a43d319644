// Markdown throughput on a generated deck of about 8 MB, in MB/s:
// - Md4c: md4c parsing with callbacks that do nothing (the reference);
// - EngineEmptyCallbacks: our engine with every slot set to a callback that
//   accepts and writes nothing, so the engine does all its parsing work;
// - ElementTree: the whole road to the element tree (UTF-8 conversion,
//   engine, tokens, elements) through MarkdownParser;
// - ElementTreeBuildAndFree: the same, freeing each tree in the timing;
// - HostileElementTree: the element tree of hostile inputs at two sizes.
// Each benchmark checks its output once before it is timed.
#include "Corpus.h"

#include "markdown/MarkdownParser.h"
#include "markdown/engine/Markdown.h"

#include <benchmark/benchmark.h>
#include <md4c.h>

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace sm::bench {
namespace {

// SLIDEMILL_BENCH_CORPUS_KB sets another size (at least 512 KB).
std::size_t corpusBytes()
{
    const char* kb = std::getenv("SLIDEMILL_BENCH_CORPUS_KB");
    const long size = kb ? std::atol(kb) : 0;
    return size >= 512 ? std::size_t(size) * 1024 : 8 * 1024 * 1024;
}

const std::string& corpus()
{
    static const std::string text = generatedDeck(corpusBytes());
    return text;
}

[[noreturn]] void invalid(const char* what)
{
    std::fprintf(stderr, "slidemill-bench-markdown: %s\n", what);
    std::exit(1);
}

// --- md4c ---------------------------------------------------------------

struct Md4cCounts {
    long blocks = 0;
};

int md4cEnterBlock(MD_BLOCKTYPE, void*, void* user)
{
    ++static_cast<Md4cCounts*>(user)->blocks;
    return 0;
}
int md4cLeave(MD_BLOCKTYPE, void*, void*) { return 0; }
int md4cSpan(MD_SPANTYPE, void*, void*) { return 0; }
int md4cText(MD_TEXTTYPE, const MD_CHAR*, MD_SIZE, void*) { return 0; }

void Md4c(benchmark::State& state)
{
    MD_PARSER parser = {};
    parser.abi_version = 0;
    parser.flags = MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_LATEXMATHSPANS;
    parser.enter_block = &md4cEnterBlock;
    parser.leave_block = &md4cLeave;
    parser.enter_span = &md4cSpan;
    parser.leave_span = &md4cSpan;
    parser.text = &md4cText;
    const std::string& text = corpus();
    Md4cCounts counts;
    if (md_parse(text.data(), MD_SIZE(text.size()), &parser, &counts) != 0 || counts.blocks < 1000)
        invalid("md4c did not parse the corpus");
    for (auto _ : state) {
        Md4cCounts c;
        benchmark::DoNotOptimize(md_parse(text.data(), MD_SIZE(text.size()), &parser, &c));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

// --- the engine -----------------------------------------------------------

struct EngineCounts {
    long paragraphs = 0;
};

void noBlock(buf*, const buf*, void*) {}
void noCode(buf*, const buf*, const buf*, void*) {}
void noHeader(buf*, const buf*, int, void*) {}
void noRule(buf*, void*, std::size_t) {}
void noList(buf*, const buf*, int, void*) {}
void countParagraph(buf*, const buf*, void* context, std::size_t)
{
    ++static_cast<EngineCounts*>(context)->paragraphs;
}
void noTable(buf*, const buf*, const buf*, void*) {}
int acceptLink(buf*, const buf*, int, void*) { return 1; }
int acceptSpan(buf*, const buf*, void*) { return 1; }
int acceptImage(buf*, const buf*, const buf*, const buf*, void*) { return 1; }
int acceptLineBreak(buf*, void*) { return 1; }
int acceptLinkWithContent(buf*, const buf*, const buf*, const buf*, void*) { return 1; }
int acceptFootnote(buf*, const buf*, const buf*, void*) { return 1; }
int acceptTag(buf*, const buf*, int*, void*) { return 1; }
int acceptTagWithContent(buf*, const buf*, const buf*, void*) { return 1; }
void noText(buf*, const buf*, void*) {}
void noDocument(buf*, void*) {}
int acceptMetadata(buf*, const buf*, const buf*, void*) { return 1; }
int acceptCommand(buf*, const buf*, void*) { return 1; }

sd_callbacks emptyCallbacks()
{
    sd_callbacks c = {};
    c.code_block = &noCode;
    c.quote_block = &noBlock;
    c.html_block = &noBlock;
    c.header = &noHeader;
    c.horizontal_rule = &noRule;
    c.list = &noList;
    c.list_item = &noList;
    c.paragraph = &countParagraph;
    c.table = &noTable;
    c.table_row = &noBlock;
    c.table_cell = &noList;
    c.autolink = &acceptLink;
    c.code_span = &acceptSpan;
    c.strong = &acceptSpan;
    c.emphasis = &acceptSpan;
    c.emoji = &acceptSpan;
    c.image = &acceptImage;
    c.line_break = &acceptLineBreak;
    c.link = &acceptLinkWithContent;
    c.footnote_reference = &acceptFootnote;
    c.raw_tag = &acceptTag;
    c.tag_with_content = &acceptTagWithContent;
    c.strong_emphasis = &acceptSpan;
    c.strikethrough = &acceptSpan;
    c.superscript = &acceptSpan;
    c.math = &acceptSpan;
    c.entity = &noText;
    c.plain_text = &noText;
    c.document_start = &noDocument;
    c.document_end = &noDocument;
    c.metadata = &acceptMetadata;
    c.command_with_value = &acceptMetadata;
    c.command = &acceptCommand;
    return c;
}

long renderWithEmptyCallbacks(const std::string& text, const sd_callbacks& callbacks)
{
    EngineCounts counts;
    const std::uint32_t flags = MarkdownParser::extensionFlags(MarkdownExtensionSwitches());
    sd_markdown* md = sd_markdown_new(flags, MarkdownParser::maximumNesting, &callbacks, &counts);
    buf* ob = bufnew(64 * 1024);
    sd_markdown_render(ob, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), md);
    bufrelease(ob);
    sd_markdown_free(md);
    return counts.paragraphs;
}

void EngineEmptyCallbacks(benchmark::State& state)
{
    const std::string& text = corpus();
    const sd_callbacks callbacks = emptyCallbacks();
    if (renderWithEmptyCallbacks(text, callbacks) < 1000)
        invalid("the engine found too few paragraphs in the corpus");
    for (auto _ : state)
        benchmark::DoNotOptimize(renderWithEmptyCallbacks(text, callbacks));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

// --- the element tree -----------------------------------------------------

class AcceptingDelegate final : public MarkdownParserDelegate {
public:
    bool shouldIncludeTagWithName(const QString& name) override
    {
        return name == u"sub" || name == u"sup" || name == u"br" || name == u"a";
    }
    bool shouldParseContentOfTagWithName(const QString&) override { return false; }
    bool shouldParseMetadataWithKey(const QString&) override { return true; }
    bool shouldParseCommandWithKey(const QString&) override { return true; }
    bool shouldParseCommandWithKey(const QString&, const QString&) override { return true; }
    bool shouldTransformCommandValueToMarkdownWithKey(const QString&, const QString&) override { return false; }
};

// Parses with a delegate that accepts what a deck accepts; checks the tree once.
class ElementTreeFixture {
public:
    ElementTreeFixture()
        : m_bytes(corpus())
        , m_text(QString::fromUtf8(m_bytes.data(), qsizetype(m_bytes.size())))
        , m_parser(MarkdownExtensionSwitches())
    {
        m_parser.setDelegate(&m_delegate);
        const auto elements = parse();
        long tables = 0;
        for (const auto& e : elements)
            tables += e->type() == MarkdownElementTypeTable;
        if (elements.size() < 1000 || tables == 0)
            invalid("the element tree of the corpus is incomplete");
    }
    MarkdownElementList parse() { return m_parser.parse(m_text); }
    std::int64_t bytes() const { return std::int64_t(m_bytes.size()); }

private:
    const std::string& m_bytes;
    QString m_text;
    AcceptingDelegate m_delegate;
    MarkdownParser m_parser;
};

// Building the tree; it is freed outside the timing, since a deck keeps its
// tree until the next read of the file.
void ElementTree(benchmark::State& state)
{
    ElementTreeFixture fixture;
    for (auto _ : state) {
        MarkdownElementList elements = fixture.parse();
        state.PauseTiming();
        elements.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * fixture.bytes());
}

// Building the tree and freeing it again.
void ElementTreeBuildAndFree(benchmark::State& state)
{
    ElementTreeFixture fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.parse());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * fixture.bytes());
}

// The element tree of hostile inputs of about 1 and 2 MB: each family must
// take at most about twice as long at twice the size.
std::string hostileText(int family, std::size_t bytes)
{
    std::string text;
    const auto repeat = [&](const std::string& unit) {
        while (text.size() + unit.size() <= bytes)
            text += unit;
    };
    switch (family) {
    case 0: // nested tags
        for (std::size_t i = 0; i < bytes / 11; ++i)
            text += "<sup>";
        text += "x";
        for (std::size_t i = 0; i < bytes / 11; ++i)
            text += "</sup>";
        break;
    case 1:
        repeat("![a](b.png) ");
        break;
    case 2:
        for (std::size_t i = 0; text.size() < bytes; ++i)
            text += "[r" + std::to_string(i) + "]: /u \"t\"\n";
        text += "[r1] [r2]\n";
        break;
    case 3: // brackets, then as many link destinations
        for (std::size_t i = 0; i < bytes / 3; ++i)
            text += "[";
        repeat("](");
        break;
    case 4:
        text = "a ";
        repeat("`");
        break;
    default: // a footnote citing itself
        text = "x[^a]\n\n[^a]: ";
        repeat("[^a]");
        break;
    }
    return text;
}

void HostileElementTree(benchmark::State& state)
{
    const std::string bytes = hostileText(int(state.range(0)), std::size_t(state.range(1)) * 1024);
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    AcceptingDelegate delegate;
    MarkdownParser parser(MarkdownExtensionSwitches{});
    parser.setDelegate(&delegate);
    if (parser.parse(text).empty())
        invalid("a hostile input gave no elements");
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parse(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

BENCHMARK(Md4c)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineEmptyCallbacks)->Unit(benchmark::kMillisecond);
BENCHMARK(ElementTree)->Unit(benchmark::kMillisecond);
BENCHMARK(ElementTreeBuildAndFree)->Unit(benchmark::kMillisecond);
// Families: 0 nested tags, 1 images, 2 reference definitions, 3 brackets
// then link destinations, 4 a backtick run after text, 5 a self-citing
// footnote; sizes in KB.
BENCHMARK(HostileElementTree)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1024, 2048}})
    ->ArgNames({"family", "KB"})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sm::bench

BENCHMARK_MAIN();

#include "markdown/MarkdownParser.h"

#include "markdown/HTMLTag.h"
#include "markdown/MarkdownElementArena.h"
#include "markdown/MarkdownImagePath.h"
#include "markdown/MarkdownTextPool.h"
#include "markdown/engine/Markdown.h"

#include "foundation/RezovadorIdeConfiguration.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <memory>

namespace sm {

namespace {

constexpr std::uint32_t alwaysOn = EXT_FENCED_CODE | EXT_STRIKETHROUGH | EXT_METADATA | EXT_FOOTNOTES | EXT_MATH;

// Tab and the Unicode space separators.
bool isWhitespace(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

// U+000A to U+000D, U+0085, U+2028 and U+2029.
bool isNewline(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

bool isWhitespaceOrNewline(QChar c) { return isWhitespace(c) || isNewline(c); }

template <class Test>
QString trimmed(const QString& s, Test test)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && test(s[begin]))
        ++begin;
    while (end > begin && test(s[end - 1]))
        --end;
    return begin == 0 && end == s.size() ? s : s.mid(begin, end - begin);
}

QString withoutTrailingNewlines(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && isNewline(s[end - 1]))
        --end;
    return end == s.size() ? s : s.left(end);
}

// The buffer's bytes as text; an absent buffer is the empty string. The
// engine splits only at ASCII bytes, so its buffers hold whole characters.
QString plainString(const buf* b)
{
    if (!b || b->size == 0)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(b->data), qsizetype(b->size));
}

// Line feeds become U+2028 LINE SEPARATOR, so that a line inside a paragraph
// stays a line break within the paragraph's text.
QString lineSeparatedString(const buf* b)
{
    QString s = plainString(b);
    s.replace(u'\n', QChar(0x2028));
    return s;
}

// The token a piece of buffer stands for: its trailing digits. A piece
// without digits (a byte the engine wrote itself) names nothing.
std::int64_t tokenOf(const std::uint8_t* begin, const std::uint8_t* end)
{
    const std::uint8_t* digits = end;
    while (digits > begin && digits[-1] >= '0' && digits[-1] <= '9')
        --digits;
    // More digits than any token of a parse has cannot name a pending object.
    if (digits == end || end - digits > 18)
        return 0;
    std::int64_t token = 0;
    for (const std::uint8_t* p = digits; p < end; ++p)
        token = token * 10 + (*p - '0');
    return token;
}

struct OpenTag {
    HTMLTag tag;
    QString rawText;
};

bool isEmptyText(const MarkdownElement& e)
{
    return e.type() == MarkdownElementTypeText && e.content() && e.content()->isEmpty()
        && !e.attributes() && !e.children() && e.startPosition() == MarkdownElementNoPosition;
}

} // namespace

MarkdownExtensionSwitches MarkdownExtensionSwitches::fromConfiguration()
{
    const RezovadorIdeConfiguration configuration;
    return {configuration.tablesEnabled(), configuration.slideConfigurationEnabled(),
            configuration.fencedCodeMetadataEnabled()};
}

MarkdownParser::MarkdownParser()
    : m_switches(&MarkdownExtensionSwitches::fromConfiguration)
{
}

MarkdownParser::MarkdownParser(MarkdownExtensionSwitches switches)
    : m_switches([switches] { return switches; })
{
}

MarkdownParser::MarkdownParser(SwitchSource switches)
    : m_switches(std::move(switches))
{
}

std::uint32_t MarkdownParser::extensionFlags(const MarkdownExtensionSwitches& switches)
{
    std::uint32_t flags = alwaysOn;
    if (switches.tablesEnabled)
        flags |= EXT_TABLES;
    if (switches.slideConfigurationEnabled)
        flags |= EXT_SLIDE_COMMANDS;
    if (switches.fencedCodeMetadataEnabled)
        flags |= EXT_WHOLE_FENCE_INFO;
    return flags;
}

namespace {

void writeToken(std::int64_t token, buf* ob)
{
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits - 1, token).ptr;
    *end++ = ',';
    bufput(ob, digits, std::size_t(end - digits));
}

} // namespace

void MarkdownParser::push(MarkdownElementPtr element, buf* ob)
{
    // An empty text adds nothing to a tree: it keeps its token but leaves
    // its slot empty, so reading the buffer back never has to look into the
    // element (by then usually out of the cache).
    if (element && isEmptyText(*element))
        element = nullptr;
    m_mapping.push_back(std::move(element));
    writeToken(std::int64_t(m_mapping.size()), ob);
}

void MarkdownParser::pushRawTag(QString raw, buf* ob)
{
    m_mapping.emplace_back();
    const auto token = std::int64_t(m_mapping.size());
    m_rawTags.emplace_back(token, std::move(raw));
    writeToken(token, ob);
}

std::optional<QString> MarkdownParser::takeRawTag(std::int64_t token)
{
    const auto it = std::lower_bound(m_rawTags.begin(), m_rawTags.end(), token,
                                     [](const auto& entry, std::int64_t t) { return entry.first < t; });
    if (it == m_rawTags.end() || it->first != token)
        return std::nullopt;
    return std::exchange(it->second, std::nullopt);
}

const HTMLTag& MarkdownParser::tagOf(const QString& raw)
{
    auto it = m_tags.constFind(raw);
    if (it == m_tags.constEnd())
        it = m_tags.insert(raw, HTMLTag(raw));
    return *it;
}

MarkdownElementList MarkdownParser::childrenForOutputBuffer(const buf* ob)
{
    MarkdownElementList result;
    if (!ob || ob->size == 0)
        return result;
    const std::uint8_t* data = ob->data;
    const std::uint8_t* end = data + ob->size;
    result.reserve(std::size_t(std::count(data, end, std::uint8_t(','))));

    // Every accepted opening tag opens a level of its own that its closing
    // tag folds into an element; `current` is the innermost level.
    std::vector<MarkdownElementList> levels;
    std::vector<OpenTag> openTags;
    int refusedOpenings = 0; // opening tags past the depth cap, kept literal with their closers
    MarkdownElementList* current = &result;

    const auto appendText = [&](const QString& text) { current->push_back(MarkdownElement::textWithString(text)); };
    const auto handleTag = [&](const QString& raw) {
        const HTMLTag& tag = tagOf(raw);
        const bool include = m_delegate && m_delegate->shouldIncludeTagWithName(tag.name.value_or(QString()));
        if (!include) {
            appendText(raw);
        } else if (tag.isSelfClosing) {
            current->push_back(
                MarkdownElement::htmlTagWithChildren(std::nullopt, tag.name, tag.attributes, std::nullopt));
        } else if (tag.isClosing) {
            if (refusedOpenings > 0) {
                --refusedOpenings;
                appendText(raw);
            } else if (openTags.empty()) {
                appendText(raw); // closes nothing: keep it visible rather than lose the level
            } else {
                std::optional<MarkdownElementList> children;
                if (!levels.back().empty())
                    children = std::move(levels.back());
                levels.pop_back();
                current = levels.empty() ? &result : &levels.back();
                const OpenTag open = std::move(openTags.back());
                openTags.pop_back();
                current->push_back(MarkdownElement::htmlTagWithChildren(std::move(children), open.tag.name,
                                                                        open.tag.attributes, std::nullopt));
            }
        } else if (openTags.size() >= std::size_t(MaximumTagDepth) || refusedOpenings > 0) {
            ++refusedOpenings;
            appendText(raw);
        } else {
            openTags.push_back({tag, raw});
            current = &levels.emplace_back();
        }
    };

    const std::uint8_t* piece = data;
    while (const auto* p = static_cast<const std::uint8_t*>(std::memchr(piece, ',', std::size_t(end - piece)))) {
        const std::int64_t token = tokenOf(piece, p);
        piece = p + 1;
        if (token < 1 || std::uint64_t(token) > m_mapping.size())
            continue;
        if (MarkdownElementPtr& slot = m_mapping[std::size_t(token - 1)]) {
            current->push_back(std::move(slot));
        } else if (!m_rawTags.empty()) {
            if (const std::optional<QString> raw = takeRawTag(token))
                handleTag(*raw);
        }
    }

    // A tag still open when the buffer ends closes nothing: it stays as its
    // literal text, followed by what it collected.
    while (!levels.empty()) {
        MarkdownElementList inner = std::move(levels.back());
        levels.pop_back();
        current = levels.empty() ? &result : &levels.back();
        current->push_back(MarkdownElement::textWithString(openTags.back().rawText));
        openTags.pop_back();
        std::move(inner.begin(), inner.end(), std::back_inserter(*current));
    }
    return result;
}

MarkdownElementPtr* MarkdownParser::lastPendingText(const buf* ob)
{
    if (!ob || ob->size == 0)
        return nullptr;
    // The last token is the piece between the last two commas (or the start
    // and the only comma): found scanning backwards, whatever the buffer's size.
    const std::uint8_t* data = ob->data;
    const std::uint8_t* p = data + ob->size;
    while (p > data && p[-1] != ',')
        --p;
    if (p == data)
        return nullptr;
    const std::uint8_t* lastComma = p - 1;
    const std::uint8_t* start = lastComma;
    while (start > data && start[-1] != ',')
        --start;
    const std::int64_t token = tokenOf(start, lastComma);
    if (token < 1 || std::uint64_t(token) > m_mapping.size())
        return nullptr;
    MarkdownElementPtr& slot = m_mapping[std::size_t(token - 1)];
    if (!slot || slot->type() != MarkdownElementTypeText)
        return nullptr;
    return &slot;
}

MarkdownElementList MarkdownParser::childrenForOutputBufferWithoutTrailingNewlines(const buf* ob)
{
    if (MarkdownElementPtr* slot = lastPendingText(ob)) {
        const QString content = (*slot)->content().value_or(QString());
        const QString trimmed = withoutTrailingNewlines(content);
        if (trimmed.size() != content.size())
            *slot = trimmed.isEmpty() ? nullptr : MarkdownElement::textWithString(trimmed);
    }
    return childrenForOutputBuffer(ob);
}

void MarkdownParser::dropLastExclamationMarkInBuffer(const buf* ob)
{
    if (MarkdownElementPtr* slot = lastPendingText(ob)) {
        const QString content = (*slot)->content().value_or(QString());
        if (content.size() == 1)
            *slot = nullptr;
        else if (!content.isEmpty())
            *slot = MarkdownElement::textWithString(content.chopped(1));
    }
}

namespace {

// The first element loses its leading white space when it is a text
// («-   item» is the item «item»); line breaks stay.
MarkdownElementList stripSpaceFromFirstNormalTextInChildren(MarkdownElementList children)
{
    if (children.empty() || children.front()->type() != MarkdownElementTypeText)
        return children;
    const QString content = children.front()->content().value_or(QString());
    qsizetype start = 0;
    while (start < content.size() && isWhitespace(content[start]))
        ++start;
    children.front() = MarkdownElement::textWithString(content.mid(start));
    return children;
}

} // namespace

// The engine's callback table. Each callback receives the parser as context.
struct MarkdownParserCallbacks {
    static MarkdownParser& parser(void* context) { return *static_cast<MarkdownParser*>(context); }
    static MarkdownParserDelegate* delegate(void* context) { return parser(context).m_delegate; }

    static void push(void* context, MarkdownElementPtr element, buf* ob)
    {
        parser(context).push(std::move(element), ob);
    }
    // The buffer's text from the parse's pool: line feeds as line separators
    // and, with `collapseSpaces` (plain runs), every run of two or more spaces
    // and tabs shortened to one space.
    static QString pooledText(void* context, const buf* text, bool collapseSpaces)
    {
        if (!text || text->size == 0)
            return QString();
        return parser(context).m_texts->text(text->data, text->size, collapseSpaces);
    }
    static MarkdownElementList children(void* context, const buf* text)
    {
        return parser(context).childrenForOutputBuffer(text);
    }
    static MarkdownElementList trimmedChildren(void* context, const buf* text)
    {
        return parser(context).childrenForOutputBufferWithoutTrailingNewlines(text);
    }

    static void codeBlock(buf* ob, const buf* text, const buf* info, void* context)
    {
        push(context, MarkdownElement::codeBlockWithString(withoutTrailingNewlines(plainString(text)), plainString(info)),
             ob);
    }
    static void quoteBlock(buf* ob, const buf* text, void* context)
    {
        push(context, MarkdownElement::quoteWithChildren(trimmedChildren(context, text)), ob);
    }
    static void htmlBlock(buf* ob, const buf* text, void* context)
    {
        push(context, MarkdownElement::htmlBlockWithContent(plainString(text)), ob);
    }
    static void header(buf* ob, const buf* text, int level, void* context)
    {
        push(context, MarkdownElement::headerWithChildren(trimmedChildren(context, text), level), ob);
    }
    static void horizontalRule(buf* ob, void* context, std::size_t offset)
    {
        push(context, MarkdownElement::horizontalRuleWithPosition(offset), ob);
    }
    static void list(buf* ob, const buf* text, int, void* context)
    {
        push(context, MarkdownElement::listWithChildren(trimmedChildren(context, text)), ob);
    }
    static void listItem(buf* ob, const buf* text, int flags, void* context)
    {
        push(context,
             MarkdownElement::listItemWithChildren(
                 stripSpaceFromFirstNormalTextInChildren(trimmedChildren(context, text)), (flags & LIST_ORDERED) != 0),
             ob);
    }
    static void paragraph(buf* ob, const buf* text, void* context, std::size_t offset)
    {
        push(context, MarkdownElement::paragraphWithChildren(trimmedChildren(context, text), offset), ob);
    }
    static void table(buf* ob, const buf* header, const buf* body, void* context)
    {
        const auto headerRows = trimmedChildren(context, header);
        push(context, MarkdownElement::tableWithHeader(headerRows, trimmedChildren(context, body)), ob);
    }
    static void tableRow(buf* ob, const buf* text, void* context)
    {
        push(context, MarkdownElement::tableRowWithChildren(trimmedChildren(context, text)), ob);
    }
    static void tableCell(buf* ob, const buf* text, int flags, void* context)
    {
        std::int64_t alignment = 0;
        switch (flags & TABLE_ALIGNMASK) {
        case TABLE_ALIGN_CENTER: alignment = 2; break;
        case TABLE_ALIGN_RIGHT: alignment = 1; break;
        default: break;
        }
        push(context, parser(context).m_shared.tableCell(trimmedChildren(context, text), alignment), ob);
    }
    static int autolink(buf* ob, const buf* link, int, void* context)
    {
        const QString target = plainString(link);
        push(context,
             MarkdownElement::linkWithChildren(MarkdownElementList{MarkdownElement::textWithString(target)}, target,
                                               std::nullopt),
             ob);
        return 1;
    }
    static int codeSpan(buf* ob, const buf* text, void* context)
    {
        push(context, MarkdownElement::inlineCodeWithString(pooledText(context, text, false)), ob);
        return 1;
    }
    static int strong(buf* ob, const buf* text, void* context)
    {
        push(context, MarkdownElement::strongWithChildren(children(context, text)), ob);
        return 1;
    }
    static int emphasis(buf* ob, const buf* text, void* context)
    {
        push(context, MarkdownElement::emphasisWithChildren(children(context, text)), ob);
        return 1;
    }
    // "***text***": emphasis around strong, as CommonMark nests it.
    static int strongEmphasis(buf* ob, const buf* text, void* context)
    {
        MarkdownElementList strong{MarkdownElement::strongWithChildren(children(context, text))};
        push(context, MarkdownElement::emphasisWithChildren(std::move(strong)), ob);
        return 1;
    }
    static int emoji(buf* ob, const buf* name, void* context)
    {
        push(context, MarkdownElement::emojiWithName(plainString(name)), ob);
        return 1;
    }
    static int image(buf* ob, const buf* link, const buf*, const buf* alt, void* context)
    {
        MarkdownParser& self = parser(context);
        const QString path = resolvedImagePath(lineSeparatedString(link), self.m_baseURL);
        self.dropLastExclamationMarkInBuffer(ob);
        push(context, MarkdownElement::imageWithPath(path, lineSeparatedString(alt)), ob);
        return 1;
    }
    static int link(buf* ob, const buf* link, const buf* title, const buf* content, void* context)
    {
        push(context,
             MarkdownElement::linkWithChildren(children(context, content), plainString(link), plainString(title)), ob);
        return 1;
    }
    static int footnoteReference(buf* ob, const buf* content, const buf* name, void* context)
    {
        // The engine hands every citation of a footnote the same rendered
        // text; its tokens are read once and the elements shared.
        MarkdownParser& self = parser(context);
        const QByteArray key(reinterpret_cast<const char*>(content->data), qsizetype(content->size));
        auto it = self.m_footnoteTexts.constFind(key);
        if (it == self.m_footnoteTexts.constEnd())
            it = self.m_footnoteTexts.insert(key, children(context, content));
        push(context, MarkdownElement::footnoteWithChildren(*it, plainString(name)), ob);
        return 1;
    }
    static int rawTag(buf* ob, const buf* tag, int* parseContent, void* context)
    {
        const QString text = plainString(tag);
        MarkdownParserDelegate* d = delegate(context);
        if (d && d->shouldParseContentOfTagWithName(parser(context).tagOf(text).name.value_or(QString()))) {
            *parseContent = 1;
            return 1;
        }
        parser(context).pushRawTag(text, ob);
        return 1;
    }
    static int tagWithContent(buf* ob, const buf* tag, const buf* content, void* context)
    {
        push(context,
             MarkdownElement::htmlTagWithChildren(std::nullopt, HTMLTag(plainString(tag)).name, std::nullopt,
                                                  plainString(content)),
             ob);
        return 1;
    }
    static int strikethrough(buf* ob, const buf* text, void* context)
    {
        push(context, MarkdownElement::strikethroughWithChildren(children(context, text)), ob);
        return 1;
    }
    static int math(buf* ob, const buf* text, void* context)
    {
        push(context, MarkdownElement::mathWithContent(trimmed(plainString(text), isNewline)), ob);
        return 1;
    }
    static void entity(buf* ob, const buf* text, void* context)
    {
        push(context, MarkdownElement::textWithString(pooledText(context, text, false)), ob);
    }
    static void plainText(buf* ob, const buf* text, void* context)
    {
        // The engine reports the empty run before every construct that
        // starts a text; it would only be dropped again.
        if (!text || text->size == 0)
            return;
        // Table cells repeat short texts by the thousand; elsewhere sharing
        // would only keep texts as long as the deck.
        MarkdownParser& p = parser(context);
        if (p.m_engine && sd_markdown_in_table_cell(p.m_engine))
            push(context, p.m_shared.text(text->data, text->size, [&] { return pooledText(context, text, true); }), ob);
        else
            push(context, MarkdownElement::textWithString(pooledText(context, text, true)), ob);
    }
    static int metadata(buf* ob, const buf* key, const buf* value, void* context)
    {
        const QString trimmedKey = trimmed(plainString(key), isWhitespaceOrNewline);
        MarkdownParserDelegate* d = delegate(context);
        if (!d || !d->shouldParseMetadataWithKey(trimmedKey))
            return 0;
        push(context, MarkdownElement::metadataWithKey(trimmedKey, trimmed(plainString(value), isWhitespaceOrNewline)),
             ob);
        return 1;
    }
    static int commandWithValue(buf* ob, const buf* key, const buf* value, void* context)
    {
        const QString k = trimmed(plainString(key), isWhitespace);
        const QString v = trimmed(plainString(value), isWhitespace);
        MarkdownParserDelegate* d = delegate(context);
        if (!d)
            return 0;
        if (d->shouldParseCommandWithKey(k, v)) {
            push(context, MarkdownElement::commandElementWithKey(k, v), ob);
            return 1;
        }
        if (d->shouldTransformCommandValueToMarkdownWithKey(k, v)) {
            // A parser of its own, without delegate: tags in the value stay
            // literal, and commands and metadata in it are refused.
            MarkdownParser& self = parser(context);
            MarkdownParser nested(self.m_switches);
            push(context, MarkdownElement::commandElementWithKey(k, nested.parse(v, self.m_baseURL)), ob);
            return 1;
        }
        return 0;
    }
    static int command(buf* ob, const buf* key, void* context)
    {
        const QString k = plainString(key);
        MarkdownParserDelegate* d = delegate(context);
        if (!d || !d->shouldParseCommandWithKey(k))
            return 0;
        push(context, MarkdownElement::commandElementWithKey(k), ob);
        return 1;
    }

    static const sd_callbacks& table()
    {
        static const sd_callbacks callbacks = [] {
            sd_callbacks c = {};
            c.code_block = &codeBlock;
            c.quote_block = &quoteBlock;
            c.html_block = &htmlBlock;
            c.header = &header;
            c.horizontal_rule = &horizontalRule;
            c.list = &list;
            c.list_item = &listItem;
            c.paragraph = &paragraph;
            c.table = &MarkdownParserCallbacks::table;
            c.table_row = &tableRow;
            c.table_cell = &tableCell;
            c.autolink = &autolink;
            c.code_span = &codeSpan;
            c.strong = &strong;
            c.emphasis = &emphasis;
            c.emoji = &emoji;
            c.image = &image;
            c.link = &link;
            c.footnote_reference = &footnoteReference;
            c.raw_tag = &rawTag;
            c.tag_with_content = &tagWithContent;
            c.strong_emphasis = &strongEmphasis;
            c.strikethrough = &strikethrough;
            c.math = &math;
            c.entity = &entity;
            c.plain_text = &plainText;
            c.metadata = &metadata;
            c.command_with_value = &commandWithValue;
            c.command = &command;
            // line_break, superscript, document_start and
            // document_end stay empty.
            return c;
        }();
        return callbacks;
    }
};

MarkdownElementList MarkdownParser::parse(const QString& text, const QUrl& baseURL)
{
    if (text.isEmpty())
        return {};
    m_baseURL = baseURL;
    const QByteArray utf8 = text.toUtf8();

    const auto flags = extensionFlags(m_switches ? m_switches() : MarkdownExtensionSwitches());
    const std::unique_ptr<sd_markdown, decltype(&sd_markdown_free)> engine(
        sd_markdown_new(flags, maximumNesting, &MarkdownParserCallbacks::table(), this), &sd_markdown_free);
    const std::unique_ptr<buf, decltype(&bufrelease)> output(bufnew(std::size_t(utf8.size())), &bufrelease);
    if (!engine || !output)
        return {};

    m_mapping.clear();
    m_rawTags.clear();
    m_footnoteTexts.clear();
    m_tags.clear();
    m_shared.clear();
    // About one token per eight bytes of text; growth beyond that doubles as usual.
    m_mapping.reserve(std::min<std::size_t>(std::size_t(utf8.size()) / 8 + 16, std::size_t(1) << 20));
    // The elements of this parse share one arena, which lives as long as any of them,
    // and their texts share blocks of the pool.
    const MarkdownElementArena::Scope arena;
    MarkdownTextPool texts;
    m_texts = &texts;
    m_engine = engine.get();
    sd_markdown_render(output.get(), reinterpret_cast<const std::uint8_t*>(utf8.constData()),
                       std::size_t(utf8.size()), engine.get());
    m_sourceMap = sd_markdown_source_map(engine.get());
    MarkdownElementList result = childrenForOutputBuffer(output.get());
    // Tokens the engine discarded (a refused construct's inner text) are
    // never read back; drop their objects now rather than at the next parse.
    m_mapping.clear();
    m_mapping.shrink_to_fit();
    m_rawTags.clear();
    m_rawTags.shrink_to_fit();
    m_footnoteTexts.clear();
    m_tags.clear();
    m_shared.clear();
    m_texts = nullptr;
    m_engine = nullptr;
    return result;
}

} // namespace sm

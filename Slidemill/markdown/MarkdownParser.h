#pragma once
// Turns the text of a presentation into its tree of Markdown elements. The
// engine reports every construct through callbacks; each callback makes one
// element, files it under a fresh number and writes that number and a comma
// («12,») into the engine's buffer. A callback handed inner buffers (a
// paragraph's text) reads those numbers back into elements, so the tree
// grows from the inside out while the engine walks the text, and the
// numbers left in the top-level buffer are the result.
//
// One parser serves any number of parses, one at a time, on the caller's
// thread. The elements returned belong to the caller.

#include "markdown/HTMLTag.h"
#include "markdown/MarkdownElement.h"
#include "markdown/MarkdownParserDelegate.h"
#include "markdown/MarkdownSharedElements.h"
#include "markdown/engine/SourceMap.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace sm {

class MarkdownTextPool;

struct buf;
struct sd_markdown;

// The three configuration switches that choose the engine's extensions.
struct MarkdownExtensionSwitches {
    bool tablesEnabled = true;
    bool slideConfigurationEnabled = true;
    bool fencedCodeMetadataEnabled = true;

    // The user's current settings.
    static MarkdownExtensionSwitches fromConfiguration();
};

class MarkdownParser {
public:
    // Blocks and spans nested deeper than this are dropped by the engine
    // (lists nested deeper keep their text as plain text). Each list level
    // borrows three buffers, so 32 shows ten levels of list with room for
    // emphasis and links in the deepest; it bounds the engine's recursion
    // and re-parsing.
    static constexpr std::size_t maximumNesting = 32;

    using SwitchSource = std::function<MarkdownExtensionSwitches()>;

    // Reads the switches from the user's configuration at every parse.
    MarkdownParser();
    // Always the given switches (tests, tools).
    explicit MarkdownParser(MarkdownExtensionSwitches switches);
    // Asks the source at every parse.
    explicit MarkdownParser(SwitchSource switches);

    MarkdownParser(const MarkdownParser&) = delete;
    MarkdownParser& operator=(const MarkdownParser&) = delete;

    // Not owned; it must outlive every parse. Without a delegate every
    // question is answered no: tags stay literal text, metadata lines and
    // slide commands are refused.
    void setDelegate(MarkdownParserDelegate* delegate) { m_delegate = delegate; }
    MarkdownParserDelegate* delegate() const { return m_delegate; }

    // The top-level elements in document order; never fails. Relative image
    // paths are resolved against baseURL (the presentation's folder). An
    // empty text gives nothing and leaves baseURL() as it was.
    MarkdownElementList parse(const QString& text, const QUrl& baseURL = QUrl());
    const QUrl& baseURL() const { return m_baseURL; }
    // Where the last parse's block offsets (bytes of the engine's processed
    // text) came from in the UTF-8 text it was given.
    const sd_source_map& sourceMap() const { return m_sourceMap; }

    // The engine's extension word for the switches.
    static std::uint32_t extensionFlags(const MarkdownExtensionSwitches& switches);

    // How deep inline HTML tags may nest: deeper tags stay literal text, so
    // that comparing, hashing and freeing a tree never exhausts the stack.
    static constexpr int MaximumTagDepth = 64;

private:
    friend struct MarkdownParserCallbacks;

    // Files the element under a new token written to the buffer.
    void push(MarkdownElementPtr element, buf* ob);
    // Files the raw text of an inline HTML tag, read back as a tag.
    void pushRawTag(QString raw, buf* ob);
    // The raw tag filed under the token, once; nothing for other tokens.
    std::optional<QString> takeRawTag(std::int64_t token);
    MarkdownElementList childrenForOutputBuffer(const buf* ob);
    MarkdownElementList childrenForOutputBufferWithoutTrailingNewlines(const buf* ob);
    // The slot of the buffer's last token when it holds a text element, to
    // be replaced; null otherwise.
    MarkdownElementPtr* lastPendingText(const buf* ob);
    void dropLastExclamationMarkInBuffer(const buf* ob);

    SwitchSource m_switches;
    MarkdownParserDelegate* m_delegate = nullptr;
    QUrl m_baseURL;
    // The element of token n is at index n - 1 until it is read back (then
    // null); numbers are never reused within a parse. A token with nothing
    // to add (an empty text) or a raw tag has a null slot here.
    std::vector<MarkdownElementPtr> m_mapping;
    // The raw tags by token, in token order: few next to the elements, so
    // they stay out of the table every token pays for.
    std::vector<std::pair<std::int64_t, std::optional<QString>>> m_rawTags;
    // The elements of each footnote text, by its rendered tokens, during one parse.
    QHash<QByteArray, MarkdownElementList> m_footnoteTexts;
    // The texts of the running parse.
    MarkdownTextPool* m_texts = nullptr;
    // Short texts and plain table cells of the running parse, made once each.
    MarkdownSharedElements m_shared;
    // Each distinct raw tag read once per parse: decks repeat a few tags many times.
    QHash<QString, HTMLTag> m_tags;
    const HTMLTag& tagOf(const QString& raw);
    sd_source_map m_sourceMap;
    // The engine of the running parse, or null.
    const sd_markdown* m_engine = nullptr;
};

} // namespace sm

// Feeds arbitrary text to the presentation parser the program uses: a
// SlideDeckParser, as delegate of its MarkdownParser, over the engine.
// The first byte chooses the run: bit 0 tables, bit 1 slide configuration,
// bit 2 fenced code metadata, bit 3 theme overrides (the colour commands),
// bit 4 reads the rest as raw UTF-16 instead of UTF-8, so that unpaired
// surrogates reach the parser too. The rest is the document.
//
// Every tree is dumped (a walk over every element and attribute), compared
// with the tree of a second parse of the same text and hashed.
//
// Replay a crash: ./markdownparser_fuzzer crash-file

#include "markdown/MarkdownTreeDump.h"
#include "model/SlideDeckParser.h"

#include <QString>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

using namespace sm;

namespace {

QString decode(const std::uint8_t* data, std::size_t size, bool utf16)
{
    if (utf16) {
        QString text(qsizetype(size / 2), Qt::Uninitialized);
        std::memcpy(text.data(), data, std::size_t(text.size()) * sizeof(QChar));
        return text;
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

bool sameTrees(const MarkdownElementList& a, const MarkdownElementList& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!a[i] || !b[i] || !(*a[i] == *b[i]) || a[i]->hash() != b[i]->hash())
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t options = data[0];
    MarkdownExtensionSwitches switches;
    switches.tablesEnabled = options & 0x01;
    switches.slideConfigurationEnabled = options & 0x02;
    switches.fencedCodeMetadataEnabled = options & 0x04;
    const bool themeOverrides = options & 0x08;
    const QString text = decode(data + 1, size - 1, options & 0x10);

    const auto keys = std::make_shared<DefaultConfigurationKeysProvider>([themeOverrides] { return themeOverrides; });
    const QUrl baseURL = QUrl::fromLocalFile(QStringLiteral("/talks/"));

    SlideDeckParser parser(keys, switches);
    const MarkdownElementList elements = parser.parseMarkdownString(text, baseURL);
    (void)dumpMarkdownTree(elements);

    // A fresh parser reads the same text into an equal tree, and so does the
    // first one when it is used again.
    SlideDeckParser other(keys, switches);
    if (!sameTrees(elements, other.parseMarkdownString(text, baseURL)))
        __builtin_trap();
    if (!sameTrees(elements, parser.parseMarkdownString(text, baseURL)))
        __builtin_trap();
    return 0;
}

/*
 * Finds the stretches of a text that are shown as emoji. emojiRanges cuts the text into grapheme
 * clusters, asks isEmojiCluster about them in order and joins neighbouring hits into one range. A
 * selector or keycap mark inside a cluster settles the answer; without one, the first character is
 * looked up in a sorted table of code point ranges.
 */
#include "foundation/EmojiPresentation.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace sm::EmojiPresentation {

namespace {
constexpr char32_t TextSelector = 0xFE0E;
constexpr char32_t EmojiSelector = 0xFE0F;
constexpr char32_t KeycapMark = 0x20E3;
// No character below this one is an emoji or takes an emoji selector's look
// on its own ("#", "*" and the digits do only in keycap sequences, which
// end in a character above it).
constexpr char16_t FirstEmojiCodeUnit = 0x00A9;
} // namespace

bool hasEmojiPresentation(char32_t character)
{
    const CodePointRange* end = emojiPresentationRanges + emojiPresentationRangeCount;
    // upper_bound gives the first range that starts after the character, so the range just before
    // it is the one candidate. If there is none before it, found - 1 must not be read.
    const CodePointRange* found
        = std::upper_bound(emojiPresentationRanges, end, character, [](char32_t c, const CodePointRange& range) { return c < range.first; });
    return found != emojiPresentationRanges && character <= (found - 1)->last;
}

bool isEmojiCluster(QStringView cluster)
{
    const QList<uint> characters = cluster.toUcs4();
    if (characters.isEmpty())
        return false;
    bool selected = false;
    // Starts at 1 because a selector acts on what precedes it. The text selector returns at once
    // and so beats an emoji selector or keycap mark in the same cluster.
    for (qsizetype i = 1; i < characters.size(); ++i) {
        if (characters[i] == TextSelector)
            return false;
        if (characters[i] == EmojiSelector || characters[i] == KeycapMark)
            selected = true;
    }
    return selected || hasEmojiPresentation(characters.first());
}

std::vector<TextRange> emojiRanges(QStringView text)
{
    std::vector<TextRange> ranges;
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= FirstEmojiCodeUnit; }))
        return ranges;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.data(), int(text.size()));
    qsizetype start = 0;
    for (qsizetype end = clusters.toNextBoundary(); end > 0; end = clusters.toNextBoundary()) {
        if (isEmojiCluster(text.mid(start, end - start))) {
            // Two adjacent emoji of two UTF-16 units, at 0 and 2, become the single range {0, 4}.
            if (!ranges.empty() && ranges.back().end() == start)
                ranges.back().length += end - start;
            else
                ranges.push_back({start, end - start});
        }
        start = end;
    }
    return ranges;
}

} // namespace sm::EmojiPresentation

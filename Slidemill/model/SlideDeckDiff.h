#pragma once
// What changed between two reads of a presentation: the slides deleted from
// the old deck and inserted into the new one, whether the deck options
// changed and whether the default theme did.

#include "model/SlideDeck.h"

#include "SlidemillLib/ListDiff.h"

namespace sm {

using SlideDiffResult = ListDiff<SlidePtr>;

class SlideDeckDiff {
public:
    SlideDeckDiff(std::optional<SlideDiffResult> slidesDeltaChanges, bool slideDeckOptionsChanged, bool defaultThemeChanged)
        : m_slidesDeltaChanges(std::move(slidesDeltaChanges)), m_slideDeckOptionsChanged(slideDeckOptionsChanged),
          m_defaultThemeChanged(defaultThemeChanged)
    {
    }
    static SlideDeckDiff diffWithSlidesDeltaChanges(std::optional<SlideDiffResult> changes, bool optionsChanged,
                                                    bool themeChanged)
    {
        return SlideDeckDiff(std::move(changes), optionsChanged, themeChanged);
    }

    const std::optional<SlideDiffResult>& slidesDeltaChanges() const { return m_slidesDeltaChanges; }
    bool slideDeckOptionsChanged() const { return m_slideDeckOptionsChanged; }
    bool defaultThemeChanged() const { return m_defaultThemeChanged; }
    // Indexes in the new deck and in the old one; nothing without a slide
    // comparison (the first read).
    std::optional<std::vector<std::size_t>> insertedIndexes() const;
    std::optional<std::vector<std::size_t>> deletedIndexes() const;

private:
    std::optional<SlideDiffResult> m_slidesDeltaChanges;
    bool m_slideDeckOptionsChanged;
    bool m_defaultThemeChanged;
};

namespace SlideDeckDiffer {

SlideDeckDiff diffBetweenFirstSlideDeck(const SlideDeck* oldDeck, const SlideDeck& newDeck);
bool equalConfigurationsForFirstOptions(const SlideDeckOptions* first, const SlideDeckOptions* second);
bool equalDefaultThemeForFirstOptions(const SlideDeckOptions* first, const SlideDeckOptions* second);
bool equalFooterBetweenFirstOptions(const SlideDeckOptions* first, const SlideDeckOptions* second);

} // namespace SlideDeckDiffer
} // namespace sm

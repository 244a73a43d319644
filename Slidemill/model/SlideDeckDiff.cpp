/*
 * Compares two reads of a deck and reports the inserted and deleted slides with flags for options
 * and theme. diffBetweenFirstSlideDeck settles a first read on its own; otherwise it combines the
 * three option tests with the slide comparison made by diffLists.
 */
#include "model/SlideDeckDiff.h"

#include "platform/Log.h"

namespace sm {

std::optional<std::vector<std::size_t>> SlideDeckDiff::insertedIndexes() const
{
    // An empty optional means that no slides were compared, while an empty list means that they
    // were and none was inserted.
    if (!m_slidesDeltaChanges)
        return std::nullopt;
    return m_slidesDeltaChanges->insertedIndexes;
}

std::optional<std::vector<std::size_t>> SlideDeckDiff::deletedIndexes() const
{
    if (!m_slidesDeltaChanges)
        return std::nullopt;
    return m_slidesDeltaChanges->deletedIndexes;
}

namespace SlideDeckDiffer {

bool equalConfigurationsForFirstOptions(const SlideDeckOptions* first, const SlideDeckOptions* second)
{
    // With a pointer missing, the two are equal only if both are missing. The other two tests keep
    // the same rule.
    if (!first || !second)
        return !first && !second;
    return first->configuration() == second->configuration();
}

bool equalDefaultThemeForFirstOptions(const SlideDeckOptions* first, const SlideDeckOptions* second)
{
    if (!first || !second)
        return !first && !second;
    return first->defaultThemeDescriptor() == second->defaultThemeDescriptor();
}

bool equalFooterBetweenFirstOptions(const SlideDeckOptions* first, const SlideDeckOptions* second)
{
    if (!first || !second)
        return !first && !second;
    return sameSlideElements(first->footerElements(), second->footerElements());
}

SlideDeckDiff diffBetweenFirstSlideDeck(const SlideDeck* oldDeck, const SlideDeck& newDeck)
{
    const SlideDeckOptions* oldOptions = oldDeck ? &oldDeck->slideDeckOptions() : nullptr;
    const SlideDeckOptions* newOptions = &newDeck.slideDeckOptions();
    if (!oldDeck) {
        // The first read: every deck has a configuration, so the options
        // changed; the theme did when the deck names one.
        return SlideDeckDiff(std::nullopt, true, newDeck.defaultThemeDescriptor().has_value());
    }
    // The theme result is also part of optionsChanged, so a changed theme always reports changed
    // options as well.
    const bool themeChanged = !equalDefaultThemeForFirstOptions(oldOptions, newOptions);
    const bool optionsChanged = !equalConfigurationsForFirstOptions(oldOptions, newOptions) || themeChanged
        || !equalFooterBetweenFirstOptions(oldOptions, newOptions);
    // Slides are matched by their content, so one that only moved in the source text, or whose
    // presenter notes alone changed, is not reported.
    auto changes = diffLists(oldDeck->slides(), newDeck.slides(),
                             [](const SlidePtr& a, const SlidePtr& b) { return a == b || *a == *b; });
    // The counts have to be logged before the return below, which moves the lists out of changes.
    if (changes.comparedWhole)
        logWarning(QStringLiteral("Deck comparison: %1 old and %2 new slides changed, comparing them as a whole")
                       .arg(changes.deletedIndexes.size())
                       .arg(changes.insertedIndexes.size()));
    return SlideDeckDiff(std::move(changes), optionsChanged, themeChanged);
}

} // namespace SlideDeckDiffer
} // namespace sm

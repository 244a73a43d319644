#include "model/SlideDeckFactory.h"

#include "model/SlideOptionsFactory.h"

namespace sm::SlideDeckFactory {

SlideDeckOptions slideDeckOptionsFromElements(const MarkdownElementList& elements, const QUrl& baseURL)
{
    SlideDeckOptions::KeyValuePairs pairs;
    for (const auto& element : elements)
        if (element->type() == MarkdownElementTypeMetadata)
            pairs.emplace_back(element->stringAttribute(MarkdownElementMetadataKey).value_or(QString()),
                               element->content().value_or(QString()));
    return SlideDeckOptions::optionsWithKeyValuePairs(pairs, baseURL);
}

namespace {
// The slide's options, shared with the slide before when they are equal (a
// deck's slides mostly have no commands of their own).
SlidePtr makeSlideSharingOptions(const MarkdownElementList& elements, const SlideDeckOptions& options,
                                 SlideMetadata metadata, SlideRange range,
                                 std::shared_ptr<const SlideOptions>& previousOptions)
{
    MarkdownElementList commands;
    for (const auto& element : elements)
        if (element->type() == MarkdownElementTypeCommand || element->type() == MarkdownElementTypeCommandWithValue)
            commands.push_back(element);
    SlideOptions slideOptions = SlideOptionsFactory::optionsFromElements(commands, options);
    if (!previousOptions || !(*previousOptions == slideOptions))
        previousOptions = std::make_shared<const SlideOptions>(std::move(slideOptions));
    return SlideFactory::slideByTransformingElements(elements, previousOptions, range, metadata);
}
} // namespace

SlidePtr makeSlideFromElements(const MarkdownElementList& elements, const SlideDeckOptions& options,
                               SlideMetadata metadata, SlideRange range)
{
    std::shared_ptr<const SlideOptions> unshared;
    return makeSlideSharingOptions(elements, options, metadata, range, unshared);
}

namespace {
// Where the separator at index i cuts, as a position of the text. A
// separator without a position (a header made of dashes) cuts where the next
// positioned element starts, or at the end of the text.
std::uint64_t cutPosition(const MarkdownElementList& elements, std::size_t i, std::uint64_t length,
                          const SourcePositionMap* positions)
{
    for (std::size_t j = i; j < elements.size(); ++j) {
        const auto& element = elements[j];
        if (!element->hasPosition() || element->type() == MarkdownElementTypeCommand
            || element->type() == MarkdownElementTypeCommandWithValue)
            continue;
        const std::uint64_t p = positions ? positions->position(element->startPosition()) : element->startPosition();
        return std::min(p, length);
    }
    return length;
}
} // namespace

void forEachSlideOfElements(MarkdownElementList elements, std::uint64_t stringLength, const SourcePositionMap* positions,
                            const SlideElementsHandler& handle)
{
    const auto count = std::int64_t(std::count_if(elements.begin(), elements.end(),
                                                  [](const MarkdownElementPtr& e) { return e->isHorizontalRule(); }))
                       + 1;
    MarkdownElementList pending;
    std::int64_t number = 1;
    std::uint64_t previousCut = 0;
    std::size_t consumed = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const MarkdownElementPtr& element = elements[i];
        if (element->type() == MarkdownElementTypeMetadata)
            continue;
        if (!element->isHorizontalRule()) {
            pending.push_back(element);
            continue;
        }
        // Never before the previous cut: ranges do not overlap or run
        // backwards whatever the positions say.
        const std::uint64_t cut = std::max(previousCut, cutPosition(elements, i, stringLength, positions));
        handle(pending, {number, count}, {previousCut, cut - previousCut});
        pending.clear();
        // The slide's elements are let go once it is made: their room serves
        // the slides still to come, instead of a large deck's whole Markdown
        // tree being held beside all its slides. Only later elements are
        // looked at again.
        for (std::size_t j = consumed; j <= i; ++j)
            elements[j].reset();
        consumed = i + 1;
        ++number;
        previousCut = cut;
    }
    const std::uint64_t end = std::max(previousCut, stringLength);
    handle(pending, {number, count}, {previousCut, end - previousCut});
}

SlideDeckPtr slideDeckByTransformingMarkdownElements(MarkdownElementList elements, std::uint64_t stringLength,
                                                     const QUrl& baseURL, const SourcePositionMap* positions)
{
    const SlideDeckOptions options = slideDeckOptionsFromElements(elements, baseURL);
    std::vector<SlidePtr> slides;
    std::shared_ptr<const SlideOptions> previousOptions;
    forEachSlideOfElements(std::move(elements), stringLength, positions,
                           [&](const MarkdownElementList& slideElements, SlideMetadata metadata, SlideRange range) {
                               if (slides.empty())
                                   slides.reserve(std::size_t(metadata.count));
                               slides.push_back(makeSlideSharingOptions(slideElements, options, metadata, range, previousOptions));
                           });
    return SlideDeck::slideDeckWithSlides(std::move(slides), options);
}

} // namespace sm::SlideDeckFactory

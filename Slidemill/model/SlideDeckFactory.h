#pragma once
// A deck from the top-level Markdown elements of a presentation: the
// metadata header becomes the deck options, the elements are cut into slides
// at every horizontal rule (n rules always give n + 1 slides, empty ones
// included), and each slide gets its source range, number and count.

#include "markdown/MarkdownElement.h"
#include "model/SlideDeck.h"
#include "model/SlideFactory.h"
#include "model/SourcePositionMap.h"

#include <functional>

namespace sm::SlideDeckFactory {

// positions maps the engine's block offsets to positions of the text; with
// none the offsets are taken as positions. Ranges are clamped to the text.
// The list is taken: each slide's elements are let go once it is made.
SlideDeckPtr slideDeckByTransformingMarkdownElements(MarkdownElementList elements, std::uint64_t stringLength,
                                                     const QUrl& baseURL, const SourcePositionMap* positions = nullptr);

// The elements of one slide with its number and range of the text.
using SlideElementsHandler = std::function<void(const MarkdownElementList& elements, SlideMetadata metadata, SlideRange range)>;
// Cuts the elements into slides as above and hands each slide's elements to
// handle, in order. The list is taken: the elements of a slide are let go
// once handle returns for it, unless the caller holds them too.
void forEachSlideOfElements(MarkdownElementList elements, std::uint64_t stringLength, const SourcePositionMap* positions,
                            const SlideElementsHandler& handle);
SlideDeckOptions slideDeckOptionsFromElements(const MarkdownElementList& elements, const QUrl& baseURL);
SlidePtr makeSlideFromElements(const MarkdownElementList& elements, const SlideDeckOptions& options,
                               SlideMetadata metadata, SlideRange range);

} // namespace sm::SlideDeckFactory

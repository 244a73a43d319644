#pragma once
// A deck from the top-level Markdown elements of a presentation: the
// metadata header becomes the deck options, the elements are cut into slides
// at every horizontal rule (n rules always give n + 1 slides, empty ones
// included), and each slide gets its source range, number and count.

#include "markdown/MarkdownElement.h"
#include "model/SlideDeck.h"
#include "model/SlideFactory.h"
#include "model/SourcePositionMap.h"

namespace sm::SlideDeckFactory {

// positions maps the engine's block offsets to positions of the text; with
// none the offsets are taken as positions. Ranges are clamped to the text.
SlideDeckPtr slideDeckByTransformingMarkdownElements(const MarkdownElementList& elements, std::uint64_t stringLength,
                                                     const QUrl& baseURL, const SourcePositionMap* positions = nullptr);
SlideDeckOptions slideDeckOptionsFromElements(const MarkdownElementList& elements, const QUrl& baseURL);
SlidePtr makeSlideFromElements(const MarkdownElementList& elements, const SlideDeckOptions& options,
                               SlideMetadata metadata, SlideRange range);

} // namespace sm::SlideDeckFactory

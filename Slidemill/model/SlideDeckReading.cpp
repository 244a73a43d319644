#include "model/SlideDeckReading.h"

#include "model/SlideDeckFactory.h"
#include "model/SlideDeckParser.h"

namespace sm {

SlideDeckPtr slideDeckFromText(const QString& text, const QUrl& baseURL, SlideDeckParser* parser)
{
    std::unique_ptr<SlideDeckParser> own;
    if (!parser) {
        own = std::make_unique<SlideDeckParser>();
        parser = own.get();
    }
    MarkdownElementList elements = parser->parseMarkdownString(text, baseURL);
    // The engine's own record of what its preprocessing changed, from this
    // very parse: exact for every construct, and no second pass over the text.
    const sd_source_map engineMap = parser->parser().sourceMap();
    const SourcePositionMap positions(text, [engineMap](std::size_t processed) {
        return engineMap.source_offset(processed);
    });
    return SlideDeckFactory::slideDeckByTransformingMarkdownElements(std::move(elements), std::uint64_t(text.size()), baseURL,
                                                                     &positions);
}

} // namespace sm

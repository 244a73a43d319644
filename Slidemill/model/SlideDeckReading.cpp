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
    const MarkdownElementList elements = parser->parseMarkdownString(text, baseURL);
    const auto metadataLines = std::size_t(std::count_if(elements.begin(), elements.end(), [](const MarkdownElementPtr& e) {
        return e->type() == MarkdownElementTypeMetadata;
    }));
    const SourcePositionMap positions = SourcePositionMap::reconstructed(text, metadataLines);
    return SlideDeckFactory::slideDeckByTransformingMarkdownElements(elements, std::uint64_t(text.size()), baseURL,
                                                                     &positions);
}

} // namespace sm

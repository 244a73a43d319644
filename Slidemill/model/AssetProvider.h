#pragma once
// What the slide model asks of the asset cache: the rendering layer's cache
// implements this, so that elements can find their files and report what is
// missing without knowing the cache.

#include "platform/TextAttributes.h"

#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace sm {

// The forms in which the cache keeps an asset.
enum class AssetFormat {
    Thumbnail = 0, // a down-sampled image for small displays
    Source = 1,    // the full-size source (a download for web sources)
    Poster = 2,    // a still frame of a movie
    Formula = 3,   // a rendered formula
};

// The text size at which a formula shows at the size it was typeset at.
inline constexpr double formulaTypesettingSize = 100.0;

class AssetProvider {
public:
    virtual ~AssetProvider() = default;
    // The local file of the asset in that format, when it is available.
    virtual std::optional<QUrl> URLForItemAtURL(const QUrl& url, AssetFormat format) const = 0;
    // The rendered formula of a formula asset (format 3) as a text attachment
    // whose cell is its size at the typesetting size of 100 times `scale`, its
    // bottom edge at its offset from the baseline (also times `scale`). While
    // the formula is not rendered the attachment is empty; a provider that
    // renders no formulas gives none.
    virtual std::shared_ptr<const TextAttachment> formulaAttachmentForItemAtURL(const QUrl& url, double scale) const
    {
        (void)url;
        (void)scale;
        return nullptr;
    }
    // True when none of the formats is available or being made for the source.
    virtual bool assetMissingForItemAtURL(const QUrl& url, const std::vector<AssetFormat>& formats) const = 0;
    // The attachment that shows the picture at the URL among text set in
    // that font: relativeSize times the picture's own size when given, else
    // the font's cap height with the proportions kept; an attachment that
    // shows nothing when the picture cannot be loaded. Null from a provider
    // that draws no pictures.
    virtual std::shared_ptr<const TextAttachment> imageTextAttachment(const std::optional<QUrl>& /*url*/, std::optional<double> /*relativeSize*/,
                                                                      const std::optional<FontDescriptor>& /*font*/) const
    {
        return nullptr;
    }
};

} // namespace sm

#pragma once
// What a slide's thumbnail depends on, as a cache key: every child of the
// slide (footnotes, footer, slide number, split images and overlays
// included) and its options by value, its stylesheet by value, the aspect
// ratio and the thumbnail size. Two keys are equal exactly when the
// pictures they stand for are, so equal slides share one thumbnail and a
// slide whose number changed gets a new one.

#include "model/Slide.h"
#include "themes/AspectRatio.h"
#include "themes/Stylesheet.h"

#include <QSizeF>

#include <cstddef>

namespace sm {

class SlideThumbnailCacheKey {
public:
    SlideThumbnailCacheKey(SlidePtr slide, StylesheetPtr stylesheet, AspectRatio aspectRatio, QSizeF size);

    const SlidePtr& slide() const { return m_slide; }
    const StylesheetPtr& stylesheet() const { return m_stylesheet; }
    AspectRatio aspectRatio() const { return m_aspectRatio; }
    QSizeF size() const { return m_size; }

    bool operator==(const SlideThumbnailCacheKey& other) const;
    Hash hash() const;

private:
    SlidePtr m_slide;
    StylesheetPtr m_stylesheet;
    AspectRatio m_aspectRatio;
    QSizeF m_size;
};

inline std::size_t qHash(const SlideThumbnailCacheKey& key, std::size_t seed = 0)
{
    return static_cast<std::size_t>(key.hash()) ^ seed;
}

} // namespace sm

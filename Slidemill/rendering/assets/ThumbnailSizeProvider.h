#pragma once
// The point size of a presentation's thumbnails: the presentation's own
// thumbnail size times a multiplier (1 for the slides grid, 2 for the
// floating window).

#include "rendering/SlidePresentation.h"

#include <QSizeF>

namespace sm {

class PresentationThumbnailSizeProvider {
public:
    virtual ~PresentationThumbnailSizeProvider() = default;
    virtual QSizeF thumbnailSize() const = 0;
};

class ThumbnailSizeProvider : public PresentationThumbnailSizeProvider {
public:
    // The presentation must outlive the provider.
    ThumbnailSizeProvider(const SlidePresentation& presentation, double multiplier)
        : m_presentation(presentation)
        , m_multiplier(multiplier)
    {
    }

    const SlidePresentation& presentation() const { return m_presentation; }
    double multiplier() const { return m_multiplier; }
    QSizeF thumbnailSize() const override { return m_presentation.thumbnailSize() * m_multiplier; }

private:
    const SlidePresentation& m_presentation;
    double m_multiplier;
};

} // namespace sm

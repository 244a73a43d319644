#pragma once
// What the slide rendering reads of a presentation: its deck, its theme
// (whose stylesheets are prepared for that deck and the aspect ratio), and
// the sizes that follow from the aspect ratio. The document layer's
// presentation implements it; DeckPresentation is the plain one.
//
// After every new deck a DeckPresentation posts
// PresentationDidChangeSlidesNotification with itself as the object and the
// deck's SlideDeckDiff (a SlideDeckDiffPtr) under
// PresentationDidChangeSlidesDiffKey; the key is absent without a diff. The
// document layer's presentation signals its new decks instead.

#include "model/SlideDeck.h"
#include "model/SlideDeckDiff.h"
#include "themes/AspectRatio.h"
#include "themes/Theme.h"

#include <QSizeF>
#include <QString>

#include <memory>

namespace sm {

inline const QString PresentationDidChangeSlidesNotification = QStringLiteral("PresentationDidChangeSlidesNotification");
inline const QString PresentationDidChangeSlidesDiffKey = QStringLiteral("PresentationDidChangeSlidesDiffKey");

using SlideDeckDiffPtr = std::shared_ptr<const SlideDeckDiff>;

class SlidePresentation {
public:
    virtual ~SlidePresentation() = default;

    // Null when there is none.
    virtual SlideDeckPtr slideDeck() const = 0;
    // Prepared for the presentation's deck; null when there is none.
    virtual Theme::Ptr theme() const = 0;
    virtual AspectRatio aspectRatio() const = 0;

    // Null at or past the end.
    SlidePtr slideAtIndex(std::size_t index) const
    {
        const SlideDeckPtr deck = slideDeck();
        return deck ? deck->slideAtIndex(index) : nullptr;
    }
    std::size_t numberOfSlides() const
    {
        const SlideDeckPtr deck = slideDeck();
        return deck ? deck->numberOfSlides() : 0;
    }

    // 1024 x 768 for 4:3, otherwise 1280 x 720.
    QSizeF referenceSize() const { return isFourToThree() ? QSizeF(1024, 768) : QSizeF(1280, 720); }
    // 290 x 218 for 4:3, otherwise 290 x 163.
    QSizeF thumbnailSize() const { return isFourToThree() ? QSizeF(290, 218) : QSizeF(290, 163); }

private:
    bool isFourToThree() const { return aspectRatio() == AspectRatio::Ratio4x3; }
};

} // namespace sm

#pragma once
// What the slide rendering reads of a presentation: the size its slides
// are laid out at and its theme, whose stylesheets are prepared for the
// presentation's deck. The document layer's presentation implements it.

#include "themes/Theme.h"

#include <QSizeF>

namespace sm {

class SlidePresentation {
public:
    virtual ~SlidePresentation() = default;

    // 1024 x 768 for 4:3, otherwise 1280 x 720.
    virtual QSizeF referenceSize() const = 0;
    // Prepared for the presentation's deck; null when there is none.
    virtual Theme::Ptr theme() const = 0;
};

} // namespace sm

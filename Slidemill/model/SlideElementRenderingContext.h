#pragma once
// The per-slide context through which elements take their text attributes
// from the slide's stylesheet. The rendering layer implements it; the model
// declares only what its own queries need (the theme engine adds the text
// operations of attributed strings).

#include <QColor>

#include <memory>
#include <optional>

namespace sm {

class SlideElement;

class SlideElementRenderingContext {
public:
    virtual ~SlideElementRenderingContext() = default;
    // The context for the element's kind, derived from this one (the context
    // itself for kinds that keep it).
    virtual std::shared_ptr<const SlideElementRenderingContext> contextForSlideElement(const SlideElement& element) const = 0;
    // The foreground (text) colour of the context's attributes, if any.
    virtual std::optional<QColor> foregroundColor() const = 0;
};

} // namespace sm

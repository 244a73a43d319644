#pragma once
// A view as a layout rule's distance callback sees it
// (SlideLayoutDescriptor::ConstantBlock): the layout hands the callback the
// view placed before (or the foreground container) and the view being
// placed. The rendering layer's element views and its foreground container
// implement this; themes only read it, to space elements by the size their
// text is actually drawn at.

#include "platform/AttributedString.h"

namespace sm {

class LayoutRuleView {
public:
    virtual ~LayoutRuleView() = default;

    // The text a text element view shows; null for every other view (media,
    // tables, the foreground container).
    virtual const AttributedString* shownText() const = 0;
    // The factor by which the layout shrinks the view's content to fit the
    // slide; 1 unshrunk.
    virtual double contentScale() const = 0;
};

} // namespace sm

#pragma once
// How lists of slide elements become attributed strings, and the text of a
// table cell. Each element's own string is
// SlideElement::attributedStringWithContext; the attributes come from the
// slide's stylesheet through the rendering context.

#include "model/SlideDisplayMode.h"
#include "model/SlideElement.h"
#include "model/SlideElementRenderingContext.h"

namespace sm {

// The elements' strings in order, with a line feed in the context's
// attributes before every block-level element but a leading one; an inline
// element after a block-level one continues its line. Elements that give
// no string add nothing.
AttributedString attributedStringWithElements(const SlideElements& elements, const SlideElementRenderingContext& context,
                                              const AssetProvider* assetProvider, SlideDisplayMode displayMode);
// A list of elements is block-level when its last element is (an empty
// list is not).
bool blockLevelElements(const SlideElements& elements);

// A table cell's children in the cell's own context (tables are drawn cell
// by cell, so a cell gives no string of its own).
AttributedString cellContentWithContext(const SlideElement& cell, const SlideElementRenderingContext& context,
                                        const AssetProvider* assetProvider, SlideDisplayMode displayMode);

} // namespace sm

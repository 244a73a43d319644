#pragma once
// Pieces that the themes styled as one flow of headers and blocks from the
// top of the slide share (Titillium, Zurich): making styles from
// dictionaries, header sizes by the slide's facts, and the spacing rules
// between adjacent elements with the footnote and footer rules below them.

#include "themes/AbstractStylesheet.h"
#include "themes/builtin/SharedHooks.h"
#include "themes/builtin/StyleMaking.h"

#include <optional>

namespace sm::FlowStyles {

using StyleMaking::derivedStyle;
using StyleMaking::newStyle;
using StyleMaking::optionalValue;

// Sizes of header1 to header4, in points.
struct HeaderSizes {
    double h1, h2, h3, h4;
};

// Header sizes by whether the foreground holds only headers and whether
// the slide has a half-slide image.
struct HeaderSizeTable {
    HeaderSizes onlyHeadersSplitImage;
    HeaderSizes onlyHeaders;
    HeaderSizes splitImage;
    HeaderSizes other;

    HeaderSizes sizesFor(bool onlyHeaders, bool splitImage) const;
};

// Sets header1 to header4 from `base` (each derived from the one before, the
// first with `header1Attributes` as well); header5 and header6 are header4.
void setHeaders(AbstractStylesheet& stylesheet, const TextStylePtr& base, TextStyleAttributes header1Attributes, const HeaderSizes& sizes);

// The distances of the spacing rules, in points (negative: below).
struct FlowSpacing {
    // Headers only, with a "[fit]" header: descender to the next cap height.
    double fitHeaders;
    // Headers only: last baseline to the next cap height.
    double onlyHeaders;
    // Any other slide.
    double headerToHeader;
    double blockToHeader;
    double blockToBlock;
    double headerTopToBlock;   // from the container's top, measured at the header
    double headerToBlockAtLeast;
    // Between footnotes.
    double footnoteToFootnote;
};

// The slide's spacing rules, then the five rules for the first element, the
// footnotes and the footer line, which follow the insets.
LayoutDescriptorList flowLayoutDescriptors(const Slide& slide, const FlowSpacing& spacing, const EdgeInsets& contentInsets,
                                           const EdgeInsets& footerInsets);

// The shared hooks of the family: headers alternate colours on slides of
// headers only; strikethrough and underline 2 points thick below 50 points
// and 4 from 50 on, underlines 4 and 7 points below the baseline.
SharedHookForms twoStepLineHooks();

} // namespace sm::FlowStyles

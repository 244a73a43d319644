#pragma once
// The images the program draws for its own interface: the theme picker's
// arrows and the new-presentation tile of the library window. All are drawn
// here in code, at one and two pixels a point.

#include "foundation/ImageExtras.h"

namespace sm::SlidemillImages {

// Chevron template images (black shapes on transparent), 10 by 16 points.
Image goLeftTemplateImage();
Image goRightTemplateImage();
// A plus sign template image, 20 by 20 points.
Image addTemplateImage();

// The go-left and go-right chevrons tinted white.
Image themePickerLeftArrowImage();
Image themePickerRightArrowImage();

// A 290 by 163 point tile: white, with the plus sign tinted pure blue in
// its centre.
Image newPresentationImage();

} // namespace sm::SlidemillImages

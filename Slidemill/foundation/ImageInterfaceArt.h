#pragma once
// The images the program draws for its own interface: the theme picker's
// arrows, the new-presentation tile of the library window and the icon of
// a missing picture. All are drawn here in code, at one and two pixels a
// point.

#include "foundation/ImageExtras.h"

namespace sm::SlidemillImages {

// Chevron template images (black shapes on transparent), 10 by 16 points.
Image goLeftTemplateImage();
Image goRightTemplateImage();
// A plus sign template image, 20 by 20 points.
Image addTemplateImage();

// The slides window's mode buttons, 18 by 14 points: a grid of nine small
// tiles (all slides), and one large slide between two narrow ones (a single
// slide).
Image iconViewTemplateImage();
Image flowViewTemplateImage();

// The go-left and go-right chevrons tinted white.
Image themePickerLeftArrowImage();
Image themePickerRightArrowImage();

// A 290 by 163 point tile: white, with the plus sign tinted pure blue in
// its centre.
Image newPresentationImage();

// A small grey picture icon (a frame, a sun and two hills), 32 by 24
// points: what a slide shows where a picture cannot be shown.
Image imagePlaceholderImage();

// The play button of a movie, 50 by 50 points: a white symbol on a
// translucent dark disc, so it reads over any picture. "video-play" shows
// a triangle, "video-pause" two bars.
Image videoPlayImage();
Image videoPauseImage();

} // namespace sm::SlidemillImages

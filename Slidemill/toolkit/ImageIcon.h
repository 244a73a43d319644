#pragma once
// A button's icon from an image: each bitmap representation becomes one
// pixmap of the icon, at the device pixel ratio its pixels have to its
// size in points, so the sharpest one is used on every screen.

#include <QIcon>

namespace sm {

class Image;

QIcon iconFromImage(const Image& image);

} // namespace sm

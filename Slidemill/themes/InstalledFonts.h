#pragma once
// The fonts installed on the machine, as fontconfig lists them: one face per
// family name it gives the face, under the face's PostScript name, with the
// file and the family and style by which Qt's font database knows it.

#include "themes/FontFace.h"

#include <vector>

namespace sm {

std::vector<FontFace> installedFontFaces();

// The font manager's 0-15 weight of an OpenType weight class (100-900).
int weightForWeightClass(int weightClass);

} // namespace sm

#pragma once
// One face of a font, bundled or installed, as the font index knows it.

#include "platform/TextAttributes.h"

#include <QString>

namespace sm {

struct FontFace {
    QString family;
    // The face's PostScript-style name ("Lato-BoldItalic").
    QString faceName;
    // The font manager's 0-15 scale: 5 regular, 9 bold, 11 black.
    int weight = 5;
    // Italic from the index; bold whenever the weight is 9 or more.
    FontTraits traits = 0;
    // The font file, absolute.
    QString filePath;
    // An installed face as Qt's font database knows it (family and style
    // name); empty for a bundled face, which Qt learns from its file.
    QString qtFamily;
    QString qtStyleName;

    bool isItalic() const { return (traits & FontTrait::Italic) != 0; }
    bool isBold() const { return (traits & FontTrait::Bold) != 0; }
};

} // namespace sm

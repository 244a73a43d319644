#pragma once
// The slide styles of Work and of the themes drawn after it (Calibre,
// Libre, Huerta, Olive Green): one set-up over the slide's facts, sized by a
// few theme values, with the scheme's colours and fonts handed in through
// the theme's own scheme getters.
//
// Headers grow on slides of headers only, everything shrinks beside a
// half-slide image, a quote alone on its slide is large and centred.

#include "themes/builtin/SharedHooks.h"

#include <QColor>
#include <QString>

#include <optional>

namespace sm {

class AbstractStylesheet;

// The scheme's colours and fonts, read through the theme's getters.
struct WorkStyleInputs {
    QColor backgroundColor;
    QColor textColor;
    QColor strongColor;
    std::optional<QColor> baseCodeColor;
    std::optional<QString> headerFont;
    std::optional<QString> textFont;
    std::optional<QString> codeFont;
};

// What the themes of the family size differently.
struct WorkStyleValues {
    // Sizes and spacings beside a half-slide image are multiplied by this.
    double splitImageScale = 0.8;
    // The text size on other slides, and beside a half-slide image.
    double baseSize = 40.0;
    double splitImageBaseSize = 32.0;
    double tableSeparatorHeight = 1.5;
};

namespace WorkStyles {

// The inputs from a scheme class with the family's getters.
template <class V>
WorkStyleInputs inputsFromScheme(const V& scheme)
{
    return {scheme.backgroundColor(), scheme.textColor(), scheme.strongColor(), scheme.baseCodeColor(),
            scheme.headerFont(),      scheme.textFont(),  scheme.codeFont()};
}

// Sets every style and layout value of the slide's stylesheet (emphasis in
// the strong colour; a theme with another emphasis replaces it afterwards).
void setup(AbstractStylesheet& stylesheet, const WorkStyleInputs& inputs, const WorkStyleValues& values);

// The family's shared hooks: strikethroughs and link underlines sized by
// the font's boldness and size, strong colour on already bold text, the
// background colour as the image veil, a quote alone centred.
const SharedHookForms& hookForms();

// Header sizes h1 to h4 by the slide's facts.
struct HeaderSizes {
    double h1, h2, h3, h4;
};
HeaderSizes headerSizes(bool splitImage, bool onlyHeaders);

} // namespace WorkStyles

} // namespace sm

#pragma once
// The system interface font. On Linux it is one bundled sans family, chosen
// here once: the system font of Slidemill looks the same on every machine.

#include "themes/FamilyFontProvider.h"

namespace sm {

class FontManager;

class SystemInterfaceFontProvider : public FamilyFontProvider {
public:
    // The bundled family that stands in for the system font.
    static QString bundledFamily();

    explicit SystemInterfaceFontProvider(const FontManager& fonts) : m_fonts(fonts) {}
    // The system font with the italic and bold bits of the traits, at the
    // size; the weight is not used.
    std::optional<FontDescriptor> fontWithTraits(FontTraits traits, qint64 weight, double size) const override;

private:
    const FontManager& m_fonts;
};

} // namespace sm

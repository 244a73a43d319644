#pragma once
// The Ostrich theme's condensed display family, which has two faces only:
// weight 10 is the heavy face, weight 6 the medium one, any other weight none.

#include "themes/FamilyFontProvider.h"

namespace sm {

class FontManager;

class OstrichFontProvider : public FamilyFontProvider {
public:
    explicit OstrichFontProvider(const FontManager& fonts) : m_fonts(fonts) {}
    // The traits are ignored.
    std::optional<FontDescriptor> fontWithTraits(FontTraits traits, qint64 weight, double size) const override;

private:
    const FontManager& m_fonts;
};

} // namespace sm

#include "themes/builtin/BusinessClassTheme.h"

namespace sm {

std::vector<ThemeVariant::Ptr> BusinessClassTheme::variants() const
{
    // Colours: background, text, coloured-slide foreground, then the
    // coloured-slide backgrounds. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"303030", {"FFFFFF", "555555", "FFFFFF", "303030"}, {"555555", "FF592E", "969696", "40BD89", "1C90F6", "1C90F6"}},
        {"ACE8FE", {"FFFFFF", "555555", "555555", "ACE8FE", "EBD7FB", "8AE3C7"}, {"555555", "61ADCC", "969696", "52C9A3", "AA84CC", "AA84CC"}},
        {"A8A8A8", {"FFFFFF", "555555", "FFFFFF", "A8A8A8", "D8CFC3", "F3C9B4"}, {"555555", "BFB7AC", "969696", "FF9359", "FFC526", "FFC526"}},
        {"F1737C", {"FFFFFF", "555555", "FFFFFF", "F1737C", "F2BDCC", "F2B493"}, {"555555", "FF2626", "969696", "FF81D3", "FFA21F", "FFA21F"}},
        {"5F3B4B", {"FFFFFF", "555555", "FFFFFF", "5F3B4B", "385B59", "374859"}, {"555555", "A3416A", "969696", "53C1BC", "528ABF", "528ABF"}},
    };
    return makeSchemes<BusinessClassVariant>(schemes, {QStringLiteral("PT Serif"), QStringLiteral("PT Sans"), QStringLiteral("PT Mono")});
}

void BusinessClassTheme::beginSlideDeck()
{
    // Every deck starts at the pool's first colour, however often it is prepared.
    m_colorCounter = 0;
}

bool BusinessClassTheme::isColoredSlide(const Slide& slide)
{
    return (slide.foregroundHasOnlyHeaders() || slide.foregroundHasOnlyQuote()) && !slide.hasBackgroundImages();
}

std::shared_ptr<AbstractStylesheet> BusinessClassTheme::createStylesheetForSlide(const SlidePtr& slide, AspectRatio aspectRatio,
                                                                                 const VariantPtr& variant)
{
    VariantPtr slideVariant = variant;
    if (slide && isColoredSlide(*slide)) {
        // A slide whose override set a background keeps it, yet still takes its turn.
        if (const auto scheme = std::dynamic_pointer_cast<const BusinessClassVariant>(variant))
            slideVariant = scheme->variantForColorIndex(m_colorCounter);
        ++m_colorCounter;
    }
    return BuiltinTheme::createStylesheetForSlide(slide, aspectRatio, slideVariant);
}

} // namespace sm

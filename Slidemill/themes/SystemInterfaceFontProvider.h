#pragma once
// The system interface font. On Linux it is one bundled sans family, chosen
// here once: the system font of Slidemill looks the same on every machine.

#include "themes/FamilyFontProvider.h"

#include <functional>

namespace sm {

class SystemInterfaceFontProvider : public FamilyFontProvider {
public:
    // The font index's own lookup of a face by family (the font manager's,
    // which owns this provider).
    using IndexLookup = std::function<std::optional<FontDescriptor>(const QString& family, FontTraits traits,
                                                                    qint64 weight, double size)>;

    // The bundled family that stands in for the system font.
    static QString bundledFamily();

    explicit SystemInterfaceFontProvider(IndexLookup lookUp)
        : m_lookUp(std::move(lookUp))
    {
    }
    // The system font with the italic and bold bits of the traits, at the
    // size; the weight is not used.
    std::optional<FontDescriptor> fontWithTraits(FontTraits traits, qint64 weight, double size) const override;

private:
    IndexLookup m_lookUp;
};

} // namespace sm

#pragma once
// "Merriweather": a serif theme, text in light Merriweather, code in
// OliveGreen Mono, on warm or muted dark backgrounds; "»" bullets
// (CourierFamily.h). Background images are veiled more strongly than in the
// other themes.

#include "themes/builtin/CourierFamily.h"

namespace sm {

class MerriweatherVariant : public TextCodeVariant<MerriweatherVariant> {
public:
    static constexpr const char* className = "MerriweatherVariant";
};

class MerriweatherStylesheet : public CourierFamilyStylesheet<MerriweatherVariant> {
public:
    using CourierFamilyStylesheet::CourierFamilyStylesheet;

    // A veil in the background colour, from 0.6 to 0.9 opaque.
    std::shared_ptr<const ImageFilter> imageFilter() const override;

protected:
    const CourierFamilyValues& familyValues() const override;
};

class MerriweatherTheme : public BuiltinTheme<MerriweatherTheme, MerriweatherStylesheet> {
public:
    QString name() const override { return QStringLiteral("Merriweather"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

#pragma once
// "Next": a sans-serif theme, text in Avenir Next with very heavy headers
// and footers, code in Anonymous Pro (CourierFamily.h). Some schemes show
// their text colour in the theme picker.

#include "themes/builtin/CourierFamily.h"

namespace sm {

class NextVariant : public TextCodeVariant<NextVariant> {
public:
    static constexpr const char* className = "NextVariant";
};

class NextStylesheet : public CourierFamilyStylesheet<NextVariant> {
public:
    using CourierFamilyStylesheet::CourierFamilyStylesheet;

protected:
    const CourierFamilyValues& familyValues() const override;
};

class NextTheme : public BuiltinTheme<NextTheme, NextStylesheet> {
public:
    QString name() const override { return QStringLiteral("Next"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

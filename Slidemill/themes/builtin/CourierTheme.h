#pragma once
// "Courier": a typewriter theme, everything in Courier New, code in Courier,
// on pale paper-like backgrounds (CourierFamily.h). Headers and footers are
// heavy; bold inside them turns light.

#include "themes/builtin/CourierFamily.h"

namespace sm {

class CourierVariant : public TextCodeVariant<CourierVariant> {
public:
    static constexpr const char* className = "CourierVariant";
};

class CourierStylesheet : public CourierFamilyStylesheet<CourierVariant> {
public:
    using CourierFamilyStylesheet::CourierFamilyStylesheet;

protected:
    const CourierFamilyValues& familyValues() const override;
};

class CourierTheme : public BuiltinTheme<CourierTheme, CourierStylesheet> {
public:
    QString name() const override { return QStringLiteral("Courier"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

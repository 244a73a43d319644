#pragma once
// A theme written in the stylesheet language: made by the registry from a
// stylesheet document that holds both a "stylesheet" and a "colorScheme"
// object. It has exactly one colour scheme, evaluated afresh from the
// "colorScheme" object whenever it is asked for, and makes every slide's
// stylesheet from the "stylesheet" object with that scheme; the scheme a
// preparation passes in (with the slide's colour override) is not used, as
// a custom scheme has none of the colour slots an override replaces.

#include "themes/CustomVariant.h"
#include "themes/Theme.h"

#include "Orvex/Stylesheet.h"

namespace sm {

class CustomTheme : public Theme {
public:
    CustomTheme(QString name, orvex::StylesheetObjectPtr stylesheet, orvex::StylesheetObjectPtr colorScheme);

    QString name() const override { return m_name; }
    const orvex::StylesheetObjectPtr& stylesheet() const { return m_stylesheet; }
    const orvex::StylesheetObjectPtr& colorSchemeObject() const { return m_colorSchemeObject; }

    // One new scheme, evaluated from the "colorScheme" object.
    std::vector<ThemeVariant::Ptr> variants() const override;
    // Its one scheme's name ("name" of the "colorScheme" object), bound or
    // not; the theme's own name when the package gives the scheme none, so
    // that every scheme has a name to show and to name files after.
    QString variantName() const override;
    // The same scheme, as its own class.
    std::shared_ptr<CustomVariant> customVariant() const;

    // Also requires an equal "stylesheet" object.
    bool isEqual(const Theme& other) const override;
    Hash hash() const override;
    // The theme's description with the stylesheet object added.
    QString description() const override;

protected:
    Ptr newInstance() const override;
    std::shared_ptr<AbstractStylesheet> createStylesheetForSlide(const SlidePtr& slide, AspectRatio aspectRatio,
                                                                 const VariantPtr& variant) override;

private:
    QString m_name;
    orvex::StylesheetObjectPtr m_stylesheet;
    orvex::StylesheetObjectPtr m_colorSchemeObject;
};

} // namespace sm

#pragma once
// The one colour scheme of a custom theme, read from the theme's
// "colorScheme" object: its name, three colours and the code colours. It
// never fills the colour-slot and font lists of ThemeVariant, so a slide's
// colour override has nothing to replace in it.
//
// Scripts read its colours as «colorScheme.backgroundColor»,
// «colorScheme.textColor», «colorScheme.highlightColor» and
// «colorScheme.codeColors»; any other member gives nothing.

#include "themes/ThemeVariant.h"

#include "Orvex/Stylesheet.h"
#include "Orvex/Value.h"

namespace sm {

class CustomVariant : public ThemeVariantClass<CustomVariant>, public orvex::HostObject, public orvex::StylesheetBridge {
public:
    CustomVariant() = default;
    // A scheme filled from the object (configureWithObject).
    static std::shared_ptr<CustomVariant> variantWithConfiguration(const orvex::StylesheetObject& object);

    // Evaluates the object's "name", "backgroundColor", "textColor",
    // "highlightColor" and "codeColors" in an empty environment (so no name
    // resolves inside them). A missing definition, or a value of another
    // kind than the field takes, leaves the field empty; the latter is logged.
    void configureWithObject(const orvex::StylesheetObject& object);

    orvex::Value valueForStylesheetKey(const QString& key) const override;

    static const PropertyClass& propertyClassInfo();

    std::optional<QColor> backgroundColor;
    std::optional<QColor> textColor;
    std::optional<QColor> highlightColor;
};

} // namespace sm

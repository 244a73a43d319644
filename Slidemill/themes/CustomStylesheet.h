#pragma once
// One slide's stylesheet of a custom theme: the base stylesheet's values,
// with the background colour, the text styles, the list indents, the bullet
// and the quote-author prefix taken from the definitions of the theme's
// "stylesheet" object, evaluated once, when the stylesheet is made.
//
// A definition the object lacks clears its value (no "header1": no header-1
// style), except for the two indents, which keep the base value. A value of
// the wrong kind is logged ("Couldn't set value: …") and leaves its value as
// it was.

#include "themes/AbstractStylesheet.h"
#include "themes/CustomVariant.h"

#include "Orvex/Environment.h"
#include "Orvex/Stylesheet.h"

namespace sm {

class CustomStylesheet : public AbstractStylesheet {
public:
    // The definitions the stylesheet evaluates, in order.
    static const QStringList& evaluatedKeys();

    // Use AbstractStylesheet::make<CustomStylesheet>(colorScheme, slide, aspectRatio, stylesheet).
    CustomStylesheet(std::shared_ptr<const CustomVariant> colorScheme, SlidePtr slide, AspectRatio aspectRatio,
                     orvex::StylesheetObjectPtr stylesheet);

    const orvex::StylesheetObjectPtr& stylesheet() const { return m_stylesheet; }
    std::shared_ptr<const CustomVariant> colorScheme() const { return variantAs<CustomVariant>(); }

    // A new environment of the slide, the scheme and the definitions.
    orvex::Environment environment() const;

    // A blur of radius 10 under the background colour at half opacity.
    std::shared_ptr<const ImageFilter> imageFilter() const override;
    // The "centerVertical" definition read as a truth value; without one,
    // whether the slide's foreground is only a quote.
    bool centerForegroundViews() const override;

protected:
    void setup() override { evaluateStylesheet(); }

private:
    void evaluateStylesheet();
    // Stores the value of the definition `key`; false when it cannot be
    // stored there, with the reason.
    bool setValueForKey(const QString& key, const orvex::Value& value, QString* reason);

    orvex::StylesheetObjectPtr m_stylesheet;
};

} // namespace sm

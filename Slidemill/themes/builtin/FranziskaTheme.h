#pragma once
// "Franziska": all text in the light family Franziska FF, code in Anonymous
// Pro. The two largest headers are lighter than the text, smaller headers,
// the footer and strong text heavy. Decorations are typographic: underlined
// emphasis, strong text that turns heavy, bold italic or light by the text
// around it, circled numbers for lists of up to ten items, ornamental
// quotation marks around quotes, a pointing hand before list items and a
// faint rule above the footnotes. Background images are tinted with the
// slide's background colour.

#include "themes/builtin/BuiltinStylesheet.h"
#include "themes/builtin/BuiltinTheme.h"

namespace sm {

class FranziskaVariant : public BuiltinVariant<FranziskaVariant> {
public:
    static constexpr const char* className = "FranziskaVariant";

    QColor backgroundColor() const { return colorAt(0); }
    QColor textColor() const { return colorAt(1); }
    QColor linkColor() const { return colorAt(2); }
    std::optional<QString> textFont() const { return fontAt(0); }
    std::optional<QString> codeFont() const { return fontAt(1); }
};

class FranziskaStylesheet : public BuiltinStylesheet<FranziskaVariant> {
public:
    using BuiltinStylesheet::BuiltinStylesheet;

    // A strong veil of the slide's background colour.
    std::shared_ptr<const ImageFilter> imageFilter() const override;
    // Strong text already strong stays; inside heavy text it turns light;
    // inside emphasis heavy bold italic without the underline.
    StylesheetAttributes strongAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    // Underlined in text of weights 3 to 10; italic in lighter or heavier text.
    StylesheetAttributes emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    // The opening mark before a quote, a rule above the footnotes.
    std::optional<AttributedString> prefixForElement(const SlideElement& element) const override;
    // Circled digits for lists of up to ten items.
    std::optional<AttributedString> prefixForOrderedListItemAtIndex(std::uint64_t index, std::uint64_t itemCount) const override;
    // A one-point line whatever the font.
    StylesheetAttributes strikethroughAttributesForAttributes(const StylesheetAttributes& attributes) const override;

protected:
    void setup() override;
    const SharedHookForms& hookForms() const override;
};

class FranziskaTheme : public BuiltinTheme<FranziskaTheme, FranziskaStylesheet> {
public:
    QString name() const override { return QStringLiteral("Franziska"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

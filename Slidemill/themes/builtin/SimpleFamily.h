#pragma once
// Simple and Plain Jane: one text family for every element and one for
// code; headers, quotes and formulas centred; links in the scheme's accent
// colour. The whole slide is sized from a base of 38 points (28 beside a
// half-slide image), and the side insets narrow on 4:3 slides.
//
//   class SimpleStylesheet : public SimpleFamilyStylesheet<SimpleVariant> { ... };

#include "themes/builtin/BuiltinStylesheet.h"
#include "themes/builtin/BuiltinTheme.h"

namespace sm {

// The scheme slots of the family: background, text and link colour; text
// and code font.
template <class Derived>
class TextLinkCodeVariant : public BuiltinVariant<Derived> {
public:
    QColor backgroundColor() const { return this->colorAt(0); }
    QColor textColor() const { return this->colorAt(1); }
    QColor linkColor() const { return this->colorAt(2); }
    std::optional<QString> textFont() const { return this->fontAt(0); }
    std::optional<QString> codeFont() const { return this->fontAt(1); }
};

// The scheme's colours and fonts, read through the theme's getters.
struct SimpleStyleInputs {
    QColor backgroundColor;
    QColor textColor;
    QColor linkColor;
    std::optional<QColor> baseCodeColor;
    std::optional<QString> textFont;
    std::optional<QString> codeFont;
};

namespace SimpleStyles {

template <class V>
SimpleStyleInputs inputsFromScheme(const V& scheme)
{
    return {scheme.backgroundColor(), scheme.textColor(), scheme.linkColor(), scheme.baseCodeColor(), scheme.textFont(), scheme.codeFont()};
}

// Sets every style and layout value of the slide's stylesheet.
void setup(AbstractStylesheet& stylesheet, const SimpleStyleInputs& inputs);

// Strikethroughs thickening in three steps with the font size, background
// images veiled in the slide's background colour, a quote alone or headers
// alone centred, a rule above the footnotes.
const SharedHookForms& hookForms();

} // namespace SimpleStyles

template <class V>
class SimpleFamilyStylesheet : public BuiltinStylesheet<V> {
public:
    using BuiltinStylesheet<V>::BuiltinStylesheet;

protected:
    void setup() override { SimpleStyles::setup(*this, SimpleStyles::inputsFromScheme(this->scheme())); }
    const SharedHookForms& hookForms() const override { return SimpleStyles::hookForms(); }
};

} // namespace sm

#pragma once
// The classes the centred display themes share (their styles are in
// CentredStyles.h):
//
//   EmphasisColorVariant<V>    Ostrich, Poster, Fira: background, text and
//                              emphasis colour in the first three slots
//   OstrichFamilyStylesheet<V> Ostrich and Poster: text that takes the
//                              background colour on slides with background
//                              images when the scheme's two colours are
//                              alike, and the hooks the two share

#include "themes/builtin/BuiltinStylesheet.h"
#include "themes/builtin/BuiltinTheme.h"

namespace sm {

template <class Derived>
class EmphasisColorVariant : public BuiltinVariant<Derived> {
public:
    QColor backgroundColor() const { return this->colorAt(0); }
    QColor textColor() const { return this->colorAt(1); }
    QColor emphasisTextColor() const { return this->colorAt(2); }
};

namespace OstrichFamily {

// The text colour of the stylesheet's slide: the scheme's text colour, or
// its background colour on a slide with background images when the
// stylesheet reverses colours there (the veil then takes the text colour,
// so text in it would vanish).
QColor textColorOnSlide(const BuiltinStylesheetBase& stylesheet);

// Strikethroughs and link underlines by font size, inline code smaller, the
// ordered-list indent by item, a veil in the reversible colour, centred
// unless a header leads.
const SharedHookForms& hookForms();

} // namespace OstrichFamily

template <class V>
class OstrichFamilyStylesheet : public BuiltinStylesheet<V> {
public:
    using BuiltinStylesheet<V>::BuiltinStylesheet;

protected:
    const SharedHookForms& hookForms() const override { return OstrichFamily::hookForms(); }
};

} // namespace sm

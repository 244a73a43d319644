#pragma once
// The classes the centred display themes share (their styles are in
// CentredStyles.h):
//
//   EmphasisColorVariant<V>    Ostrich, Poster, Fira: background, text and
//                              emphasis colour in the first three slots
//   OstrichFamilyStylesheet<V> Ostrich and Poster: text that takes the
//                              background colour on slides with background
//                              images when the scheme's two colours are
//                              alike, the hooks the two share, and the first
//                              steps of their setups

#include "themes/builtin/BuiltinStylesheet.h"
#include "themes/builtin/BuiltinTheme.h"
#include "themes/builtin/CentredStyles.h"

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

// What the first steps of a setup leave for the rest.
struct SlideStart {
    CentredStyles::SlideFacts facts;
    TextStylePtr paragraph;
};

// The first steps of a family member's setup: the slide's facts at
// Ostrich's sizes, the scheme's background, and the paragraph style (the
// text font at the base size in the slide's text colour, centred, with the
// theme's further attributes) with the styles made from it.
SlideStart setupSlide(BuiltinStylesheetBase& stylesheet, const CentredStyles::SchemeInputs& inputs,
                      const TextStyleAttributes& paragraphAttributes);

// The first-level header: the paragraph in upper case with tight lines.
TextStylePtr firstLevelHeader(const SlideStart& start, const CentredStyles::HeaderSize& size);

} // namespace OstrichFamily

template <class V>
class OstrichFamilyStylesheet : public BuiltinStylesheet<V> {
public:
    using BuiltinStylesheet<V>::BuiltinStylesheet;

protected:
    const SharedHookForms& hookForms() const override { return OstrichFamily::hookForms(); }

    OstrichFamily::SlideStart setupSlide(const TextStyleAttributes& paragraphAttributes)
    {
        const V& scheme = this->scheme();
        return OstrichFamily::setupSlide(
            *this, {scheme.textFont(), OstrichFamily::textColorOnSlide(*this), scheme.codeFont(), scheme.baseCodeColor()}, paragraphAttributes);
    }
};

} // namespace sm

#pragma once
// The stylesheet hooks that several built-in themes share, differing at most
// in their constants. A theme's stylesheet picks its forms in one
// SharedHookForms value (BuiltinStylesheet::hookForms()); each field left
// empty keeps the stylesheet base's answer.
//
// Our catalogue of hook forms, by the letters theme notes cite:
//   A  strikethroughWithWidth         strikethrough lines as thick as strikethroughWidthForFont
//   B  linkUnderlineFromFont          link underline width and offset from the text's own font
//   C  strikethroughWidth             C1 FontMeasures::lineWidthByBoldSize(), C2 bySize(oneStep(...)),
//                                     C3 tenthOfSizeOnHeaderOnlySlides(), C4 bySize(stepsAbove(...))
//   D  underlineWidth                 D1 lineWidthByBoldSize(), D2 bySize(oneStep(...)), D3 bySize(...)
//   E  underlineOffset                E1 underlineOffsetByBoldSize(), E2 bySize(oneStep(...)),
//                                     E3 sameAsUnderlineWidth()
//   F  strongColorOnBoldText          already bold text only takes the strong colour
//   G  backgroundVeil                 G1 SchemeBackground, G2 ReversibleSchemeColor, G3 StylesheetBackground
//   H  centering                      H1 QuoteOnly, H2 QuoteOrHeadersOnly, H3 UnlessHeaderLeads
//   I  ruleAboveFootnotesSpacing      a rule in the text colour above the slide's footnotes
//   J  (none)                         the list hook answers as the base does: nothing to pick
//   K  smallerInlineCode              inline code at three quarters of its font size
//   L  extendedIndentFromTenthItem    the extended ordered-list indent by item index, not count
//   M  alternateHeaderColors          every second header of a header-only slide in the text colour
//   N  reverseColorsOnBackgroundImage (used by G2) scheme background and text colours alike
//   O  quoteClosingMark               a closing mark after the last paragraph of a quote

#include "themes/builtin/ColorLikeness.h"
#include "themes/builtin/SharedHookForms.h"

#include <utility>
#include <vector>

namespace sm {

// Steps of a value by font size: the first step whose size the font reaches
// (or exceeds, with `strictlyAbove`) gives its value; no step: `otherwise`.
// Steps are listed from the largest size down.
struct SizeSteps {
    std::vector<std::pair<double, double>> steps; // (size, value)
    double otherwise = 0.0;
    bool strictlyAbove = false;

    double valueForSize(double pointSize) const;
};

namespace FontMeasures {
// The size steps, whatever the weight.
FontMeasure bySize(SizeSteps steps);
// Two values split at one size: `below` under it, `from` at and above it.
SizeSteps oneStep(double size, double below, double from);
// A font that is not bold gives 2; a bold one 8 from 72 points, 7 from 64,
// 4 from 40, 3 from 27 and 2 below.
FontMeasure lineWidthByBoldSize();
// On a slide of headers only, a tenth of the font size rounded half away
// from zero; on any other slide the steps.
FontMeasure tenthOfSizeOnHeaderOnlySlides(SizeSteps otherwise);
// Not bold: 4; bold from 27 points: the stylesheet's underline width for
// the font; bold below 27: 3.
FontMeasure underlineOffsetByBoldSize();
// The stylesheet's underline width for the font.
FontMeasure sameAsUnderlineWidth();
} // namespace FontMeasures

} // namespace sm

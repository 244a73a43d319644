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

#include "platform/TextAttributes.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace sm {

class BuiltinStylesheetBase;

// Steps of a value by font size: the first step whose size the font reaches
// (or exceeds, with `strictlyAbove`) gives its value; no step: `otherwise`.
// Steps are listed from the largest size down.
struct SizeSteps {
    std::vector<std::pair<double, double>> steps; // (size, value)
    double otherwise = 0.0;
    bool strictlyAbove = false;

    double valueForSize(double pointSize) const;
};

// A length a theme derives from a font (line widths and offsets), in points.
using FontMeasure = std::function<double(const BuiltinStylesheetBase& stylesheet, const FontDescriptor& font)>;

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

// How background images are veiled (an overlay filter).
enum class BackgroundVeil {
    None,                  // the base's answer: no filter
    SchemeBackground,      // the scheme's background colour, default opacities
    ReversibleSchemeColor, // the text colour when the colours are alike, else the background; 0.4 to 0.75
    StylesheetBackground,  // the background colour setup left, default opacities
};

// When the foreground is centred vertically, besides the base's cases (all
// media, all formulas).
enum class ForegroundCentering {
    Base,
    QuoteOnly,
    QuoteOrHeadersOnly,
    // Unless the slide opens with a header followed by other content.
    UnlessHeaderLeads,
};

struct SharedHookForms {
    bool strikethroughWithWidth = false;
    bool linkUnderlineFromFont = false;
    // The theme-only metrics; a stylesheet may instead override the virtual.
    FontMeasure strikethroughWidth;
    FontMeasure underlineWidth;
    FontMeasure underlineOffset;
    bool strongColorOnBoldText = false;
    BackgroundVeil backgroundVeil = BackgroundVeil::None;
    ForegroundCentering centering = ForegroundCentering::Base;
    // Points between the rule and the topmost footnote (the first); none: no rule.
    std::optional<double> ruleAboveFootnotesSpacing;
    // The rule's height in points, and the alpha its colour is drawn at
    // (none: the colour as it is; see BuiltinStylesheetBase::footnoteRuleColor).
    double ruleAboveFootnotesHeight = 1.0;
    std::optional<double> ruleAboveFootnotesAlpha;
    bool smallerInlineCode = false;
    bool extendedIndentFromTenthItem = false;
    bool alternateHeaderColors = false;
    std::optional<QString> quoteClosingMark;
};

namespace ColorLikeness {
// The hue from 0 to 1, greys 0 (Qt says -1 for them; the themes' rules were
// tuned for 0).
double hueOfColor(const QColor& color);
// (red + green + blue) / 3.
double brightnessOfColor(const QColor& color);
// Hues less than 0.1 apart and brightnesses less than 0.374 apart.
bool colorsAreAlike(const QColor& a, const QColor& b);
} // namespace ColorLikeness

} // namespace sm

#pragma once
// Which of the shared hook forms (SharedHooks.h) a built-in theme's
// stylesheet picks: the value BuiltinStylesheet::hookForms() answers.

#include "platform/TextAttributes.h"

#include <QString>

#include <functional>
#include <optional>

namespace sm {

class BuiltinStylesheetBase;

// A length a theme derives from a font (line widths and offsets), in points.
using FontMeasure = std::function<double(const BuiltinStylesheetBase& stylesheet, const FontDescriptor& font)>;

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

} // namespace sm

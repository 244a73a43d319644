#pragma once
// The layout values a built-in theme's setup gives a slide, set in one go:
// list indents, insets, bullet and quote-author prefix, the table style,
// and the layout rules: the theme's own spacing rules, then those that close
// every built-in theme's list (the first element's cap height below the top
// inset, footnotes stacked upwards from the bottom inset above the footer
// line, the footer line on the bottom footer inset).

#include "model/Slide.h"
#include "themes/Stylesheet.h"

#include <QString>

namespace sm {

class AbstractStylesheet;

struct SlideLayoutValues {
    double unorderedListIndent = 0.0;
    double orderedListIndent = 0.0;
    // For ordered lists of more than nine items.
    double extendedOrderedListIndent = 0.0;
    EdgeInsets contentInsets;
    EdgeInsets footerInsets;
    QString unorderedListBullet;
    QString quoteAuthorPrefix;
    double tableMargin = 0.0;
    double tableSeparatorHeight = 0.0;
    // The distance between two footnotes (as a rule their text size).
    double footnoteSpacing = 0.0;
    // The theme's spacing rules between headers and body blocks.
    LayoutDescriptorList spacingRules;
};

// The constants of the usual spacing rules, in points (negative: the
// second element lies below the line of the first).
struct HeaderBodySpacing {
    // Headers alone on their slide: the cap height on the previous header's
    // descender line when a header is "[fit]", else on its last baseline.
    double fitHeaders = 0.0;
    double headers = 0.0;
    // Elsewhere, last baseline to cap height: header after header, header
    // after body block, body block after body block.
    double headerToHeader = 0.0;
    double bodyToHeader = 0.0;
    double bodyToBody = 0.0;
    // A body block after a header: its cap height this far from the top of
    // the foreground container, and at least this far from the header's last
    // baseline.
    double headerTopToBody = 0.0;
    double headerToBodyAtLeast = 0.0;
};

namespace SlideLayout {

// One rule on slides of headers only, five on other slides.
LayoutDescriptorList spacingRules(const Slide& slide, const HeaderBodySpacing& spacing);

// Sets the values, inline images at alignment 0, and the layout rules: the
// spacing rules followed by the five closing rules.
void applyValues(AbstractStylesheet& stylesheet, const SlideLayoutValues& values);

} // namespace SlideLayout

} // namespace sm

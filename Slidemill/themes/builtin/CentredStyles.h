#pragma once
// What the centred display themes (Ostrich, Poster, Fira) style alike:
// centred text sized by the slide's facts, the styles made the same way from
// the paragraph style, and one layout (insets, list indents, bullets, table
// style and the spacing rules between elements) that differs only in a few
// constants.
//
// A theme's setup reads the slide with slideFacts(), sets its paragraph and
// the styles made from it with setParagraphStyles(), its headers with
// setHeaderStyles(), the styles it makes its own way (emphasis, strong,
// quotes, table header), and the layout with setLayout().

#include "themes/builtin/StyleMaking.h"

#include <QColor>
#include <QString>

#include <optional>

namespace sm {

class AbstractStylesheet;

namespace CentredStyles {

// How a theme sizes text, on ordinary slides and beside a half-slide image.
struct Sizing {
    // Footnotes, spacings, indents and quotes beside a half-slide image are
    // multiplied by this.
    double splitImageScale;
    double baseSize, splitImageBaseSize;
    double codeSize, splitImageCodeSize;
    double listItemSpacing, splitImageListItemSpacing;
};

// The slide's facts and the sizes that follow from them.
struct SlideFacts {
    bool splitImage = false;
    bool onlyHeaders = false;
    bool onlyQuote = false;
    // The split-image scale, or 1.
    double k = 1.0;
    double baseSize = 0.0;
    double codeSize = 0.0;
    double listItemSpacing = 0.0;
    // Left and right inset of content and footer: 50 at 16:9, 40 at 4:3.
    double sideInset = 0.0;
};

SlideFacts slideFacts(const AbstractStylesheet& stylesheet, const Sizing& sizing);

// Ostrich's sizes, which Poster keeps: two thirds beside an image.
Sizing ostrichSizing();

// A header level's size on each kind of slide.
struct HeaderSize {
    double onlyHeadersSplitImage, onlyHeaders;
    double splitImage, other;

    double forSlide(const SlideFacts& facts) const;
};

// The size of a quote alone on its slide (100 points, scaled beside an
// image); on other slides the unset size, so a quote keeps the size of the
// text around it.
double quoteSize(const SlideFacts& facts);
// Points before the author line of a quote alone on its slide (scaled
// beside an image); on other slides unset.
double quoteAuthorSpacing(const SlideFacts& facts, double spacing);

// The scheme's values the shared styles take.
struct SchemeInputs {
    std::optional<QString> textFont;
    // The text colour of this slide (some themes change it on pictures).
    QColor textColor;
    std::optional<QString> codeFont;
    std::optional<QColor> baseCodeColor;
};

// Sets the paragraph style (the text font and colour at the base size,
// centred, with the theme's further attributes) and the styles made alike
// from it: footnote, footer and slide number (one style), formula, code,
// inline code, list (the paragraph style itself), list item, link, table
// cell, and the quote author line with the spacing before it. Answers the
// paragraph style, for the theme's own styles.
TextStylePtr setParagraphStyles(AbstractStylesheet& stylesheet, const SlideFacts& facts, const SchemeInputs& inputs,
                                const TextStyleAttributes& paragraphAttributes, double quoteAuthorSpacingBefore);

// The layout constants each theme chooses.
struct LayoutValues {
    // Unordered and ordered list indent, and the extended ordered one,
    // before the split-image scale.
    double listIndent, extendedListIndent;
    QString unorderedListBullet;
    double tableMargin, tableSeparatorHeight;
    // On a slide of headers only (no "[fit]" header): between headers, and
    // above a first-level header (beside a half-slide image and otherwise).
    double headerGap;
    double firstLevelHeaderGapSplitImage, firstLevelHeaderGap;
    // On other slides: at least this far from the top to a header's cap height.
    double minimumHeaderCapHeightFromTop;
};

// Indents, insets, bullet, quote author prefix, the footer and slide number
// joined by " — ", the table style and the spacing rules.
void setLayout(AbstractStylesheet& stylesheet, const SlideFacts& facts, const LayoutValues& values);

// Header styles 1 to 4; levels 5 and 6 are the level-4 style itself.
using StyleMaking::setHeaderStyles;

} // namespace CentredStyles

} // namespace sm

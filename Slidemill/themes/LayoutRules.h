#pragma once
// The words the built-in themes write their layout rules in (element kinds,
// the layout's attribute and relation codes) and the rules every theme ends
// its list with: footnotes stacked upwards from the bottom of the content
// area, above the footer line.

#include "themes/SlideLayoutDescriptor.h"
#include "themes/Stylesheet.h"

namespace sm::LayoutRules {

// Element kinds.
inline constexpr ElementMask header1 = ElementMask::header1;
inline constexpr ElementMask header2 = ElementMask::header2;
inline constexpr ElementMask header3 = ElementMask::header3;
inline constexpr ElementMask header4 = ElementMask::header4;
inline constexpr ElementMask headers = ElementMask::headers;
inline constexpr ElementMask blocks = ElementMask::blocks;
inline constexpr ElementMask headersAndBlocks = ElementMask::headersAndBlocks;
inline constexpr ElementMask footerLine = ElementMask::footerLine;
inline constexpr ElementMask footnote = ElementMask::footnote;
// No element: the foreground container before the first view.
inline constexpr ElementMask container = ElementMask::container;

// The lines of a view the layout measures.
enum Attribute : qint64 {
    top = 0,
    bottom = 1,
    centre = 2,
    lastBaseline = 4,
    capHeight = 5,
    descender = 6,
    unusedSpaceTop = 7,
};

// Place the second element; place it at least this far; place it measured
// from the container.
enum Relation : qint64 { place = 0,
                         atLeast = 1,
                         fromContainer = 2 };

inline SlideLayoutDescriptor::Ptr rule(ElementMask type1, qint64 attribute1, qint64 relation, ElementMask type2, qint64 attribute2, double constant)
{
    return SlideLayoutDescriptor::descriptorWithConstant(type1, attribute1, relation, type2, attribute2, constant);
}

// The distances between the elements of a slide that is not all headers, in
// points (negative: the second element lies below the line of the first).
struct BodySpacing {
    // Last baseline to cap height: header after header, header after a
    // body block, body block after body block.
    double headerToHeader;
    double blockToHeader;
    double blockToBlock;
    // A body block after a header: its cap height this far from the top of
    // the foreground container, and at least this far below the header's
    // last baseline.
    double headerTopToBlock;
    double headerToBlockAtLeast;
};

// The five rules of BodySpacing, in that order.
void appendBodyRules(LayoutDescriptorList& list, const BodySpacing& spacing);

// Footnotes `footnoteSpacing` apart, the lowest `contentBottom` above the
// footer line or the container's bottom; the footer line `footerBottom`
// above the container's bottom.
void appendFootnoteAndFooterRules(LayoutDescriptorList& list, double footnoteSpacing, double contentBottom, double footerBottom);

} // namespace sm::LayoutRules

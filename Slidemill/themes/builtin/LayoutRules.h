#pragma once
// The words the built-in themes write their layout rules in (element kinds,
// the layout's attribute and relation codes) and the rules every theme ends
// its list with: footnotes stacked upwards from the bottom of the content
// area, above the footer line.

#include "themes/SlideLayoutDescriptor.h"
#include "themes/Stylesheet.h"

namespace sm::LayoutRules {

// Element kinds (type masks).
inline constexpr quint64 headers = 0xFF;
inline constexpr quint64 blocks = 0xFF00;
inline constexpr quint64 headersAndBlocks = 0xFFFF;
inline constexpr quint64 footerLine = 0xC000000000;
inline constexpr quint64 footnote = 0x10000000000;
// No element: the foreground container before the first view.
inline constexpr quint64 container = 0;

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
enum Relation : qint64 { place = 0, atLeast = 1, fromContainer = 2 };

inline SlideLayoutDescriptor::Ptr rule(quint64 type1, qint64 attribute1, qint64 relation, quint64 type2, qint64 attribute2, double constant)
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

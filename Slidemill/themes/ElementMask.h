#pragma once
// The kinds of slide elements a layout rule applies to: a set of
// SlideElementType bits. An element matches when its type shares a bit with
// the mask; the empty mask stands for no element at all, the foreground
// container before the first view.

#include "SlidemillLib/Hash.h"
#include "model/SlideElementType.h"

#include <optional>

namespace sm {

class ElementMask {
public:
    constexpr ElementMask() = default;
    constexpr explicit ElementMask(SlideElementType bits) : m_bits(bits) {}

    // The empty mask: no element, the container.
    static const ElementMask container;
    // One header level each, and every level together.
    static const ElementMask header1;
    static const ElementMask header2;
    static const ElementMask header3;
    static const ElementMask header4;
    static const ElementMask header5;
    static const ElementMask header6;
    static const ElementMask headers;
    // Paragraphs, lists, code, quotes, media groups, formulas and tables.
    static const ElementMask blocks;
    static const ElementMask headersAndBlocks;
    // The footer and the slide number, which share the footer line.
    static const ElementMask footerLine;
    static const ElementMask footnote;

    constexpr SlideElementType bits() const { return m_bits; }

    // No element matches only the container; an element matches when its
    // type and the mask share a bit (so the container matches no element).
    constexpr bool matches(std::optional<SlideElementType> elementType) const
    {
        return elementType ? (*elementType & m_bits) != 0 : m_bits == 0;
    }

    constexpr bool operator==(const ElementMask&) const = default;
    constexpr Hash hash() const { return m_bits; }

private:
    SlideElementType m_bits = 0;
};

inline constexpr ElementMask ElementMask::container{};
inline constexpr ElementMask ElementMask::header1{SlideElementTypeHeader1};
inline constexpr ElementMask ElementMask::header2{SlideElementTypeHeader2};
inline constexpr ElementMask ElementMask::header3{SlideElementTypeHeader3};
inline constexpr ElementMask ElementMask::header4{SlideElementTypeHeader4};
inline constexpr ElementMask ElementMask::header5{SlideElementTypeHeader5};
inline constexpr ElementMask ElementMask::header6{SlideElementTypeHeader6};
inline constexpr ElementMask ElementMask::headers{SlideElementHeaderMask};
inline constexpr ElementMask ElementMask::blocks{SlideElementBodyMask};
inline constexpr ElementMask ElementMask::headersAndBlocks{SlideElementForegroundMask};
inline constexpr ElementMask ElementMask::footerLine{SlideElementTypeFooter | SlideElementTypeSlideNumber};
inline constexpr ElementMask ElementMask::footnote{SlideElementTypeFootnote};

} // namespace sm

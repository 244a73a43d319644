#pragma once
// The kinds of slide elements, where each goes on a slide and how it shrinks.
//
// Every kind has one value of a 64-bit mask; all but the quote author are a
// single bit. The quote author has bit 31 and every bit above it set, so a
// test of any one bit from 31 up also says yes for it: tests that must tell
// kinds apart compare the whole value.

#include <cstdint>

namespace sm {

using SlideElementType = std::uint64_t;

inline constexpr SlideElementType SlideElementTypeHeader1 = 0x1;
inline constexpr SlideElementType SlideElementTypeHeader2 = 0x2;
inline constexpr SlideElementType SlideElementTypeHeader3 = 0x4;
inline constexpr SlideElementType SlideElementTypeHeader4 = 0x8;
inline constexpr SlideElementType SlideElementTypeHeader5 = 0x10;
inline constexpr SlideElementType SlideElementTypeHeader6 = 0x20;
inline constexpr SlideElementType SlideElementTypeParagraph = 0x100;
inline constexpr SlideElementType SlideElementTypeList = 0x200;
inline constexpr SlideElementType SlideElementTypeCodeBlock = 0x400;
inline constexpr SlideElementType SlideElementTypeQuote = 0x800;
inline constexpr SlideElementType SlideElementTypeMediaGroup = 0x1000;
inline constexpr SlideElementType SlideElementTypeMath = 0x2000;
inline constexpr SlideElementType SlideElementTypeTable = 0x4000;
inline constexpr SlideElementType SlideElementTypeImage = 0x10000;
inline constexpr SlideElementType SlideElementTypeMovie = 0x20000;
inline constexpr SlideElementType SlideElementTypeYouTube = 0x40000;
inline constexpr SlideElementType SlideElementTypeText = 0x100000;
inline constexpr SlideElementType SlideElementTypeEmphasis = 0x200000;
inline constexpr SlideElementType SlideElementTypeStrong = 0x400000;
inline constexpr SlideElementType SlideElementTypeStrikethrough = 0x800000;
inline constexpr SlideElementType SlideElementTypeOrderedListItem = 0x1000000;
inline constexpr SlideElementType SlideElementTypeUnorderedListItem = 0x2000000;
inline constexpr SlideElementType SlideElementTypeLink = 0x4000000;
inline constexpr SlideElementType SlideElementTypeInlineCode = 0x8000000;
inline constexpr SlideElementType SlideElementTypeEmoji = 0x10000000;
inline constexpr SlideElementType SlideElementTypeSubscript = 0x20000000;
inline constexpr SlideElementType SlideElementTypeSuperscript = 0x40000000;
inline constexpr SlideElementType SlideElementTypeQuoteAuthor = 0xFFFFFFFF80000000ull;
inline constexpr SlideElementType SlideElementTypeFootnoteReference = 0x100000000ull;
inline constexpr SlideElementType SlideElementTypeTableCell = 0x200000000ull;
inline constexpr SlideElementType SlideElementTypeTableRow = 0x400000000ull;
inline constexpr SlideElementType SlideElementTypeTableHeader = 0x800000000ull;
inline constexpr SlideElementType SlideElementTypePresenterNote = 0x1000000000ull;
inline constexpr SlideElementType SlideElementTypeLineBreak = 0x2000000000ull;
inline constexpr SlideElementType SlideElementTypeFooter = 0x4000000000ull;
inline constexpr SlideElementType SlideElementTypeSlideNumber = 0x8000000000ull;
inline constexpr SlideElementType SlideElementTypeFootnote = 0x10000000000ull;
inline constexpr SlideElementType SlideElementTypeAnchor = 0x20000000000ull;

// Masks the role predicates and the themes use.
inline constexpr SlideElementType SlideElementHeaderMask = 0xFF;
inline constexpr SlideElementType SlideElementBodyMask = 0xFF00;
inline constexpr SlideElementType SlideElementForegroundMask = 0xFFFF;
inline constexpr SlideElementType SlideElementMediaMask = 0xF0000;

// Where an element goes on the slide.
enum SlideElementLayout : std::int64_t {
    SlideElementLayoutForeground = 0,
    SlideElementLayoutBackground = 1,
    SlideElementLayoutLeft = 2,
    SlideElementLayoutRight = 3,
    SlideElementLayoutFooter = 4,
    SlideElementLayoutFootnote = 5,
    SlideElementLayoutOverlay = 6,
};

// How an element takes part in fitting an overflowing slide: it shrinks when
// its scaling is not None and either autoscale is on or it is not Default.
enum SlideElementScaling : std::int64_t {
    SlideElementScalingNone = 0,
    SlideElementScalingFitWidth = 1,
    SlideElementScalingBlock = 2,
    SlideElementScalingMediaGroup = 3,
    SlideElementScalingDefault = 4,
    SlideElementScalingTable = 5,
};

// The kind's short name ("Header1", "Paragraph", "QuoteAuthor", "Anchor");
// "Unknown" for a value of no kind.
const char* slideElementTypeName(SlideElementType type);

} // namespace sm

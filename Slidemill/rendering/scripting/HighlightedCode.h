#pragma once
// Code as the highlighter hands it on: the text and its runs, each with the
// colour bucket the theme's syntax colours are chosen by.

#include "platform/AttributedString.h"

#include "SlidemillLib/Hash.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace sm {

// Buckets 0 to 4 name a syntax colour; text in no bucket takes the base style.
constexpr std::uint8_t HighlightBucketNone = 255;

struct HighlightRun {
    TextRange range;
    std::uint8_t bucket = HighlightBucketNone;

    bool operator==(const HighlightRun&) const = default;
    Hash hash() const { return hashMembers(range, bucket); }
};

struct HighlightedCode {
    QString text;
    // Cover the text in order; neighbours differ in bucket; none when empty.
    std::vector<HighlightRun> runs;

    bool operator==(const HighlightedCode&) const = default;
    Hash hash() const { return hashMembers(text, runs); }
};

} // namespace sm

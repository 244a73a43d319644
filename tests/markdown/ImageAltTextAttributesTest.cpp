/*
 * Checks how the keywords and sizes in an image's alt text turn into placement, fill, filter and
 * playback attributes. Table rows state what they expect as an Expected, make copies that into an
 * ImageAltTextAttributes, and the parsed object is compared as a whole, so a field that a row
 * leaves out is checked against its default too. Two further tests cover a percentage too large
 * for the scale, and equality and hashes when keywords change places.
 */
#include "markdown/ImageAltTextAttributes.h"

#include <gtest/gtest.h>

#include <limits>

namespace sm {
namespace {

// These defaults describe an alt text without keywords, as the rows "" and "50px" show. A scale of
// -1 means that no percentage was accepted, which keeps it apart from "0%" with its scale of 0.
struct Expected {
    double scale = -1;
    std::int64_t position = 0;
    std::int64_t fillMode = 0;
    std::uint64_t alignment = 5;
    bool forceFilter = false;
    bool preventFilter = false;
    bool autoplay = false;
    bool mute = false;
    bool loop = false;
};

ImageAltTextAttributes make(const Expected& e)
{
    ImageAltTextAttributes a;
    a.scale = e.scale;
    a.position = e.position;
    a.fillMode = e.fillMode;
    a.alignment = e.alignment;
    a.forceFilter = e.forceFilter;
    a.preventFilter = e.preventFilter;
    a.autoplay = e.autoplay;
    a.mute = e.mute;
    a.loop = e.loop;
    return a;
}

TEST(ImageAltTextAttributes, Keywords)
{
    struct Case {
        const char* altText;
        Expected expected;
    };
    // Sizes and fill words replace each other, and the later one wins: "50% fit" ends with
    // fillMode 2 and the scale back at -1, "fit 50%" with fillMode 3 and 0.5. The row with 20%
    // expects 0.2f because the scale has float precision; the double 0.2 would not compare equal.
    const Case cases[] = {
        {"", {}},
        {"left", {.position = 2, .alignment = 4}},
        {"right", {.position = 2, .alignment = 8}},
        {"center", {.alignment = 0}},
        {"inline left", {.position = 1, .alignment = 4}},
        {"overlay right", {.position = 3, .fillMode = 1, .alignment = 8}},
        {"FIT", {.fillMode = 2}},
        {"fill", {.fillMode = 1}},
        {"right, filtered", {.position = 2, .alignment = 8, .forceFilter = true}},
        {"original", {.preventFilter = true}},
        {"12.5%", {.scale = 0.125, .fillMode = 3}},
        {"50 %", {.scale = 0.5, .fillMode = 3}},
        {"50px", {}},
        {"0%", {.scale = 0, .fillMode = 3}},
        {"-50%", {}},
        {"-50% 20%", {.scale = 0.2f, .fillMode = 3}},
        {"A photo of an inline chart", {.position = 1}},
        {"autoplay mute loop", {.autoplay = true, .mute = true, .loop = true}},
        {"50% fit", {.fillMode = 2}},
        {"fit 50%", {.scale = 0.5, .fillMode = 3}},
        {"fitting", {}},
        {"fit2", {.fillMode = 2}},
        {"Straße links", {}},
        // A number that is not a size is stepped over, and the word after it still counts.
        {"Figure 1 left", {.position = 2, .alignment = 4}},
        {"2 inline", {.position = 1}},
        {"50 fit inline", {.position = 1, .fillMode = 2}},
        {"3\tright", {.position = 2, .alignment = 8}},
        {"2inline", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.altText);
        const ImageAltTextAttributes parsed(QString::fromUtf8(c.altText));
        EXPECT_EQ(parsed, make(c.expected)) << parsed.description().toStdString();
    }
}

TEST(ImageAltTextAttributes, HugePercentageGivesAnInfiniteScale)
{
    // 1e300 / 100 still fits a double but lies far beyond the largest float, about 3.4e38, so the
    // scale becomes infinite while the size itself is still accepted.
    const ImageAltTextAttributes parsed(QStringLiteral("1e300%"));
    EXPECT_EQ(parsed.fillMode, 3);
    EXPECT_EQ(parsed.scale, std::numeric_limits<double>::infinity());
}

TEST(ImageAltTextAttributes, OrderOfIndependentKeywordsDoesNotMatter)
{
    const ImageAltTextAttributes a(QStringLiteral("fit left"));
    const ImageAltTextAttributes b(QStringLiteral("left fit"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a.hash(), ImageAltTextAttributes(QStringLiteral("fit right")).hash());
}

} // namespace
} // namespace sm

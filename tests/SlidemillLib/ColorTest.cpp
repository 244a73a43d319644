/*
 * Checks how hex strings turn into colours, with and without a given alpha, and what randomColor
 * guarantees. Expected channels are written as a byte divided by 255 and compared within a
 * tolerance, because QColor does not store its components as doubles.
 */
#include "SlidemillLib/Color.h"

#include <gtest/gtest.h>

using namespace sm;

TEST(Color, FromHexString)
{
    struct Row {
        std::optional<QString> hex;
        double r, g, b, a;
    };
    // Three or four digits are doubled, so the 8 in f80 becomes 0x88 = 136. Five digits are read
    // as one number: 0xfffff has 0x0f = 15 in the red position. Reading ends at the first
    // character that is no hex digit, which is why "fff;" is white, while "#ff8000" and "zz" yield
    // no digits and give opaque black.
    const Row rows[] = {
        {QStringLiteral("ff8000"), 1.0, 128 / 255.0, 0.0, 1.0},
        {QStringLiteral("FF8000"), 1.0, 128 / 255.0, 0.0, 1.0},
        {QStringLiteral("#ff8000"), 0, 0, 0, 1.0},
        {std::nullopt, 0, 0, 0, 1.0},
        {QStringLiteral("zz"), 0, 0, 0, 1.0},
        {QStringLiteral(""), 0, 0, 0, 1.0},
        // Shorthands and eight digits read as stylesheets write them.
        {QStringLiteral("fff"), 1.0, 1.0, 1.0, 1.0},
        {QStringLiteral("f80"), 1.0, 136 / 255.0, 0, 1.0},
        {QStringLiteral("0x0f08"), 0, 1.0, 0, 136 / 255.0},
        {QStringLiteral("ff000080"), 1.0, 0, 0, 128 / 255.0},
        {QStringLiteral("12345678"), 0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 0x78 / 255.0},
        {QStringLiteral("fff;"), 1.0, 1.0, 1.0, 1.0},
        // Other counts keep the plain reading: five digits, a darker red.
        {QStringLiteral("fffff"), 15 / 255.0, 1.0, 1.0, 1.0},
        {QStringLiteral("ff"), 0, 0, 1.0, 1.0},
        {QStringLiteral("  0x0000ff"), 0, 0, 1.0, 1.0},
        {QStringLiteral("00ff00 trailing"), 0, 1.0, 0, 1.0},
        {QStringLiteral("0x"), 0, 0, 0, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hex.value_or(QStringLiteral("<nothing>")).toStdString());
        const QColor c = colorWithHexColorString(row.hex);
        EXPECT_NEAR(c.redF(), row.r, 1e-4);
        EXPECT_NEAR(c.greenF(), row.g, 1e-4);
        EXPECT_NEAR(c.blueF(), row.b, 1e-4);
        EXPECT_NEAR(c.alphaF(), row.a, 1e-4);
    }
}

TEST(Color, MoreThanSixDigitsGiveRedAboveOne)
{
    // 0x1ff0000 >> 16 = 0x1ff = 511, nothing masked off.
    const QColor c = colorWithHexColorString(QStringLiteral("1ff0000"));
    // 511 / 255 is about 2.004, beyond the usual range of 0 to 1. The tolerance is wider here
    // because QColor keeps such extended values in half precision.
    EXPECT_NEAR(c.redF(), 511 / 255.0, 1e-2);
    EXPECT_EQ(c.greenF(), 0);
}

TEST(Color, WithAlpha)
{
    const QColor c = colorWithHexColorString(QStringLiteral("000000"), 0.5);
    EXPECT_EQ(c.redF(), 0);
    EXPECT_NEAR(c.alphaF(), 0.5, 1e-4);
    // The given alpha replaces the one the digits carry.
    const QColor d = colorWithHexColorString(QStringLiteral("ff000080"), 0.25);
    EXPECT_NEAR(d.redF(), 1.0, 1e-4);
    EXPECT_NEAR(d.alphaF(), 0.25, 1e-4);
    // Setting the alpha must not clamp the red that lies above one.
    const QColor e = colorWithHexColorString(QStringLiteral("1ff0000"), 0.5);
    EXPECT_NEAR(e.redF(), 511 / 255.0, 1e-2);
}

TEST(Color, RandomColorIsHalfOpaqueAndSaturated)
{
    // The hue is left unchecked because it is the part that may differ between calls; full
    // saturation and value hold for each hue.
    const QColor c = randomColor();
    EXPECT_NEAR(c.alphaF(), 0.5, 1e-3);
    EXPECT_NEAR(c.hsvSaturationF(), 1.0, 1e-3);
    EXPECT_NEAR(c.valueF(), 1.0, 1e-3);
}

/*
 * Checks the style value type by itself: its unset state, building it from a dictionary, laying
 * one style over another, equality, hashing and its printed form. Unset numbers are marked by
 * reserved values, not by optionals, and most rules tested here follow from that. Updates return a
 * new style and leave the one they are called on as it was.
 */
#include "themes/TextStyle.h"

#include <gtest/gtest.h>

#include <limits>

using namespace sm;

namespace {

// The largest finite double, written out here so that a changed unset marker in the class makes
// the test fail. The integer below does the same for 64-bit fields.
constexpr double kLargestDouble = 1.7976931348623157e308;
constexpr qint64 kLargestInteger = 9223372036854775807LL;

// A subclass with no fields of its own: equal fields, different class.
class MarkedTextStyle : public TextStyle {};

} // namespace

TEST(TextStyle, NewStyleIsUnsetEverywhere)
{
    const TextStyle style;
    for (double field : {style.size, style.lineHeightMultiple, style.paragraphSpacing, style.paragraphSpacingBefore,
             style.headIndent, style.firstLineHeadIndent, style.baselineOffset, style.underlineWidth,
             style.underlineOffset, style.strikethroughWidth})
        EXPECT_EQ(field, kLargestDouble);
    EXPECT_EQ(style.weight, kLargestInteger);
    EXPECT_EQ(style.underlineStyle, kLargestInteger);
    // Not every field uses the largest value as its marker. Alignment uses 4, the size factor a
    // neutral 1.0, and the traits and letter case 0.
    EXPECT_EQ(style.alignment, 4u);
    EXPECT_EQ(style.sizeFactor, 1.0);
    EXPECT_EQ(style.fontTrait, 0u);
    EXPECT_EQ(style.removeFontTrait, 0u);
    EXPECT_EQ(style.letterCase, 0);
    EXPECT_FALSE(style.family || style.color || style.shadow || style.context || style.strikethroughColor);
}

TEST(TextStyle, DictionarySetsOnlyTheNamedFields)
{
    const TextStyle style = TextStyle::textStyleWithAttributes({{TextStyleKey::baselineOffset, 0.4}, {TextStyleKey::sizeFactor, 0.6}});
    // Built by assigning fields directly, so the dictionary route is checked against something
    // that doesn't depend on it.
    TextStyle expected;
    expected.baselineOffset = 0.4;
    expected.sizeFactor = 0.6;
    EXPECT_EQ(style, expected) << style.description().toStdString();
}

// Object fields are cleared with a null value, numbers with their marker. Leaving a key out is
// different: the field then keeps its value.
TEST(TextStyle, NullClearsAnObjectFieldAndTheSentinelResetsANumber)
{
    const TextStyle base = TextStyle::textStyleWithAttributes(
        {{TextStyleKey::family, QStringLiteral("Lato")}, {TextStyleKey::color, QColor(Qt::red)}, {TextStyleKey::size, 40}});
    EXPECT_EQ(base.family, QStringLiteral("Lato"));
    EXPECT_EQ(base.size, 40.0);

    // A field can be cleared with the explicit null object or with an invalid QVariant, and both
    // must work.
    const TextStyle cleared = base.textStyleWithUpdatedAttributes(
        {{TextStyleKey::family, TextStyle::null()}, {TextStyleKey::color, QVariant()}, {TextStyleKey::size, TextStyle::UnsetDouble}});
    EXPECT_FALSE(cleared.family);
    EXPECT_FALSE(cleared.color);
    EXPECT_TRUE(TextStyle::isUnset(cleared.size));
    // The receiver is unchanged.
    EXPECT_EQ(base.family, QStringLiteral("Lato"));
    EXPECT_EQ(base.size, 40.0);

    EXPECT_FALSE(TextStyle::textStyleWithAttributes({{TextStyleKey::family, TextStyle::null()}}).family);
}

// An unknown key, text for a number and null for a number are each ignored without an error, and
// the result is still an untouched style. A misspelt key therefore goes unnoticed.
TEST(TextStyle, WrongKeysAndValuesAreSkipped)
{
    const TextStyle style = TextStyle::textStyleWithAttributes(
        {{QStringLiteral("colour"), QColor(Qt::red)}, {TextStyleKey::size, QStringLiteral("big")}, {TextStyleKey::weight, TextStyle::null()}});
    EXPECT_EQ(style, TextStyle());
}

// Zero must stay distinct from unset for size and weight, which is why their marker isn't 0.
TEST(TextStyle, ZeroIsAValueNotUnset)
{
    const TextStyle style = TextStyle::textStyleWithAttributes({{TextStyleKey::size, 0.0}, {TextStyleKey::weight, 0}});
    EXPECT_FALSE(TextStyle::isUnset(style.size));
    EXPECT_FALSE(TextStyle::isUnset(style.weight));
    EXPECT_NE(style, TextStyle());
}

// The upper style replaces a field only if it has set it. For fields whose marker is an ordinary
// value, this means that trait 0 or alignment 4 on top can't reset the lower style.
TEST(TextStyle, LayeringCarriesOnlySetFields)
{
    struct Case {
        const char* what;
        TextStyleAttributes under;
        TextStyleAttributes over;
        TextStyleAttributes expected; // the result, as a dictionary over a new style
    };
    // A baseline offset of 0.0 counts as set and is carried over. The size factor, context,
    // underline width and strikethrough colour are not carried, even when the upper style sets
    // them.
    const Case cases[] = {
        {"fontTrait 0 keeps the base's traits", {{TextStyleKey::fontTrait, 2}}, {}, {{TextStyleKey::fontTrait, 2}}},
        {"alignment 2 replaces 0", {{TextStyleKey::alignment, 0}}, {{TextStyleKey::alignment, 2}}, {{TextStyleKey::alignment, 2}}},
        {"natural alignment keeps the base's", {{TextStyleKey::alignment, 1}}, {{TextStyleKey::alignment, 4}}, {{TextStyleKey::alignment, 1}}},
        {"sizeFactor stays the base's", {}, {{TextStyleKey::sizeFactor, 0.6}}, {}},
        {"context and underline metrics stay the base's", {{TextStyleKey::underlineWidth, 2.0}},
         {{TextStyleKey::underlineWidth, 5.0}, {TextStyleKey::context, QStringLiteral("strong")}, {TextStyleKey::strikethroughColor, QColor(Qt::red)}},
         {{TextStyleKey::underlineWidth, 2.0}}},
        {"set fields replace", {{TextStyleKey::size, 40}, {TextStyleKey::family, QStringLiteral("Lato")}},
         {{TextStyleKey::size, 20}, {TextStyleKey::weight, 9}, {TextStyleKey::baselineOffset, 0.0}, {TextStyleKey::letterCase, 1}},
         {{TextStyleKey::size, 20}, {TextStyleKey::family, QStringLiteral("Lato")}, {TextStyleKey::weight, 9},
          {TextStyleKey::baselineOffset, 0.0}, {TextStyleKey::letterCase, 1}}},
        {"unset fields of the top style keep the base's", {{TextStyleKey::paragraphSpacing, 10}, {TextStyleKey::color, QColor(Qt::blue)}},
         {{TextStyleKey::headIndent, 5}}, {{TextStyleKey::paragraphSpacing, 10}, {TextStyleKey::color, QColor(Qt::blue)}, {TextStyleKey::headIndent, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextStyle under = TextStyle::textStyleWithAttributes(c.under);
        // The receiver is the lower style and the argument the upper one; swapping them would
        // reverse which values win.
        const TextStyle layered = under.textStyleWithUpdates(TextStyle::textStyleWithAttributes(c.over));
        const TextStyle expected = TextStyle::textStyleWithAttributes(c.expected);
        EXPECT_EQ(layered, expected) << layered.description().toStdString();
    }
}

TEST(TextStyle, EqualityAndHash)
{
    EXPECT_EQ(TextStyle(), TextStyle());
    EXPECT_EQ(TextStyle().hash(), TextStyle().hash());

    TextStyle smaller;
    smaller.sizeFactor = 0.6;
    EXPECT_NE(smaller, TextStyle());

    const TextStyle a = TextStyle::textStyleWithAttributes(
        {{TextStyleKey::family, QStringLiteral("Lato")}, {TextStyleKey::color, QColor(Qt::white)}, {TextStyleKey::size, 40}, {TextStyleKey::context, QStringLiteral("strong")}});
    const TextStyle b = a; // a copy
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a.hash(), TextStyle().hash());

    TextStyle notANumber;
    notANumber.size = std::numeric_limits<double>::quiet_NaN();
    // NaN never equals itself, so even a copy made with no changes is unequal to its source.
    EXPECT_NE(notANumber, notANumber.textStyleWithUpdatedAttributes({}));

    // Same fields, different class.
    EXPECT_NE(TextStyle(), MarkedTextStyle());
    // Tested in both directions, because equality has to be symmetric: neither the base nor the
    // subclass may accept the other just because the fields match.
    EXPECT_NE(MarkedTextStyle(), TextStyle());
}

TEST(TextStyle, DescriptionNamesEveryField)
{
    const QString text = TextStyle::textStyleWithAttributes({{TextStyleKey::family, QStringLiteral("Lato")}}).description();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<TextStyle: self.family=Lato, self.size=")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(", self.strikethroughColor=(null)>")));
    // One "self." for each of the 22 fields that the first test checks. A new field has to be
    // added to the description and to this count.
    EXPECT_EQ(text.count(QStringLiteral("self.")), 22);
}

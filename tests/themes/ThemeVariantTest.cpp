/*
 * Checks how a ThemeVariant behaves as a value: what it derives from its fields, how it is copied,
 * how colour overrides are applied to it, and what counts in equality and hashing. The helper
 * scheme() fixes the name, swatch, code colours and fonts, so its callers differ only in the theme
 * colours. TwoToneVariant plays the part of a theme's own subclass, to show that base class
 * operations do not lose the class or its extra property. The tests change a variant or a copy of
 * it and compare the two.
 */
#include "themes/ThemeVariant.h"

#include <gtest/gtest.h>

using namespace sm;

namespace {

// A theme's scheme class with a colour property of its own, as two themes have.
class TwoToneVariant : public ThemeVariantClass<TwoToneVariant> {
public:
    // Colours are found by position: slot 0 is the background, slot 1 the text and slot 2 the
    // accent, as the override cases below list them.
    QColor textColor() const { return colorAt(1); }
    std::optional<QColor> highlightColor;

    // Names the base class's info as parent, so the subclass lists just the property it adds. The
    // static is built on the first call and shared afterwards.
    static const PropertyClass& propertyClassInfo()
    {
        static const PropertyClass info(QStringLiteral("TwoToneVariant"), &ThemeVariant::propertyClassInfo(),
            {property("highlightColor", &TwoToneVariant::highlightColor)});
        return info;
    }
};

std::shared_ptr<ThemeVariant> scheme(std::vector<QColor> colors)
{
    return ThemeVariant::variantWithName(QStringLiteral("Scheme7"), QColor(Qt::black), std::move(colors),
        {QColor(Qt::white), QColor(Qt::yellow)}, {QStringLiteral("Work Sans Black"), QStringLiteral("Work Sans")});
}

} // namespace

TEST(ThemeVariant, DerivedValues)
{
    const auto variant = scheme({QColor(Qt::black), QColor(Qt::white)});
    // The identifier is the name in lower case.
    EXPECT_EQ(variant->identifier(), QStringLiteral("scheme7"));
    // White is the first of the two code colours that scheme() passes in.
    EXPECT_EQ(variant->baseCodeColor(), QColor(Qt::white));
    EXPECT_EQ(variant->thumbnailCount(), 5);
    EXPECT_EQ(variant->posterThumbnailIndex(), 0);
    // Spaces and digits stay in the identifier; the case alone changes.
    EXPECT_EQ(ThemeVariant::variantWithName(QStringLiteral("Olive Green 2"), {}, {}, {}, {})->identifier(), QStringLiteral("olive green 2"));
    // With an empty code colour list there is no first colour to give, so the result tests false.
    EXPECT_FALSE(ThemeVariant::variantWithName(QStringLiteral("x"), {}, {}, {}, {})->baseCodeColor());
}

TEST(ThemeVariant, CopyKeepsTheSubclassAndItsProperties)
{
    auto original = ThemeVariant::variantWithName<TwoToneVariant>(QStringLiteral("Scheme1"), QColor(Qt::red),
        {QColor(Qt::black), QColor(Qt::white), QColor(Qt::red)}, {QColor(Qt::gray)}, {QStringLiteral("Lato")});
    original->highlightColor = QColor(Qt::cyan);

    // Held as the base type, so the cast below shows which class the copy really has.
    const ThemeVariant::Ptr copy = original->copy();
    const auto* typed = dynamic_cast<const TwoToneVariant*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(typed->highlightColor, QColor(Qt::cyan));
    EXPECT_EQ(typed->textColor(), QColor(Qt::white));
    EXPECT_EQ(*copy, *original);
    EXPECT_EQ(copy->hash(), original->hash());

    // The override keeps the class as well.
    const ThemeOverrideColors override{QColor(Qt::blue), std::nullopt, std::nullopt};
    const auto overridden = original->variantByApplyingThemeOverride(&override);
    ASSERT_NE(dynamic_cast<const TwoToneVariant*>(overridden.get()), nullptr);
    EXPECT_EQ(dynamic_cast<const TwoToneVariant&>(*overridden).highlightColor, QColor(Qt::cyan));
}

TEST(ThemeVariant, OverridesReplaceOrAppendSlots)
{
    struct Case {
        const char* what;
        std::vector<QColor> colors;
        ThemeOverrideColors override;
        std::vector<QColor> expected;
    };
    const QColor bg(Qt::black), text(Qt::white), accent(Qt::red), newBg(Qt::darkBlue), newText(Qt::yellow), newAccent(Qt::green);
    // A slot that exists is replaced, a slot right at the end is appended, and one further out is
    // dropped. The accent is slot 2: {bg, text} has size 2 and gains it, while {bg} has size 1 and
    // would be left with a hole at slot 1. In the empty case newBg brings the size to 1, which
    // makes room for newText at slot 1.
    const Case cases[] = {
        {"accent only changes slot 2", {bg, text, accent}, {std::nullopt, std::nullopt, newAccent}, {bg, text, newAccent}},
        {"all three", {bg, text, accent, Qt::gray}, {newBg, newText, newAccent}, {newBg, newText, newAccent, Qt::gray}},
        {"a two-colour scheme gains the accent", {bg, text}, {std::nullopt, std::nullopt, newAccent}, {bg, text, newAccent}},
        {"a one-colour scheme cannot take an accent with a gap", {bg}, {std::nullopt, std::nullopt, newAccent}, {bg}},
        {"an empty scheme grows slot by slot", {}, {newBg, newText, std::nullopt}, {newBg, newText}},
        {"nothing set: a plain copy", {bg, text}, {}, {bg, text}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto original = scheme(c.colors);
        const auto result = original->variantByApplyingThemeOverride(&c.override);
        ASSERT_TRUE(result->colors);
        EXPECT_EQ(std::vector<QColor>(*result->colors), c.expected);
        EXPECT_EQ(std::vector<QColor>(*original->colors), c.colors); // the receiver is unchanged
    }

    const auto original = scheme({bg, text, accent});
    // A null override is allowed and gives an equal variant.
    EXPECT_EQ(*original->variantByApplyingThemeOverride(nullptr), *original);
    // Equal to the scheme it came from only when the colour is the same.
    const ThemeOverrideColors sameAccent{std::nullopt, std::nullopt, accent};
    EXPECT_EQ(*original->variantByApplyingThemeOverride(&sameAccent), *original);
    const ThemeOverrideColors otherAccent{std::nullopt, std::nullopt, newAccent};
    EXPECT_NE(*original->variantByApplyingThemeOverride(&otherAccent), *original);

    // A scheme without a colour list stays without one.
    auto custom = ThemeVariant::variantWithName(QStringLiteral("Custom"), {}, {}, {}, {});
    // An absent list is not the same as an empty one: the empty list in the table above grows, the
    // absent one must not come into being.
    custom->colors.reset();
    const ThemeOverrideColors everything{newBg, newText, newAccent};
    EXPECT_FALSE(custom->variantByApplyingThemeOverride(&everything)->colors);
}

TEST(ThemeVariant, EqualityComparesTheFiveMembersAndTheClass)
{
    const auto a = scheme({QColor(Qt::black), QColor(Qt::white)});
    auto fonts = a->copy();
    fonts->fonts = FontFamilyList{QStringLiteral("Lato")};
    EXPECT_NE(*a, *fonts);
    EXPECT_NE(a->hash(), fonts->hash());

    auto named = a->copy();
    named->name = QStringLiteral("Scheme8");
    EXPECT_NE(*a, *named);

    auto subclass = ThemeVariant::variantWithName<TwoToneVariant>(QStringLiteral("Scheme7"), QColor(Qt::black),
        {QColor(Qt::black), QColor(Qt::white)}, {QColor(Qt::white), QColor(Qt::yellow)}, {QStringLiteral("Work Sans Black"), QStringLiteral("Work Sans")});
    // The same five values in another class: isEqualToScheme() looks at the values alone, while
    // operator== also wants the same class.
    EXPECT_TRUE(a->isEqualToScheme(*subclass));
    EXPECT_NE(*a, *subclass);

    // Subclass properties take no part.
    auto other = std::static_pointer_cast<TwoToneVariant>(subclass->copy());
    other->highlightColor = QColor(Qt::magenta);
    EXPECT_EQ(*subclass, *other);

    // h = hash(name), then * 31 + each member.
    Hash expected = hashValue(*a->name);
    // The order of this list is part of the result, since each step multiplies what came before by
    // 31.
    for (Hash member : {hashValue(a->swatchColor), a->colors->hash(), a->codeColors->hash(), a->fonts->hash()})
        expected = expected * 31 + member;
    EXPECT_EQ(a->hash(), expected);
}

/*
 * Works out the colours a Business Class scheme derives from its slots and decides which
 * background a coloured slide gets. A theme override may fill coloredBackgroundColor first;
 * variantForColorIndex() later fills it from the pool only if it is still empty, and
 * backgroundColor() prefers it to slot 0. Both steps work on another variant object, so a scheme
 * shared between slides stays unchanged. Equality and hash include the field, which keeps variants
 * for different coloured slides apart.
 */
#include "themes/builtin/BusinessClassTheme.h"

#include "SlidemillLib/Color.h"

namespace sm {

const PropertyClass& BusinessClassVariant::propertyClassInfo()
{
    static const PropertyClass info(QString::fromLatin1(className), &ThemeVariant::propertyClassInfo(),
                                    {property("coloredBackgroundColor", &BusinessClassVariant::coloredBackgroundColor)});
    return info;
}

QColor BusinessClassVariant::separatorColor() const
{
    QColor color = coloredSlideForegroundColor();
    if (color.isValid())
        color.setAlphaF(0.5f);
    return color;
}

QColor BusinessClassVariant::textOnImageColor() const
{
    return colorWithHexColorString(QStringLiteral("FFFFFF"));
}

QColor BusinessClassVariant::imageOverlayColor() const
{
    return colorWithHexColorString(QStringLiteral("000000"), 0.5);
}

QColor BusinessClassVariant::backgroundColorForSlideWithBackgroundImage() const
{
    return colorWithHexColorString(QStringLiteral("303030"));
}

std::vector<QColor> BusinessClassVariant::coloredSlidePool() const
{
    constexpr std::size_t firstPoolSlot = 3;
    // The check also protects the iterator arithmetic below, which would run past the end with
    // fewer than three colours. Four colours give a pool of one.
    if (!colors || colors->size() <= firstPoolSlot)
        return {};
    return {colors->begin() + firstPoolSlot, colors->end()};
}

std::shared_ptr<BusinessClassVariant> BusinessClassVariant::variantForColorIndex(std::uint64_t index) const
{
    auto variant = std::static_pointer_cast<BusinessClassVariant>(copy());
    const std::vector<QColor> pool = coloredSlidePool();
    // With a pool of three, index 4 picks entry 1, which is colour slot 4. Testing for an empty
    // pool also prevents a modulo by zero.
    if (!variant->coloredBackgroundColor && !pool.empty())
        variant->coloredBackgroundColor = pool[index % pool.size()];
    return variant;
}

ThemeVariant::Ptr BusinessClassVariant::variantByApplyingThemeOverride(const ThemeOverrideColors* themeOverride) const
{
    Ptr variant = ThemeVariant::variantByApplyingThemeOverride(themeOverride);
    // The cast is unchecked and relies on the base call returning a variant of this class.
    if (themeOverride && themeOverride->backgroundColor)
        std::static_pointer_cast<BusinessClassVariant>(variant)->coloredBackgroundColor = themeOverride->backgroundColor;
    return variant;
}

bool BusinessClassVariant::isEqualToScheme(const ThemeVariant& other) const
{
    if (this == &other)
        return true;
    const auto* scheme = dynamic_cast<const BusinessClassVariant*>(&other);
    return scheme && ThemeVariant::isEqualToScheme(other) && backgroundColor() == scheme->backgroundColor()
        && coloredBackgroundColor == scheme->coloredBackgroundColor;
}

Hash BusinessClassVariant::hash() const
{
    Hash h = ThemeVariant::hash();
    // Covers the same two colours that isEqualToScheme() compares; a field added to one belongs in
    // the other, so that equal variants keep equal hashes.
    h = combineHash(h, hashValue(backgroundColor()));
    return combineHash(h, hashValue(coloredBackgroundColor));
}

} // namespace sm

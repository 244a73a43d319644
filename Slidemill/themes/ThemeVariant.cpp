/*
 * Implements a colour scheme whose stored values are all optional. Reading a slot that is not
 * there gives an invalid colour or no font, overrides are applied to a copy so the receiver stays
 * unchanged, and equality and hash work on the same five values.
 */
#include "themes/ThemeVariant.h"

#include <typeinfo>

namespace sm {

const PropertyClass& ThemeVariant::propertyClassInfo()
{
    static const PropertyClass info(QStringLiteral("ThemeVariant"), nullptr,
        {property("name", &ThemeVariant::name), property("swatchColor", &ThemeVariant::swatchColor),
            property("colors", &ThemeVariant::colors), property("codeColors", &ThemeVariant::codeColors),
            property("fonts", &ThemeVariant::fonts), readOnlyProperty("identifier"), readOnlyProperty("baseCodeColor"),
            readOnlyProperty("thumbnailCount"), readOnlyProperty("posterThumbnailIndex")});
    return info;
}

QString ThemeVariant::identifier() const { return name.value_or(QString()).toLower(); }

std::optional<QColor> ThemeVariant::baseCodeColor() const
{
    if (!codeColors || codeColors->empty())
        return std::nullopt;
    return codeColors->front();
}

QColor ThemeVariant::colorAt(size_t slot) const
{
    return colors && slot < colors->size() ? (*colors)[slot] : QColor();
}

std::optional<QString> ThemeVariant::fontAt(size_t slot) const
{
    if (!fonts || slot >= fonts->size())
        return std::nullopt;
    return (*fonts)[slot];
}

ThemeVariant::Ptr ThemeVariant::copy() const
{
    // newInstance() is virtual: a subclass that does not override it, directly or through
    // ThemeVariantClass, would be copied as a plain ThemeVariant.
    Ptr copy = newInstance();
    copyAllPropertiesTo(copy.get());
    return copy;
}

ThemeVariant::Ptr ThemeVariant::variantByApplyingThemeOverride(const ThemeOverrideColors* themeOverride) const
{
    Ptr variant = copy();
    if (!themeOverride || !colors)
        return variant;
    ColorList replaced = *colors;
    // The position in this array is the colour slot. With two colours in the scheme, an accent has
    // slot 2 == size and is appended. With one colour, an accent alone is dropped, but if a text
    // colour is set too, that is appended first and the accent then fits.
    const std::optional<QColor> overrideColors[] = {themeOverride->backgroundColor, themeOverride->textColor, themeOverride->accentColor};
    for (size_t slot = 0; slot < std::size(overrideColors); ++slot) {
        if (!overrideColors[slot])
            continue;
        if (slot < replaced.size())
            replaced[slot] = *overrideColors[slot];
        else if (slot == replaced.size())
            replaced.push_back(*overrideColors[slot]);
        // A slot further out would leave a gap: the scheme has no such colour.
    }
    variant->colors = std::move(replaced);
    return variant;
}

bool ThemeVariant::operator==(const ThemeVariant& other) const
{
    // The type test runs first, so an override of isEqualToScheme() reached from here may cast
    // other to its own class.
    return typeid(*this) == typeid(other) && isEqualToScheme(other);
}

bool ThemeVariant::isEqualToScheme(const ThemeVariant& other) const
{
    return this == &other
        || (name == other.name && swatchColor == other.swatchColor && colors == other.colors && codeColors == other.codeColors
            && fonts == other.fonts);
}

Hash ThemeVariant::hash() const
{
    // Equal schemes must hash alike, so a member added here has to be compared in
    // isEqualToScheme() too.
    return hashMembers(name, swatchColor, colors, codeColors, fonts);
}

} // namespace sm

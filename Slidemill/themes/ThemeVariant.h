#pragma once
// One colour scheme of a theme: its name, the colour that stands for it in
// the theme picker, its colours by slot (0 background, 1 text, 2 accent,
// further slots per theme), its code colours (the first for plain code, the
// others for syntax highlighting) and its font family names by slot.
//
// Each theme derives its own scheme class that only names the slots; the
// copy (and so every override applied for a slide) keeps the subclass and
// every writable property it declares. Derive through ThemeVariantClass:
//
//   class WorkVariant : public ThemeVariantClass<WorkVariant> {
//   public:
//       QColor strongColor() const { return colorAt(2); }
//       static const PropertyClass& propertyClassInfo()
//       {
//           static const PropertyClass info("WorkVariant", &ThemeVariant::propertyClassInfo(), {});
//           return info;
//       }
//   };

#include "SlidemillLib/Hash.h"
#include "SlidemillLib/Properties.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace sm {

// A list of values that hashes itself as h = h * 31 + item hash.
template <class T>
struct ValueList : std::vector<T> {
    using std::vector<T>::vector;
    ValueList(std::vector<T> items) : std::vector<T>(std::move(items)) {}
    Hash hash() const
    {
        Hash h = 0;
        for (const T& item : *this)
            h = combineHash(h, hashValue(item));
        return h;
    }
};
using ColorList = ValueList<QColor>;
using FontFamilyList = ValueList<QString>;

// The colours a slide's colour command replaces; unset ones leave their slot.
struct ThemeOverrideColors {
    std::optional<QColor> backgroundColor;
    std::optional<QColor> textColor;
    std::optional<QColor> accentColor;
};

class ThemeVariant : public PropertyObject {
public:
    using Ptr = std::shared_ptr<ThemeVariant>;

    // A new instance of the class V with the five values set.
    template <class V = ThemeVariant>
    static std::shared_ptr<V> variantWithName(const QString& name, const QColor& swatchColor, std::vector<QColor> colors,
        std::vector<QColor> highlightColors, std::vector<QString> fonts)
    {
        auto variant = std::make_shared<V>();
        variant->name = name;
        variant->swatchColor = swatchColor;
        variant->colors = std::move(colors);
        variant->codeColors = std::move(highlightColors);
        variant->fonts = std::move(fonts);
        return variant;
    }

    // The name in lower case ("Scheme1" -> "scheme1"): what presentation
    // files store and thumbnail file names use.
    QString identifier() const;
    // The colour of plain code: the first code colour, none when there is none.
    std::optional<QColor> baseCodeColor() const;
    int thumbnailCount() const { return 5; }
    int posterThumbnailIndex() const { return 0; }
    // The colour in the slot, or an invalid colour when the scheme has none there.
    QColor colorAt(size_t slot) const;
    // The family name in the font slot, or none.
    std::optional<QString> fontAt(size_t slot) const;

    // A copy of the receiver's own class with every writable property copied
    // (lists and colours are values, so the copy shares nothing mutable).
    Ptr copy() const;
    // A copy whose colour slots 0, 1 and 2 take the override's background,
    // text and accent colours where those are set; a colour for the slot
    // just past the end of the list is appended, so a two-colour scheme
    // gains the accent as its third. No override, or no colour set: a plain
    // copy. A scheme without a colour list keeps none. Schemes with colour
    // properties of their own extend this to set them too.
    virtual Ptr variantByApplyingThemeOverride(const ThemeOverrideColors* themeOverride) const;

    // Same class, and equal name, swatch, colours, code colours and fonts
    // (subclass properties take no part unless the subclass extends
    // isEqualToScheme and hash, as schemes with stored colours of their own do).
    bool operator==(const ThemeVariant& other) const;
    virtual bool isEqualToScheme(const ThemeVariant& other) const;
    virtual Hash hash() const;

    static const PropertyClass& propertyClassInfo();
    const PropertyClass& propertyClass() const override { return propertyClassInfo(); }

    std::optional<QString> name;
    std::optional<QColor> swatchColor;
    std::optional<ColorList> colors;
    std::optional<ColorList> codeColors;
    std::optional<FontFamilyList> fonts;

protected:
    // A new, empty instance of the receiver's own class.
    virtual Ptr newInstance() const { return std::make_shared<ThemeVariant>(); }
};

// The base of a theme's scheme class: makes copies of the right class and
// reports the class's properties (the class supplies propertyClassInfo()).
template <class Derived, class Base = ThemeVariant>
class ThemeVariantClass : public Base {
public:
    const PropertyClass& propertyClass() const override { return Derived::propertyClassInfo(); }

protected:
    ThemeVariant::Ptr newInstance() const override { return std::make_shared<Derived>(); }
};

} // namespace sm

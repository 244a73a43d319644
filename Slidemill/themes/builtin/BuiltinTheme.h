#pragma once
// What every built-in theme is made of: three classes named after the theme.
//
//   WorkVariant    : BuiltinVariant<WorkVariant>       one colour scheme; its getters name the
//                                                      slots of `colors` and `fonts` and always
//                                                      read the lists (so overrides show through)
//   WorkStylesheet : BuiltinStylesheet<WorkVariant>    one slide's styles, made in setup(); picks
//                                                      its shared hooks (SharedHooks.h)
//   WorkTheme      : BuiltinTheme<WorkTheme, WorkStylesheet>
//                                                      the display name and the schemes
//
// A theme keeps its schemes as a table of hexadecimal colour strings
// (SchemeColors) and builds them with makeSchemes(), which names them
// "Scheme1", "Scheme2", ... in table order. The first scheme is the theme's
// fallback. Register the theme in BuiltInThemeList.cpp.

#include "themes/Theme.h"
#include "themes/ThemeVariant.h"

#include <array>
#include <vector>

namespace sm {

// One colour scheme as written: six hexadecimal digits per colour, in the
// case the theme was designed with.
struct SchemeColors {
    // The colour the theme picker shows for the scheme.
    const char* swatch;
    // The scheme's colours by slot (0 background, 1 text, further slots per theme).
    std::vector<const char*> colors;
    // The base code colour, then the five syntax colours.
    std::array<const char*, 6> highlightColors;
};

namespace BuiltinSchemes {
// Opaque colours of the hexadecimal strings, in order.
std::vector<QColor> colorsFromHexStrings(const std::vector<const char*>& hexStrings);
// "Scheme<n>" for the scheme at the zero-based position.
QString schemeNameAtIndex(std::size_t index);
} // namespace BuiltinSchemes

// New schemes of class V, one per row, named "Scheme1", "Scheme2", ... and
// all sharing the font families.
template <class V>
std::vector<ThemeVariant::Ptr> makeSchemes(const std::vector<SchemeColors>& table, const std::vector<QString>& fonts)
{
    std::vector<ThemeVariant::Ptr> schemes;
    schemes.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SchemeColors& row = table[i];
        schemes.push_back(ThemeVariant::variantWithName<V>(
            BuiltinSchemes::schemeNameAtIndex(i), BuiltinSchemes::colorsFromHexStrings({row.swatch}).front(),
            BuiltinSchemes::colorsFromHexStrings(row.colors),
            BuiltinSchemes::colorsFromHexStrings({row.highlightColors.begin(), row.highlightColors.end()}), fonts));
    }
    return schemes;
}

// The base of a built-in scheme class. Derived names itself:
//   static constexpr const char* className = "WorkVariant";
// Its getters are read-only and hold no state, so copies need nothing more.
template <class Derived>
class BuiltinVariant : public ThemeVariantClass<Derived> {
public:
    static const PropertyClass& propertyClassInfo()
    {
        static const PropertyClass info(QString::fromLatin1(Derived::className), &ThemeVariant::propertyClassInfo(), {});
        return info;
    }
};

// The base of a built-in theme class: each slide gets a new, set-up
// stylesheet of class S. Derived supplies name() and variants().
template <class Derived, class S>
class BuiltinTheme : public ThemeClass<Derived> {
protected:
    std::shared_ptr<AbstractStylesheet> createStylesheetForSlide(const SlidePtr& slide, AspectRatio aspectRatio,
                                                                 const Theme::VariantPtr& variant) override
    {
        return AbstractStylesheet::make<S>(variant, slide, aspectRatio);
    }
};

} // namespace sm

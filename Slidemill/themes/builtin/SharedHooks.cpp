/*
 * Turns small tables of font sizes into the FontMeasure callables that themes store in their hook
 * forms. The lookup is in valueForSize; the factories return lambdas that own their steps or read
 * a static table, so a measure outlives the call that made it. The underline offset measures call
 * back into underlineWidthForFont, which therefore must not itself depend on such an offset.
 */
#include "themes/builtin/SharedHooks.h"

#include "themes/builtin/BuiltinStylesheet.h"

#include <cmath>

namespace sm {

double SizeSteps::valueForSize(double pointSize) const
{
    // The first match wins, so with ascending steps the smallest size would hide the larger ones.
    for (const auto& [size, value] : steps)
        if (strictlyAbove ? pointSize > size : pointSize >= size)
            return value;
    return otherwise;
}

namespace FontMeasures {

FontMeasure bySize(SizeSteps steps)
{
    return [steps = std::move(steps)](const BuiltinStylesheetBase&, const FontDescriptor& font) {
        return steps.valueForSize(font.pointSize);
    };
}

SizeSteps oneStep(double size, double below, double from)
{
    return SizeSteps{{{size, from}}, below};
}

FontMeasure lineWidthByBoldSize()
{
    static const SizeSteps boldSteps{{{72.0, 8.0}, {64.0, 7.0}, {40.0, 4.0}, {27.0, 3.0}}, 2.0};
    return [](const BuiltinStylesheetBase&, const FontDescriptor& font) {
        return BuiltinStylesheetBase::fontIsBold(font) ? boldSteps.valueForSize(font.pointSize) : 2.0;
    };
}

FontMeasure tenthOfSizeOnHeaderOnlySlides(SizeSteps otherwise)
{
    return [otherwise = std::move(otherwise)](const BuiltinStylesheetBase& stylesheet, const FontDescriptor& font) {
        // A 45-point header gives 4.5, which rounds to 5.
        if (stylesheet.slide() && stylesheet.slide()->foregroundHasOnlyHeaders())
            return std::round(font.pointSize * 0.1); // halves away from zero
        return otherwise.valueForSize(font.pointSize);
    };
}

FontMeasure underlineOffsetByBoldSize()
{
    return [](const BuiltinStylesheetBase& stylesheet, const FontDescriptor& font) {
        if (!BuiltinStylesheetBase::fontIsBold(font))
            return 4.0;
        return font.pointSize >= 27.0 ? stylesheet.underlineWidthForFont(font) : 3.0;
    };
}

FontMeasure sameAsUnderlineWidth()
{
    return [](const BuiltinStylesheetBase& stylesheet, const FontDescriptor& font) { return stylesheet.underlineWidthForFont(font); };
}

} // namespace FontMeasures

} // namespace sm

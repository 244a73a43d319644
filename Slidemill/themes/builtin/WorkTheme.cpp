/*
 * Supplies eight colour schemes with their fonts and leaves the styling to WorkStyles, which sees
 * the scheme only as plain values. The stylesheet adds one thing of its own: how emphasis looks in
 * text that already has the black weight.
 */
#include "themes/builtin/WorkTheme.h"

#include "themes/builtin/WorkStyles.h"

namespace sm {

std::vector<ThemeVariant::Ptr> WorkTheme::variants() const
{
    // Colours: background, text, strong. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"0E1B23", {"0E1B23", "E7EFF2", "52FAFF"}, {"E7EFF2", "F5ECAC", "F29030", "52FAFF", "35E381", "35E381"}},
        {"64CAE3", {"64CAE3", "FFFFFF", "FFFF00"}, {"FFFFFF", "1333E3", "aa2e00", "FFFF00", "77448b", "006060"}},
        {"202326", {"202326", "deeaff", "F2BE51"}, {"deeaff", "F1BD5A", "999999", "35E381", "76D6FF", "76D6FF"}},
        {"CA73AA", {"CA73AA", "FFFFFF", "030102"}, {"FFFFFF", "FFEE4A", "030102", "73FDFF", "FFCFEF", "FFCFEF"}},
        {"ff9f1c", {"ff9f1c", "FFFFFF", "b11030"}, {"FFFFFF", "b11030", "006060", "634806", "0f4880", "555555"}},
        {"E4E5E5", {"E4E5E5", "003291", "00B4A6"}, {"003291", "F17C30", "999999", "00B4A6", "2595FB", "2595FB"}},
        {"FFFFFF", {"FFFFFF", "000000", "FF2500"}, {"000000", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"000000", {"000000", "FFFFFF", "ffed66"}, {"FFFFFF", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
    };
    // The order must match the scheme's getters: header font at index 0, text font at 1, code font
    // at 2.
    return makeSchemes<WorkVariant>(schemes, {QStringLiteral("Work Sans Black"), QStringLiteral("Work Sans"), QStringLiteral("Inconsolata")});
}

void WorkStylesheet::setup()
{
    // Default values throughout: text of 40, or 32 beside a split image, where spacings shrink to
    // 0.8.
    WorkStyles::setup(*this, WorkStyles::inputsFromScheme(scheme()), WorkStyleValues{});
}

const SharedHookForms& WorkStylesheet::hookForms() const
{
    return WorkStyles::hookForms();
}

StylesheetAttributes WorkStylesheet::emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    constexpr int blackWeight = 11;
    // The weight must be exactly 11; lighter or heavier text, and attributes that are empty or
    // lack a font, go to the base class below.
    if (attributes && attributes->font && weightOfFont(*attributes->font) == blackWeight) {
        // Holds no scheme colour, so one static object can serve all schemes. Weight and bold
        // trait (2) are both lowered, because the trait alone could keep the text bold.
        static const TextStylePtr lighter = std::make_shared<const TextStyle>(
            TextStyle::textStyleWithAttributes({{TextStyleKey::weight, 5}, {TextStyleKey::removeFontTrait, 2}}));
        return updateAttributesWithTextStyle(attributes, lighter, true);
    }
    return BuiltinStylesheet::emphasisAttributesForAttributes(attributes);
}

} // namespace sm

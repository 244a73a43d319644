/*
 * Supplies Merriweather's schemes, the values that fit the shared Courier family styles to it, and
 * a picture filter tinted with the scheme's background. The theme works with two weights, 3 for
 * running text and 9 for whatever stands out, and the style and hook values have to agree on them.
 */
#include "themes/builtin/MerriweatherTheme.h"

#include "themes/OverlayFilter.h"

namespace sm {

std::vector<ThemeVariant::Ptr> MerriweatherTheme::variants() const
{
    // Colours: background, text. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"5A3836", {"5A3836", "C9D1A3"}, {"C9D1A3", "FAC032", "838363", "FF2828", "76D6FF", "9869B3"}},
        {"54534D", {"54534D", "AEA135"}, {"ECD7C4", "AEA135", "B39F8E", "E42C1E", "76D6FF", "B377D5"}},
        {"343439", {"343439", "B97423"}, {"ECD7C4", "B97423", "998C7F", "6AC1E6", "39C555", "ED461C"}},
        {"436173", {"436173", "F2BA4F"}, {"BABFC2", "F2BA4F", "848D93", "6AC0E5", "39C555", "D687B0"}},
        {"606B71", {"606B71", "ACB1B5"}, {"F3BA4F", "ACB1B5", "848D93", "6AC0E5", "39C555", "ED461C"}},
        {"888038", {"888038", "F9C94F"}, {"F9C94F", "FFFFFF", "CDA542", "F89624", "DEEEC1", "E0ABFF"}},
        {"000000", {"000000", "FFFFFF"}, {"FFFFFF", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"FFFFFF", {"FFFFFF", "000000"}, {"000000", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
    };
    return makeSchemes<MerriweatherVariant>(schemes, {QStringLiteral("Merriweather"), QStringLiteral("OliveGreen Mono")});
}

const CourierFamilyValues& MerriweatherStylesheet::familyValues() const
{
    namespace Key = TextStyleKey;
    // Filled in once on first use and then shared, so the values cannot vary by slide or scheme.
    // Cases that differ by slide have fields of their own, such as the text size of 35, or 30
    // beside a picture.
    static const CourierFamilyValues values = [] {
        CourierFamilyValues v;
        CourierStyleValues& s = v.styles;
        s.baseSize = 35.0;
        s.sideImageBaseSize = 30.0;
        s.paragraph = {{Key::weight, 3}, {Key::lineHeightMultiple, 1.1}};
        s.footerWeight = 9;
        // Headers alone on a slide are as light as the text.
        s.headerWeight = 9;
        s.headerOnlyHeaderWeight = 3;
        s.headerLineHeightMultiple = 1.0;
        s.quoteWeight = 3;
        s.quoteAloneSize = 65.0;
        // No line height of its own is given for a quote alone on its slide.
        s.quoteAloneLineHeightMultiple = std::nullopt;
        s.quoteAuthorWeight = 9;
        s.quoteAloneAuthorWeight = 9;
        s.strong = {{Key::weight, 9}};
        s.code = {{Key::fontTrait, 2}};
        s.unorderedListBullet = QStringLiteral("»");
        s.tableMargin = 35.0;
        s.tableSeparatorHeight = 2.0;
        s.tableHeader = {{Key::weight, 9}};
        s.blockSpacing = 45.0;
        s.sideImageBlockSpacing = 35.0;

        CourierHookValues& h = v.hooks;
        // Matches the weight of strong, headers and footer above. Strong inside text that is
        // already at 9 could not stand out by going to 9, so it drops to 3 instead; changing one
        // of these weights means changing the others.
        h.heavyWeight = 9;
        // Light again, keeping every trait: the weight decides the face.
        h.strongInHeavyText = {{Key::weight, 3}};
        h.forms = CourierStyles::commonHookForms();
        h.forms.strikethroughWidth = CourierStyles::strikethroughWidth(/*heavy*/ 9, /*thin below*/ 4);
        // The band for any weight comes last, as the catch-all after the one for weight 4.
        h.forms.underlineWidth = CourierStyles::byWeightAndSize(
            {{4, {{{65.0, 6.0}, {40.0, 4.0}, {30.0, 3.0}}, 2.0}}, {WeightBand::anyWeight, {{{100.0, 4.0}, {65.0, 3.0}, {30.0, 2.0}}, 1.0}}});
        h.forms.underlineOffset = CourierStyles::underlineOffset();
        return v;
    }();
    return values;
}

std::shared_ptr<const ImageFilter> MerriweatherStylesheet::imageFilter() const
{
    // The tint follows the scheme, so a picture takes on the background colour of the variant in
    // use.
    return OverlayFilter::overlay(scheme().backgroundColor(), 0.6, 0.9);
}

} // namespace sm

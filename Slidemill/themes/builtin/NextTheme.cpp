/*
 * Supplies what sets this theme apart from its family: nine colour schemes with two fonts, and one
 * table of style and hook values. Both are built on first use, kept for the life of the program
 * and shared, so the values must not depend on a particular slide. Measures that depend on the
 * font are stored as functions and run later, once a font is known.
 */
#include "themes/builtin/NextTheme.h"

namespace sm {

namespace {

// From weight 4 on the offset matches the underline's width; lighter
// underlines sit 3 points below the baseline, 6 from 30 points on.
FontMeasure underlineOffset()
{
    // Captured by value below, because the returned function outlives this call.
    const FontMeasure lighter = CourierStyles::underlineOffset();
    return [lighter](const BuiltinStylesheetBase& stylesheet, const FontDescriptor& font) {
        return BuiltinStylesheetBase::weightOfFont(font) >= 4 ? stylesheet.underlineWidthForFont(font) : lighter(stylesheet, font);
    };
}

} // namespace

std::vector<ThemeVariant::Ptr> NextTheme::variants() const
{
    // Colours: background, text. Highlight: base code colour, then syntax
    // colours. Schemes 3, 4 and 6 show their text colour as the swatch.
    static const std::vector<SchemeColors> schemes = {
        {"253554", {"253554", "E2D954"}, {"E2D954", "EB96AE", "989898", "73BBFF", "DB604D", "DB604D"}},
        {"B2BABC", {"B2BABC", "1B3954"}, {"1B3954", "FF3F8B", "5C5C5C", "FEFFFE", "FFF186", "FFF186"}},
        {"30C47B", {"332D2F", "30C47B"}, {"30C47B", "EF5B35", "989898", "75D5FF", "FFEC59", "FFEC59"}},
        {"104EEC", {"F5F1EE", "104EEC"}, {"104EEC", "00E564", "989898", "FF40FF", "FF9300", "FF9300"}},
        {"9DDDE6", {"9DDDE6", "2C456C"}, {"2C456C", "EB59CB", "989898", "FFFF83", "388CFB", "388CFB"}},
        {"CCE764", {"57684D", "CCE764"}, {"CCE764", "F59231", "B3B3B3", "75D5FF", "E0ABFF", "E0ABFF"}},
        {"F95D53", {"F95D53", "4F4CA9"}, {"4F4CA9", "FFF186", "D4D4D4", "FEFFFE", "00FFAF", "00FFAF"}},
        {"000000", {"000000", "FFFFFF"}, {"FFFFFF", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"FFFFFF", {"FFFFFF", "000000"}, {"000000", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
    };
    return makeSchemes<NextVariant>(schemes, {QStringLiteral("Avenir Next"), QStringLiteral("Anonymous Pro")});
}

const CourierFamilyValues& NextStylesheet::familyValues() const
{
    namespace Key = TextStyleKey;
    static const CourierFamilyValues values = [] {
        CourierFamilyValues v;
        CourierStyleValues& s = v.styles;
        s.baseSize = 40.0;
        s.sideImageBaseSize = 30.0;
        s.paragraph = {};
        s.footerWeight = 11;
        s.headerWeight = 11;
        s.headerOnlyHeaderWeight = 11;
        s.headerLineHeightMultiple = 0.8;
        s.quoteWeight = 3;
        s.quoteAloneSize = 100.0;
        s.quoteAloneLineHeightMultiple = 0.8;
        s.quoteAuthorWeight = 5;
        s.quoteAloneAuthorWeight = 11;
        s.strong = {{Key::fontTrait, 2}};
        s.code = {};
        s.unorderedListBullet = QStringLiteral("•");
        s.tableMargin = 35.0;
        s.tableSeparatorHeight = 3.0;
        s.tableHeader = {{Key::fontTrait, 2}};
        s.blockSpacing = 45.0;
        // Beside an image the base size falls to 0.75 of its full value (30 of 40) but the spacing
        // only to about 0.78 (35 of 45), so one factor would not give both.
        s.sideImageBlockSpacing = 35.0;

        CourierHookValues& h = v.hooks;
        h.heavyWeight = 11;
        // Headers and footers are already at weight 11, so strong text there stands out by going
        // lighter, to weight 3 without the bold trait.
        h.strongInHeavyText = {{Key::weight, 3}, {Key::removeFontTrait, 2}};
        // Replaces the whole set of forms, so it has to come before the single overrides below,
        // which it would otherwise wipe out.
        h.forms = CourierStyles::commonHookForms();
        h.forms.strikethroughWidth = CourierStyles::strikethroughWidth(/*heavy*/ 11, /*thin below*/ 4);
        // Bands run from heavy to light, then by size: 50-point text is underlined 6 wide at
        // weight 11 and 3 wide at weight 5. The limit of 4 is also the one in underlineOffset()
        // and should move with it.
        h.forms.underlineWidth = CourierStyles::byWeightAndSize({{11, {{{65.0, 8.0}, {40.0, 6.0}, {30.0, 4.0}}, 3.0}},
                                                                 {4, {{{40.0, 3.0}}, 2.0}},
                                                                 {WeightBand::anyWeight, {{}, 1.0}}});
        h.forms.underlineOffset = underlineOffset();
        h.forms.backgroundVeil = BackgroundVeil::SchemeBackground;
        return v;
    }();
    return values;
}

} // namespace sm

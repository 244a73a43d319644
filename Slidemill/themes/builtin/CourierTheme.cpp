/*
 * Supplies the data that the Courier family code works from: eight colour schemes with one pair of
 * fonts, and one set of style and hook values. The values are built on first use and then shared
 * by reference, so they must hold nothing that depends on a slide or scheme; those differences are
 * worked out in CourierStyles::setup().
 */
#include "themes/builtin/CourierTheme.h"

namespace sm {

std::vector<ThemeVariant::Ptr> CourierTheme::variants() const
{
    // Colours: background, text. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"A9A9A9", {"A9A9A9", "262626"}, {"262626", "148875", "666666", "932595", "FF2828", "FF2828"}},
        {"F8CAA9", {"F8CAA9", "262626"}, {"262626", "148875", "666666", "932595", "FF2828", "FF2828"}},
        {"D3CBBE", {"D3CBBE", "262626"}, {"262626", "148875", "666666", "932595", "FF2828", "FF2828"}},
        {"BCD3ED", {"BCD3ED", "262626"}, {"262626", "148875", "666666", "932595", "FF2828", "FF2828"}},
        {"148875", {"148875", "262626"}, {"000000", "FFD801", "B2B2B2", "76D6FF", "FFFFFF", "FFFFFF"}},
        {"DCDEE0", {"DCDEE0", "262626"}, {"262626", "148875", "666666", "932595", "FF2828", "FF2828"}},
        {"000000", {"000000", "FFFFFF"}, {"FFFFFF", "00B4A6", "666666", "932595", "FF2828", "FF2828"}},
        {"FFFFFF", {"FFFFFF", "000000"}, {"262626", "148875", "666666", "932595", "FF2828", "FF2828"}},
    };
    // The order carries meaning: TextCodeVariant reads font 0 as the text font and font 1 as the
    // code font, just as it reads colour 0 as background and colour 1 as text.
    return makeSchemes<CourierVariant>(schemes, {QStringLiteral("Courier New"), QStringLiteral("Courier")});
}

const CourierFamilyValues& CourierStylesheet::familyValues() const
{
    namespace Key = TextStyleKey;
    static const CourierFamilyValues values = [] {
        CourierFamilyValues v;
        CourierStyleValues& s = v.styles;
        s.baseSize = 38.0;
        s.sideImageBaseSize = 28.0;
        s.paragraph = {{Key::lineHeightMultiple, 1.2}};
        s.footerWeight = 9;
        s.headerWeight = 9;
        s.headerOnlyHeaderWeight = 9;
        s.headerLineHeightMultiple = 1.0;
        s.quoteWeight = 1;
        s.quoteAloneSize = 100.0;
        s.quoteAloneLineHeightMultiple = 0.8;
        s.quoteAuthorWeight = 5;
        s.quoteAloneAuthorWeight = 9;
        s.strong = {{Key::fontTrait, 2}};
        s.code = {{Key::weight, 2}};
        s.unorderedListBullet = QStringLiteral("•");
        s.tableMargin = 40.0;
        s.tableSeparatorHeight = 1.0;
        s.tableHeader = {{Key::fontTrait, 2}};
        s.blockSpacing = 65.0;
        s.sideImageBlockSpacing = 25.0;

        CourierHookValues& h = v.hooks;
        h.heavyWeight = 9;
        // Trait 2 is removed because the strong style this is laid over adds it; with the weight
        // alone, the trait would remain.
        h.strongInHeavyText = {{Key::weight, 1}, {Key::removeFontTrait, 2}};
        // This replaces the whole object, so it must come before the lines that set single fields.
        h.forms = CourierStyles::commonHookForms();
        h.forms.strikethroughWidth = CourierStyles::strikethroughWidth(/*heavy*/ 9, /*thin below*/ 2);
        // A 50 point font gets 5 at weight 9, 2 at weight 5 and 1 at weight 1.
        h.forms.underlineWidth = CourierStyles::byWeightAndSize({{9, {{{65.0, 6.0}, {40.0, 5.0}, {30.0, 3.0}}, 2.0}},
                                                                 {2, {{{40.0, 2.0}}, 1.0}},
                                                                 {WeightBand::anyWeight, {{}, 1.0}}});
        h.forms.underlineOffset = CourierStyles::underlineOffset();
        h.forms.backgroundVeil = BackgroundVeil::SchemeBackground;
        return v;
    }();
    return values;
}

} // namespace sm

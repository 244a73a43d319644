/*
 * Supplies the theme's colour schemes and styles a slide in setup(), which starts from the
 * family's common slide setup and then adds headers, emphasis, quotes and layout. With only two
 * faces to choose from, emphasis is a change of weight and strong text a change of colour. Strong
 * text inside emphasis is recognised afterwards by the weight that setup() gave it.
 */
#include "themes/builtin/OstrichTheme.h"

#include "themes/builtin/CentredStyles.h"

namespace sm {

namespace {
// The weights of the family's two faces.
constexpr int ostrichHeavyWeight = 10;
// Used both to set emphasis and to recognise it in strongAttributesForAttributes().
// OstrichFontProvider must have a face for this exact number, or emphasised text gets no font from
// it.
constexpr int mediumWeight = 6;
} // namespace

std::vector<ThemeVariant::Ptr> OstrichTheme::variants() const
{
    // Colours: background, text, emphasis text. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"465062", {"465062", "E4E6F6", "EE84D5"}, {"FFFFFF", "F06A4F", "969696", "00FF9F", "FEDB44", "FEDB44"}},
        {"F2BD00", {"F2BD00", "FFFFFF", "53585F"}, {"000000", "006700", "848C98", "FFFFFF", "FF0000", "FF0000"}},
        {"1A326C", {"1A326C", "FFFFFF", "F06A4F"}, {"FFFFFF", "F06A4F", "969696", "00FF9F", "FEDB44", "FEDB44"}},
        {"255C46", {"255C46", "F2E3D1", "FBCB4A"}, {"F2E3D1", "F14F2D", "939393", "67FBB9", "FFC52A", "FFC52A"}},
        {"005B9C", {"005B9C", "FFFFFF", "00FF9F"}, {"FFFFFF", "F14F2D", "939393", "00E890", "E3E605", "E3E605"}},
        {"FFFFFF", {"FFFFFF", "000000", "919191"}, {"000000", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"000000", {"000000", "FFFFFF", "919191"}, {"FFFFFF", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
    };
    return makeSchemes<OstrichVariant>(schemes, {QStringLiteral("Ostrich Sans"), QStringLiteral("Droid Sans Mono")});
}

void OstrichStylesheet::setup()
{
    using namespace StyleMaking;
    using namespace CentredStyles;
    namespace Key = TextStyleKey;
    // Comes first because it returns the slide's facts and the paragraph style that the headers,
    // sizes and quotes below are built on.
    const OstrichFamily::SlideStart start = setupSlide({{Key::weight, ostrichHeavyWeight}, {Key::lineHeightMultiple, 1.0}});
    const SlideFacts& facts = start.facts;
    const QColor emphasisColor = scheme().emphasisTextColor();

    const TextStylePtr header1 = OstrichFamily::firstLevelHeader(start, {125, 240, 75, 90});
    // Levels 3 and 4 derive from this style rather than from header1, so they take over its
    // tighter line height of 0.9 and change only the size.
    const TextStylePtr header2 =
        derivedStyle(header1, {{Key::size, HeaderSize{75, 150, 60, 75}.forSlide(facts)}, {Key::lineHeightMultiple, 0.9}});
    setHeaderStyles(*this, header1, header2, derivedStyle(header2, {{Key::size, HeaderSize{50, 100, 40, 60}.forSlide(facts)}}),
                    derivedStyle(header2, {{Key::size, HeaderSize{20, 40, 20, 45}.forSlide(facts)}}));

    setEmphasis(newStyle({{Key::weight, mediumWeight}}));
    // Sets no weight, so strong text keeps the face of the text around it.
    setStrong(newStyle({{Key::color, emphasisColor}}));
    setBlockQuote(derivedStyle(start.paragraph, {{Key::color, emphasisColor}, {Key::size, quoteSize(facts)}}));
    setUnorderedListBulletStyle(newStyle({{Key::color, emphasisColor}}));
    setOrderedListNumberStyle(newStyle({{Key::color, emphasisColor}}));
    setTableHeader(newStyle({{Key::alignment, 0}}));

    setLayout(*this, facts,
              {.listIndent = 40,
               .extendedListIndent = 70,
               .unorderedListBullet = QStringLiteral(">"),
               .tableMargin = 40,
               .tableSeparatorHeight = 0,
               .headerGap = -40,
               .firstLevelHeaderGapSplitImage = -30,
               .firstLevelHeaderGap = -60,
               .minimumHeaderCapHeightFromTop = -30});
}

StylesheetAttributes OstrichStylesheet::strongAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    // Without attributes or a font the weight is unknown, and the text takes the ordinary strong
    // style.
    if (attributes && attributes->font && weightOfFont(*attributes->font) == mediumWeight) {
        // Holds a colour and nothing else, so the text stays in the medium face.
        const TextStylePtr inTextColor = StyleMaking::newStyle({{TextStyleKey::color, scheme().textColor()}});
        return updateAttributesWithTextStyle(attributes, inTextColor, true);
    }
    return OstrichFamilyStylesheet::strongAttributesForAttributes(attributes);
}

} // namespace sm

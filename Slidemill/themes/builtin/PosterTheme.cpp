/*
 * Supplies the theme's colour schemes and styles a slide in setup(), which takes the family's
 * common slide setup as its base and layers headers, emphasis, quotes and layout on it. Two means
 * of stress are kept apart: emphasis changes only the colour, strong text only the typeface and
 * letter case, so the two can be combined and both still show.
 */
#include "themes/builtin/PosterTheme.h"

#include "themes/builtin/CentredStyles.h"

namespace sm {

std::vector<ThemeVariant::Ptr> PosterTheme::variants() const
{
    // Colours: background, text, emphasis text. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"1E233F", {"1E233F", "F14957", "F2EEE2"}, {"F2EEE2", "4DB6FF", "969696", "FFCD4B", "F14957", "F14957"}},
        {"FEE835", {"FEE835", "000000", "FFFFFF"}, {"000000", "FC536A", "969696", "008A78", "0097FF", "0097FF"}},
        {"0024A7", {"0024A7", "50AFEA", "2BFECF"}, {"50AFEA", "16FF00", "969696", "FFE900", "FF56FF", "FF56FF"}},
        {"FFC8E1", {"FFC8E1", "EC4557", "FFFFFF"}, {"EC4557", "932092", "6C6C6C", "018DFF", "932092", "932092"}},
        {"FF0000", {"FF0000", "FFD400", "FFFFFF"}, {"FFD400", "FFFFFF", "C0C0C0", "000000", "73F0FF", "73F0FF"}},
        {"51FFD3", {"51FFD3", "00AF92", "FFFFFF"}, {"00AF92", "6F0081", "595959", "7F5339", "006AC2", "006AC2"}},
        {"FFFFFF", {"FFFFFF", "000000", "919191"}, {"000000", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"000000", {"000000", "FFFFFF", "919191"}, {"FFFFFF", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
    };
    // The order must match the indices in PosterVariant: 0 for text, 1 for the script face, 2 for
    // code.
    return makeSchemes<PosterVariant>(
        schemes, {QStringLiteral("League Gothic"), QStringLiteral("Reklame Script"), QStringLiteral("Droid Sans Mono")});
}

void PosterStylesheet::setup()
{
    using namespace StyleMaking;
    using namespace CentredStyles;
    namespace Key = TextStyleKey;
    // Has to run before the rest, since the headers and quotes build on the styles it returns and
    // the sizes on its facts.
    const OstrichFamily::SlideStart start = setupSlide({{Key::lineHeightMultiple, 0.9}});
    const SlideFacts& facts = start.facts;
    const QColor emphasisColor = scheme().emphasisTextColor();

    const TextStylePtr header1 = OstrichFamily::firstLevelHeader(start, {125, 250, 75, 90});
    // Levels 2 to 4 each derive straight from header1 and replace only the size, so any other
    // change made to header1 reaches all of them.
    setHeaderStyles(*this, header1, derivedStyle(header1, {{Key::size, HeaderSize{75, 150, 60, 75}.forSlide(facts)}}),
                    derivedStyle(header1, {{Key::size, HeaderSize{50, 100, 40, 60}.forSlide(facts)}}),
                    derivedStyle(header1, {{Key::size, HeaderSize{20, 40, 20, 45}.forSlide(facts)}}));

    setEmphasis(newStyle({{Key::color, emphasisColor}}));
    // Any letter case but upper: strong text keeps its case in upper-cased headers.
    constexpr qint64 caseAsWritten = 2;
    // The family goes through optionalValue() because emphasisFont() returns an optional. No
    // colour is set, so strong text keeps that of its surroundings.
    setStrong(newStyle({{Key::family, optionalValue(scheme().emphasisFont())}, {Key::letterCase, caseAsWritten}}));
    // A quote alone is set in the script face; other quotes have no family
    // of their own and keep the text's.
    const QVariant quoteFamily = facts.onlyQuote ? optionalValue(scheme().emphasisFont()) : TextStyle::null();
    // Quotes start from the paragraph style and not from a header, so they don't pick up what
    // firstLevelHeader() adds.
    setBlockQuote(
        derivedStyle(start.paragraph, {{Key::family, quoteFamily}, {Key::color, emphasisColor}, {Key::size, quoteSize(facts)}}));
    setTableHeader(newStyle({{Key::alignment, 0}, {Key::letterCase, 1}}));

    // The gaps and sizes go together with the same facts, so the layout follows the slide's
    // content as the header sizes do.
    setLayout(*this, facts,
              {.listIndent = 57,
               .extendedListIndent = 70,
               .unorderedListBullet = QStringLiteral("\u25B8"),
               .tableMargin = 25,
               .tableSeparatorHeight = 3,
               .headerGap = -30,
               .firstLevelHeaderGapSplitImage = -30,
               .firstLevelHeaderGap = -60,
               .minimumHeaderCapHeightFromTop = -30});
}

} // namespace sm

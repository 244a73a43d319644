/*
 * Supplies the theme's colour schemes, its line measures, the picture overlay and the look of
 * emphasis, while setup() is defined apart from these. Emphasis takes one of two paths according
 * to the font family of the text: a hard shadow for the header font, an underline for anything
 * else. The shadow's colour is derived from the slide's current background, so it relies on
 * setup() having set that colour.
 */
#include "themes/builtin/ScherzkeksTheme.h"

#include "foundation/Services.h"
#include "themes/FontManager.h"
#include "themes/OverlayFilter.h"
#include "themes/builtin/DuotoneFilters.h"
#include "themes/builtin/SharedHooks.h"
#include "themes/builtin/StyleMaking.h"

#include <cmath>

namespace sm {

std::vector<ThemeVariant::Ptr> ScherzkeksTheme::variants() const
{
    // Colours: background, text, strong, link. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"D22369", {"D22369", "FFFBDF", "F8C045", "5D084D"}, {"FFFBDF", "F8C045", "C0C0C0", "1E233F", "5D084D", "5D084D"}},
        {"575AA8", {"575AA8", "FFFBDF", "FF8045", "140066"}, {"FFFBDF", "FD8046", "C0C0C0", "000000", "140066", "140066"}},
        {"00A3B2", {"00A3B2", "FFFBDF", "FCA4C5", "003A3F"}, {"FFFBDF", "FCA4C5", "C0C0C0", "252525", "003A3F", "003A3F"}},
        {"3298C0", {"3298C0", "FFFBDF", "F8C045", "1A5065"}, {"FFFBDF", "F8C045", "C0C0C0", "000000", "1A5065", "1A5065"}},
        {"DDAA30", {"DDAA30", "FFFBDF", "E0255F", "795D1A"}, {"FFFBDF", "E0255F", "D7D7D7", "000000", "795D1A", "795D1A"}},
        {"000000", {"000000", "FFFFFF", "919191", "007CFB"}, {"FFFFFF", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"FFFFFF", {"FFFFFF", "000000", "929292", "007CFB"}, {"000000", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
    };
    return makeSchemes<ScherzkeksVariant>(
        schemes, {QStringLiteral("Source Sans Pro"), QStringLiteral("Amatic"), QStringLiteral("Source Code Pro")});
}

// Built once and shared by every stylesheet of this theme, so the measures are functions of the
// font and hold nothing about a slide.
const SharedHookForms& ScherzkeksStylesheet::hookForms() const
{
    static const SharedHookForms forms = [] {
        SharedHookForms f;
        f.strikethroughWithWidth = true;
        // Steps run from large to small: 160-point text is struck through 8 wide, 100-point text 4
        // wide and 20-point text 3 wide.
        f.strikethroughWidth = FontMeasures::bySize(SizeSteps{{{140.0, 8.0}, {50.0, 4.0}}, 3.0});
        f.underlineWidth = FontMeasures::bySize(FontMeasures::oneStep(50.0, 3.0, 4.0));
        f.underlineOffset = FontMeasures::bySize(FontMeasures::oneStep(50.0, 5.0, 7.0));
        f.centering = ForegroundCentering::UnlessHeaderLeads;
        // Makes lists of ten or more use the extended indent from setup(), which leaves room for
        // two-digit numbers.
        f.extendedIndentFromTenthItem = true;
        return f;
    }();
    return forms;
}

QSizeF ScherzkeksStylesheet::shadowOffsetForDistance(double distance, double angle)
{
    // The angle is in radians. A distance of 4 at the shadow angle used below gives about 2.55
    // across and -3.08 in height.
    return {distance * std::cos(angle), distance * std::sin(angle)};
}

std::shared_ptr<const ImageFilter> ScherzkeksStylesheet::imageFilter() const
{
    // Uses the text colour because setup() sets the text on picture slides in the background
    // colour.
    return OverlayFilter::overlay(scheme().textColor());
}

StylesheetAttributes ScherzkeksStylesheet::emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    const std::optional<FontDescriptor> font = attributes ? attributes->font : std::nullopt;
    const std::optional<QString> headerFont = scheme().headerFont();
    // Tests the family, not the header level, so a quote alone on its slide, which is built from
    // header1, gets the shadow too. With no font or no header font, the underline path is taken.
    if (font && headerFont && Services::current().fontManager().familyNameOfFont(*font) == *headerFont) {
        // Down and to the right, a twenty-fifth of the text's size away.
        constexpr double shadowAngle = -7.16197243913529;
        const QColor background = backgroundColor().value_or(QColor(Qt::black));
        TextShadow shadow;
        // Bright backgrounds get a shadow mixed with black, dark ones a shadow mixed with white,
        // so it shows on both. An unset background counts as black and leads to the lighter
        // shadow.
        shadow.color = ColorLikeness::brightnessOfColor(background) > 0.3 ? blendedColor(background, 0.7, QColor(Qt::black))
                                                                          : blendedColor(background, 0.4, QColor(Qt::white));
        shadow.blurRadius = 0.0;
        const QSizeF offset = shadowOffsetForDistance(0.04 * font->pointSize, shadowAngle);
        shadow.offset = QPointF(offset.width(), offset.height());
        // Returns before the base class is called, so shadowed text gets no underline from it.
        return updateAttributesWithTextStyle(attributes, StyleMaking::newStyle({{TextStyleKey::shadow, QVariant::fromValue(shadow)}}), true);
    }
    StylesheetAttributes result = BuiltinStylesheet::emphasisAttributesForAttributes(attributes);
    if (result && font) {
        // The base result is adjusted to this font's size; without a font its measures stay as
        // they are.
        result->underlineWidth = underlineWidthForFont(*font);
        result->underlineOffset = underlineOffsetForFont(*font);
    }
    return result;
}

} // namespace sm

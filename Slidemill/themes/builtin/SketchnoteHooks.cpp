// Sketchnote's own drawing: the quote ornament and the footnote rule, the
// tinted pictures, strong and emphasis by the text they fall in, and the
// line widths of underlines and strikethroughs.
#include "foundation/Services.h"
#include "themes/builtin/SketchnoteTheme.h"

#include "foundation/StringExtras.h"
#include "themes/FontManager.h"
#include "themes/TextAttachments.h"
#include "themes/builtin/DuotoneFilters.h"
#include "themes/builtin/SharedHooks.h"
#include "themes/builtin/StyleMaking.h"

#include <map>

namespace sm {

namespace {

// Strong text in a "Sketchnote Square" header or quote is set in the text
// face at this size, by the size of the text around it.
std::optional<double> strongSizeInSquareText(double pointSize)
{
    // The keys are the sizes that setup gives to headers and to a quote alone on its slide, so a
    // size changed there needs a new row here.
    static const std::map<double, double> sizes = {{100, 88}, {70, 57}, {60, 49}, {50, 43}, {45, 39}, {35, 28}, {30, 27}, {25, 21}};
    // An exact lookup without rounding: 70 gives 57, but 69 gives nothing, and the caller falls
    // back to the ordinary strong style.
    const auto it = sizes.find(pointSize);
    if (it == sizes.end())
        return std::nullopt;
    return it->second;
}

QString familyNameOf(const FontDescriptor& font)
{
    return Services::current().fontManager().familyNameOfFont(font);
}

} // namespace

const SharedHookForms& SketchnoteStylesheet::hookForms() const
{
    static const SharedHookForms forms = [] {
        SharedHookForms f;
        f.strikethroughWithWidth = true;
        // No underline measures are set here: link underlines get their width and offset from the
        // two overrides below.
        f.linkUnderlineFromFont = true;
        // Sizes count from the step itself upwards, so a 70-point header gets 7, 40-point body
        // text 5 and 30-point text 4.
        f.strikethroughWidth = FontMeasures::bySize({{{100, 10}, {50, 7}, {35, 5}}, 4});
        f.centering = ForegroundCentering::QuoteOrHeadersOnly;
        return f;
    }();
    return forms;
}

// Chooses the step table by the font's face. A 70-point header and the 57-point strong words
// inside it both give 6, so the line keeps its thickness where the face changes.
double SketchnoteStylesheet::underlineWidthForFont(const FontDescriptor& font) const
{
    // Thinner lines in the text face, whose sizes are those of the square
    // face's strong text.
    static const SizeSteps inSquareFace{{{100, 8}, {70, 6}, {60, 5}, {50, 4}, {40, 3}}, 2};
    static const SizeSteps inOtherFaces{{{88, 8}, {57, 6}, {49, 5}, {43, 4}, {39, 3}}, 2};
    // A prefix test, so a longer family name that begins with the square face's name also counts
    // as that face.
    const SizeSteps& steps = familyNameOf(font).startsWith(sketchnoteSquareFamily) ? inSquareFace : inOtherFaces;
    return steps.valueForSize(font.pointSize);
}

// From 40 points the offset equals the line width; below that it is one point more. In the text
// face, 40 points give a width and offset of 3, and 30 points a width of 2 and an offset of 3.
double SketchnoteStylesheet::underlineOffsetForFont(const FontDescriptor& font) const
{
    const double width = underlineWidthForFont(font);
    return font.pointSize >= 40 ? width : width + 1;
}

// Starts from the base's prefix, replaces it for the author of a quote alone on its slide, and
// puts a rule before it for the first footnote. Other elements keep the base's answer.
std::optional<AttributedString> SketchnoteStylesheet::prefixForElement(const SlideElement& element) const
{
    using namespace StyleMaking;
    namespace Key = TextStyleKey;
    std::optional<AttributedString> prefix = BuiltinStylesheet::prefixForElement(element);
    // Both special cases depend on the slide's other elements, so without a slide the base's
    // prefix stands.
    if (!slide())
        return prefix;
    const Slide& s = *slide();
    if (element.type() == SlideElementTypeQuoteAuthor && s.foregroundHasOnlyQuote()) {
        // A faint dingbat on a line of its own instead of the dash.
        QColor ornamentColor = scheme().headerTextColor().value_or(QColor());
        // A scheme may have no header text colour. The alpha is then left alone, and the style
        // below gets the null value instead of an invalid colour.
        if (ornamentColor.isValid())
            ornamentColor.setAlphaF(0.2f);
        const TextStylePtr ornament = newStyle({{Key::family, QStringLiteral("Sketchnote Dingbats")},
                                                {Key::size, 70},
                                                {Key::color, ornamentColor.isValid() ? QVariant(ornamentColor) : TextStyle::null()},
                                                {Key::alignment, 2},
                                                {Key::lineHeightMultiple, s.hasSplitImage() ? 1.02 : 0.75},
                                                {Key::paragraphSpacing, 0}});
        // The newline ends the ornament's paragraph, so that its centring and line height do not
        // carry over to the author's name.
        return AttributedString(QStringLiteral("1\n"), updateAttributesWithTextStyle(TextAttributes(), ornament, true).value_or(TextAttributes()));
    }
    const SlideElements& footnotes = s.footnotes();
    // The footnotes read top-down in the slide's order: the rule goes above the first.
    const bool isTopFootnote = (element.type() & SlideElementTypeFootnote) != 0 && !footnotes.empty() && footnotes.front().get() == &element;
    // An empty string stands in when the base has no prefix, so the rule is drawn in that case
    // too.
    if (isTopFootnote)
        return TextAttachments::brk_attributedStringByPrependingHorizontalRuleWithHeight(prefix.value_or(AttributedString()), 1.0, 130.0,
                                                                                         scheme().textColor(), 9.0);
    return prefix;
}

std::shared_ptr<const ImageFilter> SketchnoteStylesheet::imageFilter() const
{
    // Each call makes a new filter with the current scheme's colours. A colour the scheme lacks
    // stays an invalid QColor.
    auto filter = std::make_shared<SketchnoteFilter>();
    filter->color1 = scheme().filterColor1().value_or(QColor());
    filter->color2 = scheme().filterColor2().value_or(QColor());
    return filter;
}

// Decides by face first and slant second. Text in the square face returns before the italic test,
// so its slant plays no part.
StylesheetAttributes SketchnoteStylesheet::strongAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    using namespace StyleMaking;
    namespace Key = TextStyleKey;
    if (attributes && attributes->font) {
        const FontDescriptor& font = *attributes->font;
        if (familyNameOf(font) == sketchnoteSquareFamily) {
            // Derives from strong(), so the strong style that setup chose for this slide is kept
            // and only the family and size are replaced.
            if (const std::optional<double> size = strongSizeInSquareText(font.pointSize))
                return updateAttributesWithTextStyle(
                    attributes, derivedStyle(strong(), {{Key::family, QStringLiteral("Sketchnote Text")}, {Key::size, *size}}), true);
            return BuiltinStylesheet::strongAttributesForAttributes(attributes);
        }
        // Italic text is only recoloured; the strong style itself is not applied to it.
        if (Services::current().fontManager().traitsOfFont(font) & FontTrait::Italic)
            return updateAttributesWithTextStyle(attributes, newStyle({{Key::color, optionalValue(scheme().emphasisColor())}}), true);
    }
    // Missing attributes, attributes without a font, and upright text in other faces end here.
    return BuiltinStylesheet::strongAttributesForAttributes(attributes);
}

StylesheetAttributes SketchnoteStylesheet::emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    namespace Key = TextStyleKey;
    // Bold text is marked by colour alone and keeps its font; other text gets the base's
    // treatment, built on the emphasis style from setup.
    if (attributes && attributes->font && fontIsBold(*attributes->font)) {
        const SketchnoteVariant& v = scheme();
        // Without a slide the ordinary emphasis colour applies.
        const std::optional<QColor> color = slide() && slide()->hasBackgroundImages() ? v.emphasisColorOnImage() : v.emphasisColor();
        return updateAttributesWithTextStyle(attributes, StyleMaking::newStyle({{Key::color, StyleMaking::optionalValue(color)}}), true);
    }
    return BuiltinStylesheet::emphasisAttributesForAttributes(attributes);
}

} // namespace sm

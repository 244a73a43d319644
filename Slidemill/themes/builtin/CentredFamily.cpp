/*
 * Holds the parts of the Ostrich family that do not depend on the variant type, so the class
 * template only has to forward to them. The text colour is chosen first and passed to setupSlide()
 * in its inputs; the SlideStart that comes back then feeds firstLevelHeader().
 */
#include "themes/builtin/CentredFamily.h"
#include "themes/builtin/SharedHooks.h"

namespace sm::OstrichFamily {

QColor textColorOnSlide(const BuiltinStylesheetBase& stylesheet)
{
    // Without a slide this is false, and the scheme's text colour is returned.
    const bool backgroundImages = stylesheet.slide() && stylesheet.slide()->hasBackgroundImages();
    if (backgroundImages && stylesheet.reverseColorsOnBackgroundImage())
        return stylesheet.schemeBackgroundColor();
    return stylesheet.schemeTextColor();
}

SlideStart setupSlide(BuiltinStylesheetBase& stylesheet, const CentredStyles::SchemeInputs& inputs,
                      const TextStyleAttributes& paragraphAttributes)
{
    using namespace CentredStyles;
    SlideStart start;
    // Needs a stylesheet that has a slide, because slideFacts() dereferences it unchecked.
    start.facts = slideFacts(stylesheet, ostrichSizing());
    stylesheet.setBackgroundColor(stylesheet.schemeBackgroundColor());
    // The 11 counts only on a slide with nothing but a quote, and becomes about 7.3 beside a split
    // image.
    start.paragraph = setParagraphStyles(stylesheet, start.facts, inputs, paragraphAttributes, quoteAuthorSpacing(start.facts, 11));
    return start;
}

// Derived from the paragraph, so it keeps the slide's text colour and centring.
TextStylePtr firstLevelHeader(const SlideStart& start, const CentredStyles::HeaderSize& size)
{
    namespace Key = TextStyleKey;
    return StyleMaking::derivedStyle(start.paragraph,
                                     {{Key::size, size.forSlide(start.facts)}, {Key::lineHeightMultiple, 0.8}, {Key::letterCase, 1}});
}

const SharedHookForms& hookForms()
{
    static const SharedHookForms forms = [] {
        SharedHookForms f;
        f.strikethroughWithWidth = true;
        f.linkUnderlineFromFont = true;
        f.strikethroughWidth = FontMeasures::tenthOfSizeOnHeaderOnlySlides(FontMeasures::oneStep(75.0, 4.0, 6.0));
        f.underlineWidth = FontMeasures::bySize(
            SizeSteps{{{250.0, 10.0}, {150.0, 8.0}, {125.0, 7.0}, {90.0, 6.0}, {75.0, 5.0}, {60.0, 4.0}, {40.0, 3.0}}, 2.0});
        // The offset follows the width, so editing the table above moves the underline as well as
        // thickening it.
        f.underlineOffset = FontMeasures::sameAsUnderlineWidth();
        f.backgroundVeil = BackgroundVeil::ReversibleSchemeColor;
        f.centering = ForegroundCentering::UnlessHeaderLeads;
        f.smallerInlineCode = true;
        f.extendedIndentFromTenthItem = true;
        return f;
    }();
    return forms;
}

} // namespace sm::OstrichFamily

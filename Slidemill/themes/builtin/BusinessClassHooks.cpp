// Business Class's own drawing: the separator bars, the blurred background
// images, underlined strong text in bold headers and the centring.
#include "foundation/Services.h"
#include "themes/builtin/BusinessClassTheme.h"

#include "foundation/StringExtras.h"
#include "themes/BlurFilter.h"
#include "themes/FontManager.h"
#include "themes/TextAttachments.h"

namespace sm {

namespace {

// Rounded to whole pixels for the image, so each bar is 4 rows high whatever its width.
constexpr double separatorHeight = 4.0;

// The whole string gets a paragraph with the spacings and alignment, and
// the tiny font that keeps the separator's own line no taller than the bar.
AttributedString withParagraph(AttributedString text, double spacingAfter, double spacingBefore, TextAlignment alignment)
{
    text.addAttributes(ParagraphStyleExtras::brk_attributesWithParagraphSpacing(spacingAfter, spacingBefore, alignment), text.range());
    return text;
}

} // namespace

// Draws a solid bar, in the on-image text colour when the slide has background images. The width
// is rounded and kept to at least 1, because a QImage of zero width is null and could not be
// filled.
QImage BusinessClassStylesheet::separatorWithWidth(double width) const
{
    const QColor color = slide() && slide()->hasBackgroundImages() ? scheme().textOnImageColor() : scheme().separatorColor();
    QImage image(qMax(1, qRound(width)), qRound(separatorHeight), QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// The newline after the image ends the bar's paragraph, so the quote starts on its own line, 55
// below.
AttributedString BusinessClassStylesheet::quoteTopSeparator() const
{
    AttributedString text = TextAttachments::brk_attributedStringWithImage(separatorWithWidth(300));
    text.append(QStringLiteral("\n"));
    return withParagraph(std::move(text), 55, 0, TextAlignment::Center);
}

// Mirrors the top bar: here the newline comes first, to move the bar off the quote's last line,
// and the spacing of 12 goes before the paragraph.
AttributedString BusinessClassStylesheet::quoteBottomSeparator() const
{
    AttributedString text(QStringLiteral("\n"));
    text.append(TextAttachments::brk_attributedStringWithImage(separatorWithWidth(300)));
    return withParagraph(std::move(text), 0, 12, TextAlignment::Center);
}

AttributedString BusinessClassStylesheet::headerSeparatorWithSpacing(double spacing) const
{
    AttributedString text(QStringLiteral("\n"));
    text.append(TextAttachments::brk_attributedStringWithImage(separatorWithWidth(100)));
    return withParagraph(std::move(text), 0, spacing, TextAlignment::Left);
}

// Both the prefix and the suffix ask this, so the top and bottom bars appear under the same
// conditions.
bool BusinessClassStylesheet::elementShouldHaveQuoteSeparators(const SlideElement& element) const
{
    return element.type() == SlideElementTypeQuote && slide() && slide()->foregroundHasOnlyQuote() && !slide()->hasBackgroundImages();
}

bool BusinessClassStylesheet::headerHasSeparator(const SlideElement& element) const
{
    if (!element.isHeaderElement() || !slide())
        return false;
    const Slide& s = *slide();
    if (!s.foregroundHasOnlyHeaders() || s.hasScalableElement())
        return false;
    // Several headers: a bar under each one that another header follows.
    const SlideElementPtr next = s.elementAfterElement(&element);
    // A lone header gets a bar only without background images. With two headers the first has one
    // and the last does not, with or without images.
    return (s.headerElements().size() == 1 && !s.hasBackgroundImages()) || (next && next->isHeaderElement());
}

std::optional<AttributedString> BusinessClassStylesheet::prefixForElement(const SlideElement& element) const
{
    // The bar replaces the inherited prefix rather than being added to it.
    if (elementShouldHaveQuoteSeparators(element))
        return quoteTopSeparator();
    return BuiltinStylesheet::prefixForElement(element);
}

std::optional<AttributedString> BusinessClassStylesheet::suffixForElement(const SlideElement& element) const
{
    // A true answer also means slide() is not null, which the split image test below relies on. A
    // bar takes the place of any inherited suffix, the closing quote mark included.
    if (headerHasSeparator(element)) {
        // Larger headers leave less room above the bar; a half-slide image more.
        const bool split = slide()->hasSplitImage();
        switch (element.type()) {
        case SlideElementTypeHeader1:
            return headerSeparatorWithSpacing(split ? 13 : 6);
        case SlideElementTypeHeader2:
            return headerSeparatorWithSpacing(split ? 18 : 9);
        case SlideElementTypeHeader3:
            return headerSeparatorWithSpacing(split ? 21 : 18);
        default:
            return headerSeparatorWithSpacing(split ? 24 : 22);
        }
    }
    if (elementShouldHaveQuoteSeparators(element))
        return quoteBottomSeparator();
    return BuiltinStylesheet::suffixForElement(element);
}

// Replaces the shared hook entirely, so the theme's backgroundVeil pick has no effect here.
std::shared_ptr<const ImageFilter> BusinessClassStylesheet::imageFilter() const
{
    auto filter = std::make_shared<BlurFilter>();
    filter->blurRadius = 10;
    filter->overlayColor = scheme().imageOverlayColor();
    return filter;
}

StylesheetAttributes BusinessClassStylesheet::strongAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    // Only the header family's bold counts: bold body text still turns bolder.
    if (attributes && attributes->font) {
        const FontManager& fonts = Services::current().fontManager();
        const FontDescriptor& font = *attributes->font;
        // The family must match as well as the bold trait.
        const bool boldHeaderFont = scheme().headerFont() == fonts.familyNameOfFont(font) && (fonts.traitsOfFont(font) & FontTrait::Bold);
        if (boldHeaderFont) {
            // Built once and shared by later calls, as the style depends on no scheme or slide.
            static const TextStylePtr underlined =
                std::make_shared<const TextStyle>(TextStyle::textStyleWithAttributes({{TextStyleKey::underlineStyle, 1}}));
            return updateAttributesWithTextStyle(attributes, underlined, true);
        }
    }
    // Goes past BuiltinStylesheet to the abstract base, so the shared strongColorOnBoldText form
    // is not consulted for this theme.
    return AbstractStylesheet::strongAttributesForAttributes(attributes);
}

// Decides without the shared centering form. Beyond the base's own cases, a slide with only a
// quote is centred, and so is a single header over background images; two headers over an image
// are not.
bool BusinessClassStylesheet::centerForegroundViews() const
{
    if (AbstractStylesheet::centerForegroundViews())
        return true;
    if (!slide())
        return false;
    const Slide& s = *slide();
    if (s.foregroundHasOnlyQuote())
        return true;
    return s.hasBackgroundImages() && s.foregroundHasOnlyHeaders() && s.headerElements().size() == 1;
}

} // namespace sm

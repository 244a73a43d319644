/*
 * Adapts the general stylesheet behaviour to a theme's picks: each override consults hookForms(),
 * and a pick that is off leaves the AbstractStylesheet answer standing. The text hooks let the
 * base compute the attributes first and then adjust font, colour or line metrics on that result.
 * The metrics are virtual, so a theme's own override also reaches the strikethrough and link
 * hooks. Hooks that depend on the slide's contents test slide() first and fall back when it is
 * null.
 */
#include "themes/builtin/BuiltinStylesheet.h"

#include "foundation/Services.h"
#include "themes/FontManager.h"
#include "themes/OverlayFilter.h"
#include "themes/TextAttachments.h"
#include "themes/builtin/ColorLikeness.h"

#include <algorithm>

namespace sm {

namespace {
// A form the theme did not pick tests false and is not called; the metric is then 0.
double measure(const FontMeasure& form, const BuiltinStylesheetBase& stylesheet, const FontDescriptor& font)
{
    return form ? form(stylesheet, font) : 0.0;
}

// The position of the element among the list, by identity.
std::optional<std::size_t> indexOfElement(const SlideElements& elements, const SlideElement* element)
{
    // Compares pointers, not contents, so two headers with the same text keep separate positions.
    const auto it = std::find_if(elements.begin(), elements.end(), [element](const SlideElementPtr& e) { return e.get() == element; });
    if (it == elements.end())
        return std::nullopt;
    return std::size_t(it - elements.begin());
}
} // namespace

bool BuiltinStylesheetBase::fontIsBold(const FontDescriptor& font)
{
    // Tests the bold bit alone, so a face that is bold and has other traits as well still counts.
    return (Services::current().fontManager().traitsOfFont(font) & FontTrait::Bold) != 0;
}

int BuiltinStylesheetBase::weightOfFont(const FontDescriptor& font)
{
    return Services::current().fontManager().weightOfFont(font);
}

double BuiltinStylesheetBase::strikethroughWidthForFont(const FontDescriptor& font) const
{
    return measure(hookForms().strikethroughWidth, *this, font);
}

double BuiltinStylesheetBase::underlineWidthForFont(const FontDescriptor& font) const
{
    return measure(hookForms().underlineWidth, *this, font);
}

double BuiltinStylesheetBase::underlineOffsetForFont(const FontDescriptor& font) const
{
    return measure(hookForms().underlineOffset, *this, font);
}

bool BuiltinStylesheetBase::reverseColorsOnBackgroundImage() const
{
    return ColorLikeness::colorsAreAlike(schemeBackgroundColor(), schemeTextColor());
}

StylesheetAttributes BuiltinStylesheetBase::strikethroughAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    StylesheetAttributes result = AbstractStylesheet::strikethroughAttributesForAttributes(attributes);
    // The width follows the font in the base's result, so a font changed by the strikethrough
    // style is the one measured. Without a font the base's width stays.
    if (hookForms().strikethroughWithWidth && result && result->font)
        result->strikethroughWidth = strikethroughWidthForFont(*result->font);
    return result;
}

StylesheetAttributes BuiltinStylesheetBase::linkAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    StylesheetAttributes result = AbstractStylesheet::linkAttributesForAttributes(attributes);
    // The underline fits the text as it was, even where the link style
    // changes the font.
    if (hookForms().linkUnderlineFromFont && result && attributes && attributes->font) {
        result->underlineWidth = underlineWidthForFont(*attributes->font);
        result->underlineOffset = underlineOffsetForFont(*attributes->font);
    }
    return result;
}

StylesheetAttributes BuiltinStylesheetBase::strongAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    // Text that is already bold would not stand out by weight, so only its colour changes. The
    // base is not called on this path, so its strong style is not applied; the copy keeps the
    // caller's attributes unchanged.
    if (hookForms().strongColorOnBoldText && attributes && attributes->font && fontIsBold(*attributes->font)) {
        TextAttributes result = *attributes;
        result.foregroundColor = schemeStrongColor();
        return result;
    }
    return AbstractStylesheet::strongAttributesForAttributes(attributes);
}

StylesheetAttributes BuiltinStylesheetBase::inlineCodeBlockAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    StylesheetAttributes result = AbstractStylesheet::inlineCodeBlockAttributesForAttributes(attributes);
    // Scales the size the base's inline code style arrived at, not the surrounding text's: 24
    // points there become 18.
    if (hookForms().smallerInlineCode && result && result->font)
        result->font = result->font->withPointSize(result->font->pointSize * 0.75);
    return result;
}

StylesheetAttributes BuiltinStylesheetBase::headerAttributesForAttributes(const StylesheetAttributes& attributes,
                                                                          const SlideElement* slideElement, std::uint64_t level) const
{
    StylesheetAttributes result = AbstractStylesheet::headerAttributesForAttributes(attributes, slideElement, level);
    // Colours alternate only on slides whose foreground is nothing but headers; elsewhere the
    // base's header colour stays.
    if (!hookForms().alternateHeaderColors || !result || !slide() || !slide()->foregroundHasOnlyHeaders())
        return result;
    const std::optional<std::size_t> position = indexOfElement(slide()->headerElements(), slideElement);
    // Positions count from zero, so the second, fourth and further even headers take the text
    // colour. An element missing from the header list has no position and keeps its colour.
    if (position && *position % 2 == 1)
        result->foregroundColor = schemeTextColor();
    return result;
}

std::shared_ptr<const ImageFilter> BuiltinStylesheetBase::imageFilter() const
{
    auto filter = std::make_shared<OverlayFilter>();
    switch (hookForms().backgroundVeil) {
    case BackgroundVeil::None:
        // With no veil picked, the overlay filter made above is dropped and the base's filter is
        // used.
        return AbstractStylesheet::imageFilter();
    case BackgroundVeil::SchemeBackground:
        filter->overlayColor = schemeBackgroundColor();
        break;
    case BackgroundVeil::ReversibleSchemeColor:
        // When background and text colours are alike the veil takes the text colour. This form
        // also sets its own opacity limits, 0.4 to 0.75, while the other veils keep the filter's
        // defaults.
        filter->overlayColor = reverseColorsOnBackgroundImage() ? schemeTextColor() : schemeBackgroundColor();
        filter->minimumOpacity = 0.4;
        filter->maximumOpacity = 0.75;
        break;
    case BackgroundVeil::StylesheetBackground:
        filter->overlayColor = backgroundColor().value_or(QColor());
        break;
    }
    return filter;
}

bool BuiltinStylesheetBase::centerForegroundViews() const
{
    // A yes from the base is final: the theme's form can add centring but not take it away.
    if (AbstractStylesheet::centerForegroundViews())
        return true;
    if (!slide())
        return false;
    const Slide& s = *slide();
    switch (hookForms().centering) {
    case ForegroundCentering::Base:
        return false;
    case ForegroundCentering::QuoteOnly:
        return s.foregroundHasOnlyQuote();
    case ForegroundCentering::QuoteOrHeadersOnly:
        return s.foregroundHasOnlyQuote() || s.foregroundHasOnlyHeaders();
    case ForegroundCentering::UnlessHeaderLeads:
        // The first test holds when the foreground is all headers. Two headers are centred, and so
        // is a paragraph followed by a header, but a header followed by a paragraph is not. The
        // empty test must come before front().
        return s.headerElements().size() >= s.foregroundElements().size() || s.foregroundElements().empty()
               || !s.foregroundElements().front()->isHeaderElement();
    }
    return false;
}

std::optional<AttributedString> BuiltinStylesheetBase::prefixForElement(const SlideElement& element) const
{
    std::optional<AttributedString> prefix = AbstractStylesheet::prefixForElement(element);
    const std::optional<double> spacing = hookForms().ruleAboveFootnotesSpacing;
    // The spacing doubles as the switch: without a value no rule is drawn and the base's prefix
    // passes through.
    if (!spacing || !slide())
        return prefix;
    // The footnotes read top-down in the slide's order: the rule goes
    // above the first.
    const SlideElements& footnotes = slide()->footnotes();
    // Matched by address, so only the slide's first footnote gets the rule, even if another has
    // the same text.
    const bool isTopFootnote = (element.type() & SlideElementTypeFootnote) != 0 && !footnotes.empty() && footnotes.front().get() == &element;
    if (!isTopFootnote)
        return prefix.value_or(AttributedString());
    QColor ruleColor = footnoteRuleColor();
    // Replaces the colour's own alpha rather than multiplying it; without a picked alpha the
    // colour is used as it comes.
    if (const std::optional<double> alpha = hookForms().ruleAboveFootnotesAlpha)
        ruleColor.setAlphaF(float(*alpha));
    return TextAttachments::brk_attributedStringByPrependingHorizontalRuleWithHeight(
        prefix.value_or(AttributedString()), hookForms().ruleAboveFootnotesHeight, ruleColor, *spacing);
}

std::optional<AttributedString> BuiltinStylesheetBase::suffixForElement(const SlideElement& element) const
{
    const std::optional<QString>& mark = hookForms().quoteClosingMark;
    // Looks through the slide's quotes for one whose last paragraph is this very element. The mark
    // then replaces the base's suffix; every other element falls through to the base.
    if (mark && slide() && element.isBodyElement()) {
        for (const SlideElementPtr& child : slide()->children()) {
            if (child->type() != SlideElementTypeQuote || !child->children())
                continue;
            // The quote's last paragraph, its author line aside.
            const SlideElement* last = nullptr;
            // Keeps overwriting, so the loop ends on the last part that is not an author line. For
            // paragraph, paragraph, author that is the second paragraph; a quote holding only an
            // author leaves null, which matches nothing.
            for (const SlideElementPtr& part : *child->children())
                if (part->type() != SlideElementTypeQuoteAuthor)
                    last = part.get();
            if (last == &element)
                return AttributedString(*mark);
        }
    }
    return AbstractStylesheet::suffixForElement(element);
}

double BuiltinStylesheetBase::orderedListIndentForItemAtIndex(std::uint64_t index, std::uint64_t itemCount) const
{
    if (!hookForms().extendedIndentFromTenthItem)
        return AbstractStylesheet::orderedListIndentForItemAtIndex(index, itemCount);
    // The index counts from zero: 8, the ninth item, keeps the normal indent, and 9, the tenth,
    // takes the extended one. The item count plays no part here.
    return index > 8 ? extendedleadingIndentForOrderedList() : leadingIndentForOrderedList();
}

} // namespace sm

// Turning a TextStyle into the attributes of a run of text.
#include "foundation/Services.h"
#include "themes/FontManager.h"
#include "themes/TextStyle.h"

namespace sm {

namespace {

// The font manager's regular weight, and the lowest weight of its bold faces.
constexpr qint64 kRegularWeight = 5;
constexpr qint64 kBoldWeight = 9;

} // namespace

TextAttributes TextStyle::updateAttributes(const std::optional<TextAttributes>& attributes, bool override) const
{
    return updateAttributes(attributes, override, Services::current().fontManager());
}

TextAttributes TextStyle::updateAttributes(const std::optional<TextAttributes>& attributes, bool override, const FontManager& fonts) const
{
    TextAttributes result = attributes.value_or(TextAttributes());
    // With no enclosing text there is nothing to defer to.
    const bool applies = override || !attributes;
    const std::optional<FontDescriptor> enclosingFont = attributes ? attributes->font : std::nullopt;
    const double enclosingSize = enclosingFont ? enclosingFont->pointSize : 0.0;

    // The font: each part from the style where it applies and decides, else
    // from the enclosing font. The size factor and removed traits always act.
    const double fontSize = (applies && !isUnset(size) ? size : enclosingSize) * sizeFactor;
    const QString fontFamily = applies && family ? *family : (enclosingFont ? fonts.familyNameOfFont(*enclosingFont) : QString());
    // Text with no font around it counts as regular.
    const bool styleSetsWeight = applies && !isUnset(weight);
    qint64 fontWeight = styleSetsWeight ? weight : (enclosingFont ? fonts.weightOfFont(*enclosingFont) : kRegularWeight);
    FontTraits enclosingTraits = enclosingFont ? fonts.traitsOfFont(*enclosingFont) : 0;
    // A style that sets the weight decides it: the bold that heavy faces
    // report goes with their weight and must not pull the request back to
    // bold faces.
    if (styleSetsWeight)
        enclosingTraits &= ~FontTrait::Bold;
    const FontTraits added = applies ? FontTraits(fontTrait) : 0;
    const FontTraits removed = FontTraits(removeFontTrait);
    const FontTraits traits = ((added & ~removed) | enclosingTraits) & ~removed;
    // A style with a weight of its own (even one that does not apply here)
    // leaves the choice to the weight: a removed trait forbids no face. A
    // style without one takes the trait away: bold text made not bold is
    // set at the regular weight, since a bold weight would choose the bold
    // face again.
    if (isUnset(weight) && (removed & FontTrait::Bold) && fontWeight >= kBoldWeight)
        fontWeight = kRegularWeight;
    const std::optional<FontDescriptor> font = fonts.lookUpFont(fontFamily, traits, fontWeight, fontSize);
    if (font)
        result.font = font;

    // Every result carries a paragraph style of its own.
    ParagraphStyle paragraph = attributes && attributes->paragraphStyle ? *attributes->paragraphStyle : ParagraphStyle::defaultStyle();
    if (applies) {
        if (!isUnset(lineHeightMultiple))
            paragraph.lineHeightMultiple = lineHeightMultipleAdjustedForLeadingOfFont(font, fonts);
        if (!isUnset(paragraphSpacing))
            paragraph.paragraphSpacing = paragraphSpacing;
        if (!isUnset(paragraphSpacingBefore))
            paragraph.paragraphSpacingBefore = paragraphSpacingBefore;
        if (alignment != NaturalAlignment)
            paragraph.alignment = TextAlignment(int(alignment));
        if (!isUnset(headIndent))
            paragraph.headIndent = headIndent;
        if (!isUnset(firstLineHeadIndent))
            paragraph.firstLineHeadIndent = firstLineHeadIndent;
    }
    result.paragraphStyle = paragraph;

    if (!applies)
        return result;
    if (color)
        result.foregroundColor = color;
    if (!isUnset(underlineStyle))
        result.underlineStyle = int(underlineStyle);
    if (!isUnset(underlineOffset))
        result.underlineOffset = underlineOffset;
    if (!isUnset(underlineWidth))
        result.underlineWidth = underlineWidth;
    if (!isUnset(strikethroughWidth))
        result.strikethroughWidth = strikethroughWidth;
    if (strikethroughColor)
        result.strikethroughColor = strikethroughColor;
    if (shadow)
        result.shadow = shadow;
    if (letterCase != 0)
        result.letterCase = letterCase;
    if (context)
        result.context = context;
    // A fraction of the enclosing text's size, so nested offsets add up.
    if (!isUnset(baselineOffset))
        result.baselineOffset = result.baselineOffset.value_or(0.0) + baselineOffset * enclosingSize;
    return result;
}

double TextStyle::lineHeightMultipleAdjustedForLeadingOfFont(const std::optional<FontDescriptor>& font, const FontManager& fonts) const
{
    if (!font || font->pointSize == 0.0)
        return lineHeightMultiple;
    return lineHeightMultiple - fonts.metrics(*font).leading / font->pointSize;
}

} // namespace sm

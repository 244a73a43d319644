#pragma once
// "Letters from Sweden": text in the monospaced Trim Mono, headers, footer,
// slide number, table headers and a quote alone on its slide in the poster
// face Trim Poster, very large on slides of headers only. Inside poster text
// emphasis and strong change the cut of the face (extra-compressed,
// expanded) instead of adding italic or bold; quotes get typographic marks;
// background pictures are recoloured in two of the scheme's colours.
// The slide styles are in LettersFromSwedenStyles.cpp.

#include "themes/builtin/BuiltinStylesheet.h"
#include "themes/builtin/BuiltinTheme.h"

namespace sm {

class LettersFromSwedenVariant : public BuiltinVariant<LettersFromSwedenVariant> {
public:
    static constexpr const char* className = "LettersFromSwedenVariant";

    QColor backgroundColor() const { return colorAt(0); }
    QColor textColor() const { return colorAt(1); }
    // The text colour on slides with background pictures.
    QColor textColorOnImage() const { return colorAt(2); }
    QColor emphasisColor() const { return colorAt(3); }
    QColor emphasisColorOnImage() const { return colorAt(4); }
    QColor strikethroughColor() const { return colorAt(5); }
    QColor linkColor() const { return colorAt(6); }
    std::optional<QString> textFont() const { return fontAt(0); }
    std::optional<QString> headerFont() const { return fontAt(1); }
    std::optional<QString> codeFont() const { return fontAt(2); }
};

class LettersFromSwedenStylesheet : public BuiltinStylesheet<LettersFromSwedenVariant> {
public:
    using BuiltinStylesheet::BuiltinStylesheet;

    // Pictures in two colours: the darker of ink and paper for their darkest
    // parts. Ink is the text colour (the emphasis colour where the text
    // colour is the same on pictures), paper the background colour.
    std::shared_ptr<const ImageFilter> imageFilter() const override;
    // Thick lines in the scheme's strikethrough colour.
    StylesheetAttributes strikethroughAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    // In poster text: the extra-compressed cut; in expanded text the
    // emphasis colour instead.
    StylesheetAttributes emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    // In poster text: the expanded cut; in (extra-)compressed text the
    // emphasis colour instead.
    StylesheetAttributes strongAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    // Footnotes and the slide number that arrive in poster text take the
    // expanded cut.
    StylesheetAttributes footnoteAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes slideNumberAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    // An opening quotation mark before a quote.
    std::optional<AttributedString> prefixForElement(const SlideElement& element) const override;
    // Also a slide of "[fit]" headers only (or nothing in the foreground).
    bool centerForegroundViews() const override;

protected:
    void setup() override;
    const SharedHookForms& hookForms() const override;

private:
    // The emphasis colour (the one for pictures on slides with background
    // pictures) laid over the attributes.
    StylesheetAttributes updateAttributesForStrongAndEmphasis(const StylesheetAttributes& attributes) const;
    // Poster text switched to the cut, or, when its face name ends so (it is
    // in the opposite cut), in the emphasis colour; none for other text.
    std::optional<StylesheetAttributes> posterTextInCut(const StylesheetAttributes& attributes, const QString& cut,
                                                        const QString& otherCutNameEnding) const;
    // The styled attributes in the expanded cut when the given ones were in
    // the poster face, else as styled.
    StylesheetAttributes expandedWhenGivenPosterText(const StylesheetAttributes& given, const StylesheetAttributes& styled) const;
};

class LettersFromSwedenTheme : public BuiltinTheme<LettersFromSwedenTheme, LettersFromSwedenStylesheet> {
public:
    QString name() const override { return QStringLiteral("Letters from Sweden"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

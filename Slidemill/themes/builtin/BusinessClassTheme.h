#pragma once
// "Business Class": serif text on white in PT Serif, headers, footer and
// slide number in PT Sans, code in PT Mono, dark grey text.
//
// Slides that hold only headers or only a quote, and no background image,
// are coloured: each takes the next colour of the scheme's pool (colour
// slots 3 and later), counted across the deck, starting again after the
// last. Thin bars stand above and below such a quote and under such headers,
// a faint rule above the footnotes. Background images are blurred and
// darkened, with white text on a near-black slide.

#include "themes/builtin/BuiltinStylesheet.h"
#include "themes/builtin/BuiltinTheme.h"

namespace sm {

class BusinessClassVariant : public BuiltinVariant<BusinessClassVariant> {
public:
    static constexpr const char* className = "BusinessClassVariant";
    // The base's properties and the coloured-slide background.
    static const PropertyClass& propertyClassInfo();

    // The coloured-slide background when one is set, else colour slot 0.
    QColor backgroundColor() const { return coloredBackgroundColor.value_or(colorAt(0)); }
    QColor textColor() const { return colorAt(1); }
    // Text on coloured slides.
    QColor coloredSlideForegroundColor() const { return colorAt(2); }
    // The coloured-slide foreground at half opacity.
    QColor separatorColor() const;
    // The same in every scheme: white text, a half-transparent black veil
    // and a near-black slide wherever a background image shows.
    QColor textOnImageColor() const;
    QColor imageOverlayColor() const;
    QColor backgroundColorForSlideWithBackgroundImage() const;
    std::optional<QString> textFont() const { return fontAt(0); }
    std::optional<QString> headerFont() const { return fontAt(1); }
    std::optional<QString> codeFont() const { return fontAt(2); }

    // The colours that coloured slides take in turn: slot 3 onwards.
    std::vector<QColor> coloredSlidePool() const;
    // A copy for the coloured slide counted `index` (from 0): its
    // coloured-slide background is the pool colour at index modulo the
    // pool's size, unless the copy has one already (an override's). A
    // scheme without a pool keeps its own background.
    std::shared_ptr<BusinessClassVariant> variantForColorIndex(std::uint64_t index) const;
    // The base's override; an override's background also becomes the
    // coloured-slide background, so a coloured slide shows it.
    Ptr variantByApplyingThemeOverride(const ThemeOverrideColors* themeOverride) const override;

    // The base's equality and hash, and the background and coloured-slide
    // background.
    bool isEqualToScheme(const ThemeVariant& other) const override;
    Hash hash() const override;

    std::optional<QColor> coloredBackgroundColor;
};

class BusinessClassStylesheet : public BuiltinStylesheet<BusinessClassVariant> {
public:
    using BuiltinStylesheet::BuiltinStylesheet;

    // The slide's text colour: white over a background image, the coloured
    // foreground on a slide of only headers or only a quote, else the
    // scheme's text colour.
    QColor textColor() const;

    // Bars above a quote alone on its slide, a rule above the footnotes.
    std::optional<AttributedString> prefixForElement(const SlideElement& element) const override;
    // Bars under headers alone on their slide, below a quote alone.
    std::optional<AttributedString> suffixForElement(const SlideElement& element) const override;
    // Blurred and darkened.
    std::shared_ptr<const ImageFilter> imageFilter() const override;
    // Strong text inside bold header-font text is underlined instead.
    StylesheetAttributes strongAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    // A quote alone; a single header over a background image.
    bool centerForegroundViews() const override;

    // The separators, in the slide's separator colour (white over images).
    QImage separatorWithWidth(double width) const;
    AttributedString quoteTopSeparator() const;
    AttributedString quoteBottomSeparator() const;
    AttributedString headerSeparatorWithSpacing(double spacing) const;
    bool elementShouldHaveQuoteSeparators(const SlideElement& element) const;

    QColor footnoteRuleColor() const override { return textColor(); }

protected:
    void setup() override;
    const SharedHookForms& hookForms() const override;

private:
    // Whether the bar under the header is drawn (headers alone, no "[fit]").
    bool headerHasSeparator(const SlideElement& element) const;
};

class BusinessClassTheme : public BuiltinTheme<BusinessClassTheme, BusinessClassStylesheet> {
public:
    QString name() const override { return QStringLiteral("Business Class"); }
    std::vector<ThemeVariant::Ptr> variants() const override;

    // Only headers or only a quote in the foreground, and no background image.
    static bool isColoredSlide(const Slide& slide);
    // Coloured slides met so far in the current preparation.
    std::uint64_t colorCounter() const { return m_colorCounter; }

protected:
    // Counts coloured slides from 0 for each deck.
    void beginSlideDeck() override;
    // A coloured slide takes the pool colour of the counter, which then advances.
    std::shared_ptr<AbstractStylesheet> createStylesheetForSlide(const SlidePtr& slide, AspectRatio aspectRatio,
                                                                 const VariantPtr& variant) override;

private:
    std::uint64_t m_colorCounter = 0;
};

} // namespace sm

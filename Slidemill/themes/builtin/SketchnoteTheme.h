#pragma once
// "Sketchnote": a hand-drawn look. Text in "Sketchnote Text", headers and a
// quote alone on its slide in "Sketchnote Square", bullets and the quote
// ornament in "Sketchnote Dingbats", code in "Anonymous Pro"; the scheme
// carries no fonts. Ordinary slides are white with dark text; slides of only
// headers, only a quote, or with background pictures take the scheme's
// header colours. Headers alone on a slide are parted by drawn separators
// whose drawing rotates through three across the whole deck.
//
// Each scheme has a class of its own (SketchnoteVariant for the first,
// SketchnoteVariant2 to SketchnoteVariant7 for the others) holding the
// scheme's extra colours and separator name besides the two-colour list.
// The slide styles are in SketchnoteStyles.cpp, the hooks in
// SketchnoteHooks.cpp, the separators in SketchnoteSeparators.cpp.

#include "themes/builtin/BuiltinStylesheet.h"
#include "themes/builtin/BuiltinTheme.h"

namespace sm {

// The face of the headers and quotes, which the hooks size on a scale of
// their own.
inline const QString sketchnoteSquareFamily = QStringLiteral("Sketchnote Square");

class SketchnoteVariant : public ThemeVariantClass<SketchnoteVariant> {
public:
    static constexpr const char* className = "SketchnoteVariant";
    static const PropertyClass& propertyClassInfo();

    // Stores the first scheme's extra colours and separator name.
    SketchnoteVariant();

    QColor backgroundColor() const { return colorAt(0); }
    QColor textColor() const { return colorAt(1); }

    // The two colours background pictures are tinted with (darkest parts,
    // lightest parts); the second is none once a slide sets its background.
    std::optional<QColor> filterColor1() const { return m_filterColor1; }
    std::optional<QColor> filterColor2() const { return m_filterColor2; }
    std::optional<QColor> emphasisColor() const { return m_emphasisColor; }
    std::optional<QColor> emphasisColorOnImage() const { return m_emphasisColorOnImage; }
    virtual std::optional<QColor> textColorOnImage() const { return m_textColorOnImage; }
    // The colours of slides of only headers or only a quote.
    std::optional<QColor> headerBackgroundColor() const { return m_headerBackgroundColor; }
    std::optional<QColor> headerTextColor() const { return m_headerTextColor; }
    std::optional<QColor> headerEmphasisColor() const { return m_headerEmphasisColor; }
    // The separator drawings' common name; drawing n is "<name>-<n>.pdf".
    std::optional<QString> separatorName() const { return m_separatorName; }
    void setSeparatorName(std::optional<QString> name) { m_separatorName = std::move(name); }

    // The base's override, which also recolours the extra colours: a
    // background becomes the header background and the first filter colour
    // (and drops the second), a text colour the header text and the text on
    // pictures, an accent all three emphasis colours.
    Ptr variantByApplyingThemeOverride(const ThemeOverrideColors* themeOverride) const override;

    // The base's equality and hash, then the two list colours (through their
    // getters), the eight extra colours and the separator name.
    bool isEqualToScheme(const ThemeVariant& other) const override;
    Hash hash() const override;

protected:
    // Stores the scheme's row of extra colours (1 to 7); a value the row
    // leaves out keeps what is stored.
    void storeExtraColorsOfScheme(int scheme);

private:
    std::optional<QColor> m_filterColor1;
    std::optional<QColor> m_filterColor2;
    std::optional<QColor> m_emphasisColor;
    std::optional<QColor> m_emphasisColorOnImage;
    std::optional<QColor> m_textColorOnImage;
    std::optional<QColor> m_headerBackgroundColor;
    std::optional<QColor> m_headerTextColor;
    std::optional<QColor> m_headerEmphasisColor;
    std::optional<QString> m_separatorName;
};

// The scheme class of one of the schemes 2 to 7: the first scheme's values,
// then the scheme's own row over them.
template <class Derived, int Scheme>
class SketchnoteSchemeVariant : public ThemeVariantClass<Derived, SketchnoteVariant> {
public:
    SketchnoteSchemeVariant() { this->storeExtraColorsOfScheme(Scheme); }
    static const PropertyClass& propertyClassInfo()
    {
        static const PropertyClass info(QString::fromLatin1(Derived::className), &SketchnoteVariant::propertyClassInfo(), {});
        return info;
    }
};

class SketchnoteVariant2 : public SketchnoteSchemeVariant<SketchnoteVariant2, 2> {
public:
    static constexpr const char* className = "SketchnoteVariant2";
};
class SketchnoteVariant3 : public SketchnoteSchemeVariant<SketchnoteVariant3, 3> {
public:
    static constexpr const char* className = "SketchnoteVariant3";
};
class SketchnoteVariant4 : public SketchnoteSchemeVariant<SketchnoteVariant4, 4> {
public:
    static constexpr const char* className = "SketchnoteVariant4";
};
class SketchnoteVariant5 : public SketchnoteSchemeVariant<SketchnoteVariant5, 5> {
public:
    static constexpr const char* className = "SketchnoteVariant5";
};
class SketchnoteVariant6 : public SketchnoteSchemeVariant<SketchnoteVariant6, 6> {
public:
    static constexpr const char* className = "SketchnoteVariant6";
};
// White text on black: text on pictures is always the text colour.
class SketchnoteVariant7 : public SketchnoteSchemeVariant<SketchnoteVariant7, 7> {
public:
    static constexpr const char* className = "SketchnoteVariant7";
    std::optional<QColor> textColorOnImage() const override { return textColor(); }
};

class SketchnoteStylesheet : public BuiltinStylesheet<SketchnoteVariant> {
public:
    using BuiltinStylesheet::BuiltinStylesheet;

    // The drawing (0 to 2) of the slide's first separator; the theme sets it
    // right after making the stylesheet.
    std::uint64_t separatorIndex() const { return m_separatorIndex; }
    void setSeparatorIndex(std::uint64_t index) { m_separatorIndex = index; }
    // The separators the slide counts: one fewer than its headers on a slide
    // of only headers (drawn or not), else none.
    std::uint64_t numberOfSeparators() const;
    // A line break and the separator drawing (the scheme's separator name and
    // the index), centred in a paragraph of its own at most 1 point high,
    // `spacing` points below the header. A drawing that cannot be read
    // leaves an empty picture of no size.
    AttributedString headerSeparatorWithSpacing(double spacing, std::uint64_t separatorIndex) const;

    // The dingbat ornament before the author of a quote alone on its slide;
    // a short rule above the slide's footnotes.
    std::optional<AttributedString> prefixForElement(const SlideElement& element) const override;
    // A separator after each header that another header follows, on a slide
    // of only headers without "[fit]".
    std::optional<AttributedString> suffixForElement(const SlideElement& element) const override;
    // Two colours of the scheme, then darker edges.
    std::shared_ptr<const ImageFilter> imageFilter() const override;
    // In "Sketchnote Square" headers and quotes: "Sketchnote Text" at the
    // matching size; in italic text: the emphasis colour.
    StylesheetAttributes strongAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    // In bold text: the emphasis colour instead of italic.
    StylesheetAttributes emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const override;

    double underlineWidthForFont(const FontDescriptor& font) const override;
    double underlineOffsetForFont(const FontDescriptor& font) const override;

    // The base's equality and hash, and the separator index.
    bool isEqual(const AbstractStylesheet& other) const override;
    Hash hash() const override;

protected:
    void setup() override;
    const SharedHookForms& hookForms() const override;

private:
    std::uint64_t m_separatorIndex = 0;
};

class SketchnoteTheme : public BuiltinTheme<SketchnoteTheme, SketchnoteStylesheet> {
public:
    QString name() const override { return QStringLiteral("Sketchnote"); }
    std::vector<ThemeVariant::Ptr> variants() const override;

    // Separators counted so far in the current preparation.
    std::uint64_t separatorCounter() const { return m_separatorCounter; }

protected:
    // Counts separators from 0 for each deck.
    void beginSlideDeck() override;
    // The slide's first separator continues the deck's rotation, which then
    // advances by the slide's separators.
    std::shared_ptr<AbstractStylesheet> createStylesheetForSlide(const SlidePtr& slide, AspectRatio aspectRatio,
                                                                 const VariantPtr& variant) override;

private:
    std::uint64_t m_separatorCounter = 0;
};

} // namespace sm

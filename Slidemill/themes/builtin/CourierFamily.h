#pragma once
// Courier, Merriweather and Next: one text family for every element and one
// for code, two scheme colours. The slide is sized from a base text size
// that shrinks beside a left or right image; headers grow and centre on
// slides of headers only; a quote alone on its slide is large and centred.
// Underlines and strikethroughs thicken with the font's weight and size, and
// strong text inside heavy text (headers, footers) turns lighter instead of
// bolder.
//
// The themes share the recipe and differ in values (CourierFamilyValues):
//
//   class CourierStylesheet : public CourierFamilyStylesheet<CourierVariant> {
//   protected:
//       const CourierFamilyValues& familyValues() const override;   // a function-local static
//   };

#include "themes/LayoutRules.h"
#include "themes/builtin/BuiltinStylesheet.h"
#include "themes/builtin/BuiltinTheme.h"
#include "themes/builtin/SharedHooks.h"
#include "themes/builtin/StyleMaking.h"

#include <limits>

namespace sm {

// The scheme slots of the family: background and text colour; text and
// code font.
template <class Derived>
class TextCodeVariant : public BuiltinVariant<Derived> {
public:
    QColor backgroundColor() const { return this->colorAt(0); }
    QColor textColor() const { return this->colorAt(1); }
    std::optional<QString> textFont() const { return this->fontAt(0); }
    std::optional<QString> codeFont() const { return this->fontAt(1); }
};

// The scheme's colours and fonts, read through the theme's getters.
struct CourierStyleInputs {
    QColor backgroundColor;
    QColor textColor;
    std::optional<QColor> baseCodeColor;
    std::optional<QString> textFont;
    std::optional<QString> codeFont;
};

// What the themes of the family set differently on their slides. Sizes and
// spacings marked "scaled" are multiplied by sideImageBaseSize / baseSize
// on slides with a left or right image.
struct CourierStyleValues {
    // The text size, and the text size beside a left or right image.
    double baseSize = 38.0;
    double sideImageBaseSize = 28.0;
    // Fields of the paragraph style besides family, colour and size.
    TextStyleAttributes paragraph;
    int footerWeight = 9;
    // Header weight on slides with other content, and on slides of headers only.
    int headerWeight = 9;
    int headerOnlyHeaderWeight = 9;
    double headerLineHeightMultiple = 1.0;
    int quoteWeight = 1;
    // The size of a quote alone on its slide (scaled).
    double quoteAloneSize = 100.0;
    // The line height of a quote alone on its slide (1 for other quotes);
    // none keeps the paragraph's for every quote.
    std::optional<double> quoteAloneLineHeightMultiple = 0.8;
    // The author line's weight below other quotes, and below a quote alone.
    int quoteAuthorWeight = 5;
    int quoteAloneAuthorWeight = 9;
    TextStyleAttributes strong;
    // Fields of the code block style besides family, colour and size.
    TextStyleAttributes code;
    QString unorderedListBullet = QStringLiteral("•");
    double tableMargin = 40.0;
    double tableSeparatorHeight = 1.0;
    TextStyleAttributes tableHeader;
    // The distance from a block's last baseline to the next block's cap
    // height, and the same beside a left or right image.
    double blockSpacing = 65.0;
    double sideImageBlockSpacing = 25.0;
};

// What the themes of the family answer differently in their hooks.
struct CourierHookValues {
    SharedHookForms forms;
    // Strong text in a font of this weight or more is set with the strong
    // style updated with `strongInHeavyText`, laid over in full.
    int heavyWeight = 9;
    TextStyleAttributes strongInHeavyText;
};

struct CourierFamilyValues {
    CourierStyleValues styles;
    CourierHookValues hooks;
};

// A measure by the font's weight band, then by its size within the band.
struct WeightBand {
    // The lightest weight of a band that takes every weight left.
    static constexpr int anyWeight = std::numeric_limits<int>::min();

    // The lightest weight of the band; bands are listed heaviest first.
    int minimumWeight = anyWeight;
    SizeSteps steps;
};

namespace CourierStyles {

template <class V>
CourierStyleInputs inputsFromScheme(const V& scheme)
{
    return {scheme.backgroundColor(), scheme.textColor(), scheme.baseCodeColor(), scheme.textFont(), scheme.codeFont()};
}

// Sets every style and layout value of the slide's stylesheet.
void setup(AbstractStylesheet& stylesheet, const CourierStyleInputs& inputs, const CourierStyleValues& values);

// The value of the first band the font's weight reaches; no band: 0.
FontMeasure byWeightAndSize(std::vector<WeightBand> bands);
// Strikethroughs of the family: heavy fonts 8 from 65 points, 6 from 40,
// else 3; fonts below `thinBelowWeight` 2; others 3.
FontMeasure strikethroughWidth(int heavyWeight, int thinBelowWeight);
// Underline offsets of the family: 3 below 30 points, 6 from 30 on.
FontMeasure underlineOffset();
// The hooks the family always picks: strikethrough and link underline
// widths from the font, a quote alone or headers alone centred, a rule above
// the footnotes; the background veil stays the base's.
SharedHookForms commonHookForms();

// The strong style for text whose font is heavy; none for other text.
TextStylePtr strongStyleForAttributes(const StylesheetAttributes& attributes, const TextStylePtr& strong, const CourierHookValues& hooks);

} // namespace CourierStyles

template <class V>
class CourierFamilyStylesheet : public BuiltinStylesheet<V> {
public:
    using BuiltinStylesheet<V>::BuiltinStylesheet;

    // Bold inside heavy text (headers, footers) is set lighter.
    StylesheetAttributes strongAttributesForAttributes(const StylesheetAttributes& attributes) const override
    {
        if (const TextStylePtr lighter = CourierStyles::strongStyleForAttributes(attributes, this->strong(), familyValues().hooks))
            return this->updateAttributesWithTextStyle(attributes, lighter, true);
        return BuiltinStylesheet<V>::strongAttributesForAttributes(attributes);
    }

protected:
    // The theme's values; the same object for every stylesheet of the theme.
    virtual const CourierFamilyValues& familyValues() const = 0;

    void setup() override { CourierStyles::setup(*this, CourierStyles::inputsFromScheme(this->scheme()), familyValues().styles); }
    const SharedHookForms& hookForms() const override { return familyValues().hooks.forms; }
};

} // namespace sm

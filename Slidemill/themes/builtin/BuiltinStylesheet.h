#pragma once
// The base of every built-in theme's stylesheet: the stylesheet base plus the
// shared hooks (SharedHooks.h) that the theme picks in hookForms(), and the
// theme-only hooks those forms answer through.
//
//   class WorkStylesheet : public BuiltinStylesheet<WorkVariant> {
//   public:
//       using BuiltinStylesheet::BuiltinStylesheet;
//   protected:
//       void setup() override;                                  // the slide's styles
//       const SharedHookForms& hookForms() const override;      // a function-local static
//   };
//
// Made with AbstractStylesheet::make<WorkStylesheet>(variant, slide, aspectRatio).

#include "themes/AbstractStylesheet.h"
#include "themes/builtin/SharedHookForms.h"

namespace sm {

class FontManager;

class BuiltinStylesheetBase : public AbstractStylesheet {
public:
    using AbstractStylesheet::AbstractStylesheet;

    // The theme-only metrics, in points, from the picked forms (0 when the
    // theme picked none and does not override them).
    virtual double strikethroughWidthForFont(const FontDescriptor& font) const;
    virtual double underlineWidthForFont(const FontDescriptor& font) const;
    virtual double underlineOffsetForFont(const FontDescriptor& font) const;
    // True when the scheme's background and text colours are alike, so a
    // veil in the background colour would hide text: veil in the text colour.
    virtual bool reverseColorsOnBackgroundImage() const;
    // The colour of the rule above the slide's footnotes, before its
    // alpha is set: the scheme's text colour.
    virtual QColor footnoteRuleColor() const { return schemeTextColor(); }

    // The scheme's colours the shared hooks use, through the theme's scheme
    // class (invalid when it has no such getter).
    virtual QColor schemeBackgroundColor() const = 0;
    virtual QColor schemeTextColor() const = 0;
    virtual QColor schemeStrongColor() const = 0;

    // The font's face's bold trait and weight (0-15), as the font manager reports them.
    static bool fontIsBold(const FontDescriptor& font);
    static int weightOfFont(const FontDescriptor& font);

    StylesheetAttributes strikethroughAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes linkAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes strongAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes inlineCodeBlockAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes headerAttributesForAttributes(const StylesheetAttributes& attributes, const SlideElement* slideElement,
                                                       std::uint64_t level) const override;
    std::shared_ptr<const ImageFilter> imageFilter() const override;
    bool centerForegroundViews() const override;
    std::optional<AttributedString> prefixForElement(const SlideElement& element) const override;
    std::optional<AttributedString> suffixForElement(const SlideElement& element) const override;
    double orderedListIndentForItemAtIndex(std::uint64_t index, std::uint64_t itemCount) const override;

protected:
    // The theme's picks; the same object for every stylesheet of the theme.
    virtual const SharedHookForms& hookForms() const = 0;
};

// The base bound to the theme's scheme class V, whose getters answer the
// scheme colours (backgroundColor(), textColor(), strongColor() where V has them).
template <class V>
class BuiltinStylesheet : public BuiltinStylesheetBase {
public:
    using BuiltinStylesheetBase::BuiltinStylesheetBase;

    // The scheme as the theme's scheme class; an empty one when the
    // stylesheet was handed another class.
    const V& scheme() const
    {
        if (const auto own = variantAs<V>())
            return *own;
        static const V none;
        return none;
    }

    QColor schemeBackgroundColor() const override
    {
        if constexpr (requires(const V& v) { v.backgroundColor(); })
            return scheme().backgroundColor();
        else
            return QColor();
    }
    QColor schemeTextColor() const override
    {
        if constexpr (requires(const V& v) { v.textColor(); })
            return scheme().textColor();
        else
            return QColor();
    }
    QColor schemeStrongColor() const override
    {
        if constexpr (requires(const V& v) { v.strongColor(); })
            return scheme().strongColor();
        else
            return QColor();
    }
};

} // namespace sm

#pragma once
// "Fira": text in Fira Sans, code in Fira Mono. Body text is light and
// centred with tight lines, headers and quotes heavy, quotes also italic in
// the emphasis colour, emphasis italic, the "→" bullet. Strong text turns
// semibold, or takes the emphasis colour where the text is already heavy.
// Underlines and strikethroughs are drawn thicker in heavy text.

#include "themes/builtin/CentredFamily.h"

namespace sm {

class FiraVariant : public EmphasisColorVariant<FiraVariant> {
public:
    static constexpr const char* className = "FiraVariant";

    std::optional<QString> textFont() const { return fontAt(0); }
    std::optional<QString> codeFont() const { return fontAt(1); }
};

class FiraStylesheet : public BuiltinStylesheet<FiraVariant> {
public:
    using BuiltinStylesheet::BuiltinStylesheet;

    // A tenth of the size in heavy text (weight 10 and up), a twentieth in
    // lighter text; the underline sits one width below the baseline in
    // heavy text, two in lighter text. Strikethroughs are as wide.
    double underlineWidthForFont(const FontDescriptor& font) const override;
    double underlineOffsetForFont(const FontDescriptor& font) const override;
    double strikethroughWidthForFont(const FontDescriptor& font) const override;

    // Semibold, except in heavy text, which cannot grow heavier: there the
    // emphasis colour.
    StylesheetAttributes strongAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    // The background colour, veiling a little more than the default.
    std::shared_ptr<const ImageFilter> imageFilter() const override;

protected:
    void setup() override;
    const SharedHookForms& hookForms() const override;
};

class FiraTheme : public BuiltinTheme<FiraTheme, FiraStylesheet> {
public:
    QString name() const override { return QStringLiteral("Fira"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

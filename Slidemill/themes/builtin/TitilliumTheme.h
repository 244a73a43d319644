#pragma once
// "Titillium": all text in Titillium, code in OliveGreen Mono, on seven
// coloured backgrounds. Headers are heavy (weight 11); inside them strong
// text takes the accent colour and emphasis becomes a regular italic.
// Background pictures are tinted in two shades of the background colour.

#include "themes/builtin/BuiltinStylesheet.h"
#include "themes/builtin/BuiltinTheme.h"

namespace sm {

class TitilliumVariant : public BuiltinVariant<TitilliumVariant> {
public:
    static constexpr const char* className = "TitilliumVariant";

    QColor backgroundColor() const { return colorAt(0); }
    QColor textColor() const { return colorAt(1); }
    QColor emphasisColor() const { return colorAt(2); }
    std::optional<QString> textFont() const { return fontAt(0); }
    std::optional<QString> codeFont() const { return fontAt(1); }
};

class TitilliumStylesheet : public BuiltinStylesheet<TitilliumVariant> {
public:
    using BuiltinStylesheet::BuiltinStylesheet;

    // A new duotone filter: 35 % darker and 15 % lighter than the background.
    std::shared_ptr<const ImageFilter> imageFilter() const override;
    // In heavy text (weight 11 and more) emphasis is a regular-weight
    // italic and strong text only takes the accent colour.
    StylesheetAttributes emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes strongAttributesForAttributes(const StylesheetAttributes& attributes) const override;

protected:
    void setup() override;
    const SharedHookForms& hookForms() const override;

private:
    bool isHeavyText(const StylesheetAttributes& attributes) const;
};

class TitilliumTheme : public BuiltinTheme<TitilliumTheme, TitilliumStylesheet> {
public:
    QString name() const override { return QStringLiteral("Titillium"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

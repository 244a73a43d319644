#pragma once
// "Zurich": all text in bold Helvetica Neue, code in Source Code Pro, black
// text on six backgrounds; headers, footnotes and a quote that fills the
// slide in the light text colour with a tight line height; strong text
// underlined; em dashes as bullets. Background pictures become a dot screen
// in two shades of the background colour.

#include "themes/builtin/BuiltinStylesheet.h"
#include "themes/builtin/BuiltinTheme.h"

namespace sm {

class ZurichVariant : public BuiltinVariant<ZurichVariant> {
public:
    static constexpr const char* className = "ZurichVariant";

    QColor backgroundColor() const { return colorAt(0); }
    QColor textColor() const { return colorAt(1); }
    QColor lightTextColor() const { return colorAt(2); }
    QColor linkColor() const { return colorAt(3); }
    std::optional<QString> textFont() const { return fontAt(0); }
    std::optional<QString> codeFont() const { return fontAt(1); }
};

class ZurichStylesheet : public BuiltinStylesheet<ZurichVariant> {
public:
    using BuiltinStylesheet::BuiltinStylesheet;

    // A new dot-screen filter: dots 35 % darker than the background on the
    // background colour itself.
    std::shared_ptr<const ImageFilter> imageFilter() const override;
    // Strong text is underlined, as thick and as low as the font in force asks.
    StylesheetAttributes strongAttributesForAttributes(const StylesheetAttributes& attributes) const override;

protected:
    void setup() override;
    const SharedHookForms& hookForms() const override;
};

class ZurichTheme : public BuiltinTheme<ZurichTheme, ZurichStylesheet> {
public:
    QString name() const override { return QStringLiteral("Zurich"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

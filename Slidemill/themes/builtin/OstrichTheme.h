#pragma once
// "Ostrich": everything in the condensed Ostrich Sans (its heavy face for
// text and headers, the medium face for emphasis), code in Droid Sans Mono.
// Text, headers and formulas are centred, headers upper-cased; strong text,
// quotes, bullets and list numbers take the scheme's emphasis colour. The
// family has two faces only, served by OstrichFontProvider.

#include "themes/builtin/CentredFamily.h"

namespace sm {

class OstrichVariant : public EmphasisColorVariant<OstrichVariant> {
public:
    static constexpr const char* className = "OstrichVariant";

    std::optional<QString> textFont() const { return fontAt(0); }
    // The same family as the text: its faces differ by weight.
    std::optional<QString> strongFont() const { return fontAt(0); }
    std::optional<QString> codeFont() const { return fontAt(1); }
};

class OstrichStylesheet : public OstrichFamilyStylesheet<OstrichVariant> {
public:
    using OstrichFamilyStylesheet::OstrichFamilyStylesheet;

    // Strong text in the medium face (emphasis inside emphasis) is told
    // apart by the scheme's text colour rather than the emphasis colour.
    StylesheetAttributes strongAttributesForAttributes(const StylesheetAttributes& attributes) const override;

protected:
    void setup() override;
};

class OstrichTheme : public BuiltinTheme<OstrichTheme, OstrichStylesheet> {
public:
    QString name() const override { return QStringLiteral("Ostrich"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

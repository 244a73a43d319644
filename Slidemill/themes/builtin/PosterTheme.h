#pragma once
// "Poster": text in the condensed League Gothic, strong text (and a quote
// alone on its slide) in the script Reklame Script, code in Droid Sans
// Mono. Styled like Ostrich (centred, upper-cased headers, text colours
// that swap on background images), with emphasis as a colour, strong text
// that keeps its case inside headers, and the "▸" bullet.

#include "themes/builtin/CentredFamily.h"

namespace sm {

class PosterVariant : public EmphasisColorVariant<PosterVariant> {
public:
    static constexpr const char* className = "PosterVariant";

    std::optional<QString> textFont() const { return fontAt(0); }
    std::optional<QString> emphasisFont() const { return fontAt(1); }
    std::optional<QString> codeFont() const { return fontAt(2); }
};

class PosterStylesheet : public OstrichFamilyStylesheet<PosterVariant> {
public:
    using OstrichFamilyStylesheet::OstrichFamilyStylesheet;

protected:
    void setup() override;
};

class PosterTheme : public BuiltinTheme<PosterTheme, PosterStylesheet> {
public:
    QString name() const override { return QStringLiteral("Poster"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

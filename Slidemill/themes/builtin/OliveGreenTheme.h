#pragma once
// "Olive Green": everything in the monospaced OliveGreen Mono, headers bold;
// styled like Libre (LibreFamily.h), with headers built on the text font
// since the theme has no header font of its own.

#include "themes/builtin/LibreFamily.h"

namespace sm {

class OliveGreenVariant : public BuiltinVariant<OliveGreenVariant> {
public:
    static constexpr const char* className = "OliveGreenVariant";

    QColor backgroundColor() const { return colorAt(0); }
    QColor textColor() const { return colorAt(1); }
    QColor strongColor() const { return colorAt(2); }
    std::optional<QString> textFont() const { return fontAt(0); }
    std::optional<QString> codeFont() const { return fontAt(1); }
};

class OliveGreenStylesheet : public LibreFamilyStylesheet<OliveGreenVariant> {
public:
    using LibreFamilyStylesheet::LibreFamilyStylesheet;
};

class OliveGreenTheme : public BuiltinTheme<OliveGreenTheme, OliveGreenStylesheet> {
public:
    QString name() const override { return QStringLiteral("Olive Green"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

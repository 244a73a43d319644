#pragma once
// "Huerta": headers in Alegreya, text in Alegreya Sans, code in Inconsolata;
// styled exactly like Libre (LibreFamily.h), in its own colours.

#include "themes/builtin/LibreFamily.h"

namespace sm {

class HuertaVariant : public HeaderTextCodeVariant<HuertaVariant> {
public:
    static constexpr const char* className = "HuertaVariant";
};

class HuertaStylesheet : public LibreFamilyStylesheet<HuertaVariant> {
public:
    using LibreFamilyStylesheet::LibreFamilyStylesheet;
};

class HuertaTheme : public BuiltinTheme<HuertaTheme, HuertaStylesheet> {
public:
    QString name() const override { return QStringLiteral("Huerta"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

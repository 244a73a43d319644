#pragma once
// "Libre": headers in Libre Franklin, text in Libre Baskerville, code in
// Inconsolata; Work's slide styles with italic emphasis (LibreFamily.h).

#include "themes/builtin/LibreFamily.h"

namespace sm {

class LibreVariant : public HeaderTextCodeVariant<LibreVariant> {
public:
    static constexpr const char* className = "LibreVariant";
};

class LibreStylesheet : public LibreFamilyStylesheet<LibreVariant> {
public:
    using LibreFamilyStylesheet::LibreFamilyStylesheet;
};

class LibreTheme : public BuiltinTheme<LibreTheme, LibreStylesheet> {
public:
    QString name() const override { return QStringLiteral("Libre"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

#pragma once
// "Work", the default theme: headers in the heavy Work Sans Black, text in
// Work Sans, code in Inconsolata; emphasis in the scheme's accent colour.
// See WorkStyles.h for how a slide is styled.

#include "themes/builtin/BuiltinStylesheet.h"
#include "themes/builtin/BuiltinTheme.h"

namespace sm {

class WorkVariant : public BuiltinVariant<WorkVariant> {
public:
    static constexpr const char* className = "WorkVariant";

    QColor backgroundColor() const { return colorAt(0); }
    QColor textColor() const { return colorAt(1); }
    QColor strongColor() const { return colorAt(2); }
    std::optional<QString> headerFont() const { return fontAt(0); }
    std::optional<QString> textFont() const { return fontAt(1); }
    std::optional<QString> codeFont() const { return fontAt(2); }
};

class WorkStylesheet : public BuiltinStylesheet<WorkVariant> {
public:
    using BuiltinStylesheet::BuiltinStylesheet;

    // Text already in the black weight (11) loses weight and bold instead of
    // taking the accent colour, so emphasis stays visible in headers.
    StylesheetAttributes emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const override;

protected:
    void setup() override;
    const SharedHookForms& hookForms() const override;
};

class WorkTheme : public BuiltinTheme<WorkTheme, WorkStylesheet> {
public:
    QString name() const override { return QStringLiteral("Work"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

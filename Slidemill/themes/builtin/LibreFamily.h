#pragma once
// Libre, Huerta, Olive Green and Calibre: Work's slide styles and Work's
// shared hooks, with emphasis set in italic in the surrounding colour
// instead of Work's accent colour, and without Work's own emphasis hook.
//
//   class LibreStylesheet : public LibreFamilyStylesheet<LibreVariant> { ... };
//
// A theme that sizes its slides differently (Calibre) answers styleValues().

#include "themes/builtin/BuiltinStylesheet.h"
#include "themes/builtin/BuiltinTheme.h"
#include "themes/builtin/WorkStyles.h"

namespace sm {

// The scheme slots Calibre, Libre and Huerta share with Work: background,
// text and strong colour; header, text and code font.
template <class Derived>
class HeaderTextCodeVariant : public BuiltinVariant<Derived> {
public:
    QColor backgroundColor() const { return this->colorAt(0); }
    QColor textColor() const { return this->colorAt(1); }
    QColor strongColor() const { return this->colorAt(2); }
    std::optional<QString> headerFont() const { return this->fontAt(0); }
    std::optional<QString> textFont() const { return this->fontAt(1); }
    std::optional<QString> codeFont() const { return this->fontAt(2); }
};

namespace LibreStyles {

// Work's styles for the slide, then emphasis as italic alone.
void setup(AbstractStylesheet& stylesheet, const WorkStyleInputs& inputs, const WorkStyleValues& values);

// The scheme's colours and fonts; a scheme without a header font sets its
// headers in its text font.
template <class V>
WorkStyleInputs inputsFromScheme(const V& scheme)
{
    if constexpr (requires(const V& v) { v.headerFont(); }) {
        return WorkStyles::inputsFromScheme(scheme);
    } else {
        return {scheme.backgroundColor(), scheme.textColor(), scheme.strongColor(), scheme.baseCodeColor(),
                scheme.textFont(),        scheme.textFont(),  scheme.codeFont()};
    }
}

} // namespace LibreStyles

template <class V>
class LibreFamilyStylesheet : public BuiltinStylesheet<V> {
public:
    using BuiltinStylesheet<V>::BuiltinStylesheet;

protected:
    // Work's sizes unless the theme says otherwise.
    virtual WorkStyleValues styleValues() const { return {}; }

    void setup() override { LibreStyles::setup(*this, LibreStyles::inputsFromScheme(this->scheme()), styleValues()); }
    const SharedHookForms& hookForms() const override { return WorkStyles::hookForms(); }
};

} // namespace sm

#pragma once
// "Calibre", the optional theme (registered first, and so the fallback, only
// while "CalibreEnabled" is on): headers in Calibre, text in Calibre Light,
// code in Inconsolata; Work's styles at a larger text size, shrinking more
// beside a half-slide image, with italic emphasis (LibreFamily.h), tables
// without row separators and tighter lines in table cells.

#include "themes/builtin/LibreFamily.h"

namespace sm {

class CalibreVariant : public HeaderTextCodeVariant<CalibreVariant> {
public:
    static constexpr const char* className = "CalibreVariant";
};

class CalibreStylesheet : public LibreFamilyStylesheet<CalibreVariant> {
public:
    using LibreFamilyStylesheet::LibreFamilyStylesheet;

    // Header and body cells at a line height multiple of 0.9.
    StylesheetAttributes tableHeaderAttributesForAttributes(const StylesheetAttributes& attributes, std::int64_t alignment) const override;
    StylesheetAttributes tableCellAttributesForAttributes(const StylesheetAttributes& attributes,
                                                          std::int64_t contentAlignment) const override;

protected:
    WorkStyleValues styleValues() const override;
};

class CalibreTheme : public BuiltinTheme<CalibreTheme, CalibreStylesheet> {
public:
    QString name() const override { return QStringLiteral("Calibre"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

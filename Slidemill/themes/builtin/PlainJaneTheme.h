#pragma once
// "Plain Jane": Simple's slides (SimpleFamily.h) with text in Lato, code in
// PT Mono and schemes of its own.

#include "themes/builtin/SimpleFamily.h"

namespace sm {

class PlainJaneVariant : public TextLinkCodeVariant<PlainJaneVariant> {
public:
    static constexpr const char* className = "PlainJaneVariant";
};

class PlainJaneStylesheet : public SimpleFamilyStylesheet<PlainJaneVariant> {
public:
    using SimpleFamilyStylesheet::SimpleFamilyStylesheet;
};

class PlainJaneTheme : public BuiltinTheme<PlainJaneTheme, PlainJaneStylesheet> {
public:
    QString name() const override { return QStringLiteral("Plain Jane"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

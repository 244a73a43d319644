#pragma once
// "Simple": everything in Roboto, code in Inconsolata, links in the
// scheme's accent colour (SimpleFamily.h).

#include "themes/builtin/SimpleFamily.h"

namespace sm {

class SimpleVariant : public TextLinkCodeVariant<SimpleVariant> {
public:
    static constexpr const char* className = "SimpleVariant";
};

class SimpleStylesheet : public SimpleFamilyStylesheet<SimpleVariant> {
public:
    using SimpleFamilyStylesheet::SimpleFamilyStylesheet;
};

class SimpleTheme : public BuiltinTheme<SimpleTheme, SimpleStylesheet> {
public:
    QString name() const override { return QStringLiteral("Simple"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm

#pragma once
// A custom theme made from stylesheet source text holding both objects
// (either may be missing, as in a package being edited).

#include "themes/CustomTheme.h"

#include "Orvex/StylesheetParser.h"

#include <memory>

namespace sm::test {

inline std::shared_ptr<CustomTheme> customThemeFromText(const QString& source, const QString& name)
{
    orvex::ParseError error;
    const auto objects = orvex::StylesheetParser(source).parse(&error);
    orvex::StylesheetObjectPtr stylesheet;
    orvex::StylesheetObjectPtr scheme;
    if (objects)
        for (const auto& object : *objects) {
            if (object->name() == QLatin1String("stylesheet") && !stylesheet)
                stylesheet = object;
            if (object->name() == QLatin1String("colorScheme") && !scheme)
                scheme = object;
        }
    return std::make_shared<CustomTheme>(name, stylesheet, scheme);
}

} // namespace sm::test

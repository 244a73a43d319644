#pragma once
// The theme registry with the built-in themes, as the program makes it at
// start-up, with its configuration in a private temporary folder.

#include "platform/UserDefaults.h"
#include "themes/ThemeManager.h"
#include "themes/builtin/BuiltInThemes.h"

#include <QTemporaryDir>

#include <memory>

namespace sm::test {

inline std::unique_ptr<ThemeManager> builtInThemeRegistry(bool calibreEnabled = false)
{
    QTemporaryDir folder;
    UserDefaults defaults(folder.filePath(QStringLiteral("defaults.ini")));
    defaults.setValue(RezovadorIdeConfiguration::CalibreThemeEnabledKey, calibreEnabled);
    return std::make_unique<ThemeManager>(std::make_shared<RezovadorIdeConfiguration>(defaults), builtInThemeRegistrations());
}

} // namespace sm::test

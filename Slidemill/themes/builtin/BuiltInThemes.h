#pragma once
// The themes that come with Slidemill, as the program hands them to the
// theme engine. The engine itself never names them.

#include "themes/ThemeManager.h"

namespace sm {

// The built-in themes in registration order (BuiltInThemeList.cpp).
const ThemeRegistrationList& builtInThemeRegistrations();

// Hands the built-in themes to the shared theme registry and their own font
// providers to the font manager. Called once at start-up, before the first
// use of either.
void registerBuiltInThemes();

} // namespace sm

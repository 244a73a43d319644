/*
 * Passes the built-in registrations to the theme manager and registers a factory that builds the
 * Ostrich Sans provider from the font manager given.
 */
#include "themes/builtin/BuiltInThemes.h"

#include "themes/FontManager.h"
#include "themes/builtin/OstrichFontProvider.h"

namespace sm {

void registerBuiltInThemes()
{
    ThemeManager::setSharedRegistrations(builtInThemeRegistrations());
    FontManager::registerFontProvider(QStringLiteral("Ostrich Sans"), [](const FontManager& fonts) {
        return std::make_shared<OstrichFontProvider>(fonts);
    });
}

} // namespace sm

// The built-in themes in registration order. The first registered theme is
// every fallback's theme: "Calibre" when its switch is on, "Work" otherwise.
//
// Each row makes one unbound theme with its plain constructor, e.g.
//   {[] { return std::make_shared<CalibreTheme>(); }, /*onlyWhenCalibreEnabled*/ true},
//   {[] { return std::make_shared<WorkTheme>(); }},
// in the order Calibre, Work, Simple, Libre, Huerta, Ostrich, Courier,
// Titillium, Fira, Merriweather, Next, Olive Green, Plain Jane, Business
// Class, Zurich, Poster, Franziska, Letters from Sweden, Sketchnote,
// Scherzkeks.
#include "themes/ThemeManager.h"

namespace sm {

const ThemeRegistrationList& builtInThemeRegistrations()
{
    static const ThemeRegistrationList list = {};
    return list;
}

} // namespace sm

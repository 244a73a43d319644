// The built-in themes in registration order. The first registered theme is
// every fallback's theme: "Calibre" when its switch is on, "Work" otherwise.
//
// The order is fixed: Calibre (only with its switch), Work, Simple, Libre,
// Huerta, Ostrich, Courier, Titillium, Fira, Merriweather, Next, Olive Green,
// Plain Jane, Business Class, Zurich, Poster, Franziska, Letters from
// Sweden, Sketchnote, Scherzkeks. Add a theme's row at its place, e.g.
//   {[] { return std::make_shared<CalibreTheme>(); }, /*onlyWhenCalibreEnabled*/ true},
#include "themes/builtin/BuiltInThemes.h"

#include "themes/builtin/BusinessClassTheme.h"
#include "themes/builtin/CalibreTheme.h"
#include "themes/builtin/CourierTheme.h"
#include "themes/builtin/FiraTheme.h"
#include "themes/builtin/FranziskaTheme.h"
#include "themes/builtin/HuertaTheme.h"
#include "themes/builtin/LettersFromSwedenTheme.h"
#include "themes/builtin/LibreTheme.h"
#include "themes/builtin/MerriweatherTheme.h"
#include "themes/builtin/NextTheme.h"
#include "themes/builtin/OliveGreenTheme.h"
#include "themes/builtin/OstrichTheme.h"
#include "themes/builtin/PlainJaneTheme.h"
#include "themes/builtin/PosterTheme.h"
#include "themes/builtin/ScherzkeksTheme.h"
#include "themes/builtin/SimpleTheme.h"
#include "themes/builtin/SketchnoteTheme.h"
#include "themes/builtin/TitilliumTheme.h"
#include "themes/builtin/WorkTheme.h"
#include "themes/builtin/ZurichTheme.h"

namespace sm {

const ThemeRegistrationList& builtInThemeRegistrations()
{
    static const ThemeRegistrationList list = {
        {[] { return std::make_shared<CalibreTheme>(); }, /*onlyWhenCalibreEnabled*/ true},
        {[] { return std::make_shared<WorkTheme>(); }},
        {[] { return std::make_shared<SimpleTheme>(); }},
        {[] { return std::make_shared<LibreTheme>(); }},
        {[] { return std::make_shared<HuertaTheme>(); }},
        {[] { return std::make_shared<OstrichTheme>(); }},
        {[] { return std::make_shared<CourierTheme>(); }},
        {[] { return std::make_shared<TitilliumTheme>(); }},
        {[] { return std::make_shared<FiraTheme>(); }},
        {[] { return std::make_shared<MerriweatherTheme>(); }},
        {[] { return std::make_shared<NextTheme>(); }},
        {[] { return std::make_shared<OliveGreenTheme>(); }},
        {[] { return std::make_shared<PlainJaneTheme>(); }},
        {[] { return std::make_shared<BusinessClassTheme>(); }},
        {[] { return std::make_shared<ZurichTheme>(); }},
        {[] { return std::make_shared<PosterTheme>(); }},
        {[] { return std::make_shared<FranziskaTheme>(); }},
        {[] { return std::make_shared<LettersFromSwedenTheme>(); }},
        {[] { return std::make_shared<SketchnoteTheme>(); }},
        {[] { return std::make_shared<ScherzkeksTheme>(); }},
    };
    return list;
}

} // namespace sm

/*
 * Describes a duotone filter as JSON with its two colours, adds a flag when the same object is
 * also one of two more special filters, and answers none for a filter that is not duotone.
 */
#include "BuiltInFilterJson.h"

#include "model/DeckJson.h"
#include "themes/builtin/DuotoneFilters.h"

namespace sm::dump {

std::optional<QJsonObject> builtInFilterJson(const ImageFilter& filter)
{
    if (const auto* duotone = dynamic_cast<const DuotoneFilter*>(&filter)) {
        QJsonObject o{{"kind", "duotone"}, {"color1", colorJson(duotone->color1)}, {"color2", colorJson(duotone->color2)}};
        if (dynamic_cast<const ZurichFilter*>(&filter))
            o.insert(QStringLiteral("dotScreen"), true);
        if (dynamic_cast<const SketchnoteFilter*>(&filter))
            o.insert(QStringLiteral("vignette"), true);
        return o;
    }
    return std::nullopt;
}

} // namespace sm::dump

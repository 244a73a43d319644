/*
 * Turns the drawn size of two neighbouring headers into one of three fixed distances.
 */
#include "themes/builtin/LettersFromSwedenHeaderSpacing.h"

#include <algorithm>

namespace sm::LettersFromSwedenHeaderSpacing {

std::optional<double> effectiveTextSize(const LayoutRuleView* view)
{
    const AttributedString* text = view ? view->shownText() : nullptr;
    if (!text)
        return std::nullopt;
    if (text->isEmpty())
        return 0.0;
    const std::optional<FontDescriptor> font = text->attributesAt(0).font;
    return (font ? font->pointSize : 0.0) * view->contentScale();
}

double spacingBetween(const LayoutRuleView* above, const LayoutRuleView* below)
{
    // A missing view counts as 0, so two of them give -12.
    const double largest = std::max({0.0, effectiveTextSize(above).value_or(0.0), effectiveTextSize(below).value_or(0.0)});
    // Both limits are exclusive: 130 points at scale 2.5 is 325 and gives -38, while exactly 300
    // gives -19.
    if (largest > 300)
        return -38;
    if (largest > 100)
        return -19;
    return -12;
}

} // namespace sm::LettersFromSwedenHeaderSpacing

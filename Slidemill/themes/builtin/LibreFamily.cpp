/*
 * Reuses Work's slide styles and replaces just the emphasis.
 */
#include "themes/builtin/LibreFamily.h"

#include "themes/AbstractStylesheet.h"

namespace sm::LibreStyles {

void setup(AbstractStylesheet& stylesheet, const WorkStyleInputs& inputs, const WorkStyleValues& values)
{
    // Has to run first: it fills in all of Work's styles, and the emphasis set below must have the
    // last word.
    WorkStyles::setup(stylesheet, inputs, values);
    constexpr quint64 italicTrait = 1;
    stylesheet.setEmphasis(
        std::make_shared<const TextStyle>(TextStyle::textStyleWithAttributes({{TextStyleKey::fontTrait, italicTrait}})));
}

} // namespace sm::LibreStyles

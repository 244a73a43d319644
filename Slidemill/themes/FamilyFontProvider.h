#pragma once
// A source of fonts for one family that FontManager asks instead of its own
// lookup: whatever the provider answers, none included, is the answer.

#include "platform/TextAttributes.h"

#include <optional>

namespace sm {

class FamilyFontProvider {
public:
    virtual ~FamilyFontProvider() = default;
    // traits: the font manager's mask (1 italic, 2 bold); weight: 0-15;
    // size: points. None when the family has no such font.
    virtual std::optional<FontDescriptor> fontWithTraits(FontTraits traits, qint64 weight, double size) const = 0;
};

} // namespace sm

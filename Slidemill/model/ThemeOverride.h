/*
 * Holds three optional colours that are set at construction and read through const accessors, with
 * equality and hash covering the same members.
 */
#pragma once
// A slide's replacement colours for its theme's scheme: background, text
// and accent, each only when given.

#include "SlidemillLib/Hash.h"

#include <QColor>

#include <optional>

namespace sm {

class ThemeOverride {
public:
    ThemeOverride() = default;
    ThemeOverride(std::optional<QColor> background, std::optional<QColor> text, std::optional<QColor> accent)
        : m_backgroundColor(std::move(background)), m_textColor(std::move(text)), m_accentColor(std::move(accent))
    {
    }
    const std::optional<QColor>& backgroundColor() const { return m_backgroundColor; }
    const std::optional<QColor>& textColor() const { return m_textColor; }
    const std::optional<QColor>& accentColor() const { return m_accentColor; }

    bool operator==(const ThemeOverride&) const = default;
    // Equal overrides must hash equally. The defaulted comparison picks up a new member by itself,
    // but this list has to be extended by hand.
    Hash hash() const { return hashMembers(m_backgroundColor, m_textColor, m_accentColor); }

private:
    // An empty optional differs from a transparent colour, which counts as given.
    std::optional<QColor> m_backgroundColor;
    std::optional<QColor> m_textColor;
    std::optional<QColor> m_accentColor;
};

} // namespace sm

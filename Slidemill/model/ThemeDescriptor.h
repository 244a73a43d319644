#pragma once
// The theme a presentation asks for in its header ("theme: Name, 2"): the
// lower-cased theme name and the colour-scheme identifier ("scheme2").

#include "SlidemillLib/Hash.h"

#include <QString>

#include <optional>

namespace sm {

class ThemeDescriptor {
public:
    ThemeDescriptor(std::optional<QString> name, std::optional<QString> variant)
        : m_name(std::move(name)), m_variant(std::move(variant))
    {
    }
    const std::optional<QString>& name() const { return m_name; }
    const std::optional<QString>& variant() const { return m_variant; }

    bool operator==(const ThemeDescriptor&) const = default;
    Hash hash() const { return hashMembers(m_name, m_variant); }

private:
    std::optional<QString> m_name;
    std::optional<QString> m_variant;
};

} // namespace sm

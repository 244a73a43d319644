#pragma once
// The one offset that names no position: what every search in the engine
// answers when it finds nothing.

#include <cstddef>

namespace sm {

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

} // namespace sm

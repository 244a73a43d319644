#pragma once
// The deck's aspect ratio, as presentations pass it to themes. The values
// are the ones stored with a presentation; each ratio has its own reference
// size, 1280 x 720 points for 16:9 and 1024 x 768 for 4:3.

#include <cstdint>

namespace sm {

enum class AspectRatio : std::int64_t { Ratio16x9 = 0, Ratio4x3 = 1 };

} // namespace sm

#pragma once
// Elements whose children can be revealed one build step at a time (lists);
// code blocks adopt it too and count among a slide's buildable elements, but
// add no steps.

#include <cstdint>

namespace sm {

class BuildListable {
public:
    virtual ~BuildListable() = default;
    virtual std::uint64_t numberOfSteps() const = 0;
};

} // namespace sm

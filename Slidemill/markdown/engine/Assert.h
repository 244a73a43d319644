#pragma once
// Hard checks of the engine's invariants. They stay on in every build type:
// a violated invariant means a programming error, never bad input, and
// going on with corrupted work buffers would be worse than stopping.

namespace sm {

[[noreturn]] void engine_assertion_failed(const char* function, const char* condition);

} // namespace sm

#define SM_ENGINE_ASSERT(function, condition)                                   \
    do {                                                                        \
        if (!(condition))                                                       \
            ::sm::engine_assertion_failed(function, #condition);                \
    } while (false)

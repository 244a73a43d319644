/*
 * Prints the failed condition to stderr, flushes it and aborts, so control never returns.
 */
#include "markdown/engine/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace sm {

void engine_assertion_failed(const char* function, const char* condition)
{
    std::fprintf(stderr, "Assertion failed in %s: %s\n", function, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace sm

// The end of a broken caller contract: the report on standard error, then abort.
#include "foundation/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace tutil {

void AssertionFailed(const char* file, int line, const char* expression, const char* message) noexcept
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, expression);
    std::fflush(stderr);
    std::abort();
}

}  // namespace tutil

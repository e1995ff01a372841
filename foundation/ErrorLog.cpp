// The error log on standard error.
#include "foundation/ErrorLog.h"

#include <cstdio>

namespace tutil {

void LogError(const char* where, const char* what) noexcept
{
    std::fprintf(stderr, "Tessaline: %s: %s\n", where ? where : "", what ? what : "");
    std::fflush(stderr);
}

}  // namespace tutil

// The add-on's error log for failures that have no caller left to report to, such as an
// exception stopped at an entry point of the host: one line on standard error.
#pragma once

namespace tutil {

// Writes "Tessaline: where: what". Allocates nothing, so it is safe inside a handler
// of std::bad_alloc.
void LogError(const char* where, const char* what) noexcept;

}  // namespace tutil

// TSL_ASSERT(expr, "what the caller did wrong"): checks a caller's contract in debug
// builds (no NDEBUG) and in builds that define TSL_ASSERTS (the sanitizer builds do);
// a failure prints file, line and the message to standard error and aborts. Elsewhere
// the check is compiled out, its expression still type-checked but never evaluated.
// Outside data is never checked this way: readers of it fail cleanly instead.
#pragma once

#if !defined(NDEBUG) || defined(TSL_ASSERTS)
#define TSL_ASSERT(expr, message) \
    ((expr) ? static_cast<void>(0) : ::tutil::AssertionFailed(__FILE__, __LINE__, #expr, message))
#else
#define TSL_ASSERT(expr, message) static_cast<void>(sizeof(!(expr)) + sizeof(message))
#endif

namespace tutil {

[[noreturn]] void AssertionFailed(const char* file, int line, const char* expression, const char* message) noexcept;

}  // namespace tutil

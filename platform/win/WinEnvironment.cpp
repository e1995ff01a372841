// Environment variables over the C library's.
#include "platform/win/WinEnvironment.h"

#include <cstdlib>
#include <cstring>

namespace win {

// Reads and changes the process's environment through getenv, setenv and unsetenv, turning their
// results into Win32 return values.
DWORD GetEnvironmentVariableA(const char* name, char* buffer, DWORD size)
{
    const char* value = name ? std::getenv(name) : nullptr;
    if (!value) return 0;
    const size_t length = std::strlen(value);
    // A five-letter value needs a size of 6: given 5, nothing is copied and 6 comes back; given 6,
    // the answer is 5.
    if (!buffer || length + 1 > size) return static_cast<DWORD>(length + 1);
    std::memcpy(buffer, value, length + 1);
    return static_cast<DWORD>(length);
}

BOOL SetEnvironmentVariableA(const char* name, const char* value)
{
    if (!name || !*name) return FALSE;
    return (value ? setenv(name, value, 1) : unsetenv(name)) == 0 ? TRUE : FALSE;
}

}  // namespace win

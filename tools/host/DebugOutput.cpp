// Sending standard error into the debug log and keeping the terminal for the host's own lines.
#include "tools/host/DebugOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TSL_HOST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TSL_HOST_SANITIZED 1
#endif
#endif
#ifdef TSL_HOST_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace tessaline_host {

namespace {

FILE* terminal = nullptr;

}  // namespace

bool SendDebugOutputTo(const std::string& logPath, std::string& error)
{
    std::fflush(stderr);
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log < 0) {
        error = "cannot open the debug log " + logPath + ": " + std::strerror(errno);
        return false;
    }
    const int kept = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    FILE* keptStream = kept >= 0 ? fdopen(kept, "w") : nullptr;
    if (!keptStream || dup2(log, STDERR_FILENO) < 0) {
        error = "cannot send standard error to " + logPath + ": " + std::strerror(errno);
        if (keptStream)
            std::fclose(keptStream);
        else if (kept >= 0)
            close(kept);
        close(log);
        return false;
    }
    close(log);
    std::setvbuf(keptStream, nullptr, _IONBF, 0);
    terminal = keptStream;
#ifdef TSL_HOST_SANITIZED
    // A sanitizer's report is about this run, not debug output: it stays on the terminal.
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<uintptr_t>(kept)));
#endif
    return true;
}

FILE* TerminalErrors() { return terminal ? terminal : stderr; }

}  // namespace tessaline_host

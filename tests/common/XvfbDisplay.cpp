// Xvfb for a test process: the first display from :90 up without a lock file, its socket
// waited for, DISPLAY set, and the server stopped when the process is gone. The server is
// told to end with its parent rather than stopped by an exit handler: the window layer's
// connection lives until the very end of the process, and the server must outlive it.
#include "tests/common/XvfbDisplay.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace tsltest {

namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr int kFirstDisplay = 90;
constexpr int kLastDisplay = 189;
constexpr auto kStartTimeOut = std::chrono::seconds(10);

pid_t server = 0;
int serverDpi = 0;

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The lock file names the server that holds the number.
bool LockedBy(pid_t pid, int number)
{
    std::FILE* lock = std::fopen(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), "r");
    if (!lock) return false;
    long holder = 0;
    const bool read = std::fscanf(lock, "%ld", &holder) == 1;
    std::fclose(lock);
    return read && holder == pid;
}

// Waits for the server's lock and socket; false when the server ended first (another
// process took the number) or they never came.
bool WaitForSocket(pid_t pid, int number)
{
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    const auto end = std::chrono::steady_clock::now() + kStartTimeOut;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
        if (LockedBy(pid, number) && Exists(socket)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return false;
}

}  // namespace

bool StartXvfbDisplay(std::string& why, int dpi)
{
    if (server > 0) {
        if (dpi == 0 || dpi == serverDpi) return true;
        why = "the process's display was started at another resolution than " + std::to_string(dpi) + " dpi";
        return false;
    }
    if (access(kXvfb, X_OK) != 0) {
        why = std::string(kXvfb) + " is not installed (package xvfb): this test needs an X display";
        return false;
    }
    const std::string dpiText = std::to_string(dpi);
    for (int number = kFirstDisplay; number <= kLastDisplay; ++number) {
        if (Exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
        const std::string display = ":" + std::to_string(number);
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid < 0) break;
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            freopen("/dev/null", "w", stderr);  // the server's start-up chatter is no test output
            if (dpi > 0)
                execl(kXvfb, "Xvfb", display.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24", "-dpi",
                      dpiText.c_str(), static_cast<char*>(nullptr));
            else
                execl(kXvfb, "Xvfb", display.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                      static_cast<char*>(nullptr));
            _exit(127);
        }
        if (!WaitForSocket(pid, number)) continue;
        server = pid;
        serverDpi = dpi;
        setenv("DISPLAY", display.c_str(), 1);
        return true;
    }
    why = "Xvfb could not be started on any display from :" + std::to_string(kFirstDisplay) +
          " to :" + std::to_string(kLastDisplay);
    return false;
}

}  // namespace tsltest

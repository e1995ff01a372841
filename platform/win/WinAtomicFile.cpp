// Atomic file replacement over POSIX: a sibling temporary file, fsync, then rename, which
// replaces the old file in one step (on Windows, ReplaceFile or MoveFileEx does).
#include "platform/win/WinAtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/win/WinFiles.h"
#include "platform/win/WinFreeSpace.h"

namespace win {

namespace {

std::atomic<unsigned> tempCounter{0};

// A name no other writer in this or another process picks at the same time.
std::string TempSibling(const std::string& target)
{
    return target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
}

bool WriteAll(int fd, const char* bytes, size_t size)
{
    const size_t allowed = ClaimFreeSpace(size);
    size_t done = 0;
    while (done < allowed) {
        const ssize_t wrote = ::write(fd, bytes + done, allowed - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return allowed == size;  // a full disk leaves the rest unwritten
}

}  // namespace

bool WriteFileAtomically(const char* path, const void* data, size_t size)
{
    if (size > 0 && data == nullptr) return false;
    const std::string target = FindHostPath(path);
    struct ::stat info {};
    if (target.empty() || target.back() == '/' || (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)))
        return false;
    const std::string temp = TempSibling(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool stored = WriteAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (stored && closed && ::rename(temp.c_str(), target.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace win

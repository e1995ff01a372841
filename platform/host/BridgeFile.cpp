// Bridge file writing and the GDL extension's check of it, over POSIX calls.
#include "platform/host/BridgeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/win/WinFiles.h"

namespace host {

namespace {

// The process's start in seconds since the epoch; 0 when it cannot be found.
int64_t ProcessStartSeconds()
{
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // Field 22 counts clock ticks since boot; the command name in field 2 may hold
    // spaces, so fields are counted after its closing parenthesis.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    // The rest begins at field 3, so the loop's twentieth word is field 22.
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    unsigned long long startTicks = 0;
    for (int index = 3; index <= 22 && fields >> field; ++index)
        if (index == 22) startTicks = std::stoull(field);
    std::ifstream uptime("/proc/stat");
    std::string line;
    long long bootSeconds = 0;
    while (std::getline(uptime, line))
        if (line.compare(0, 6, "btime ") == 0) bootSeconds = std::stoll(line.substr(6));
    const long ticks = sysconf(_SC_CLK_TCK);
    if (bootSeconds == 0 || ticks <= 0) return 0;
    // Rounds down: boot at 1000 with 250 ticks at 100 per second gives 1002, so a file written in
    // that same second passes ReadBridgeAddress's age test.
    return bootSeconds + static_cast<int64_t>(startTicks / static_cast<unsigned long long>(ticks));
}

}  // namespace

uint32_t CurrentProcessId() { return static_cast<uint32_t>(getpid()); }

std::string BridgeFileName(uint32_t processId)
{
    return "youCanDeleteThisFileIfArchiCadIsNotRunning." + std::to_string(processId);
}

bool WriteBridgeFile(const std::string& path, const std::string& text)
{
    const std::string hostPath = win::ToHostPath(path.c_str());
    // Unlinking a link leaves its target alone; an absent path is no failure.
    if (::unlink(hostPath.c_str()) != 0 && errno != ENOENT) return false;
    // O_EXCL makes this fail if something appeared at the path since the unlink, so no existing
    // file is written into.
    const int file = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) return false;
    // A short write counts as failure, as does an error that only close reports.
    bool written = ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (::close(file) != 0) written = false;
    return written;
}

uint64_t ReadBridgeAddress(const std::string& folder)
{
    const std::string path = folder + "\\" + BridgeFileName(CurrentProcessId());
    const std::string hostPath = win::ToHostPath(path.c_str());
    const int file = ::open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) return 0;
    struct stat info {};
    // One byte beyond the 20 digits of the largest 64-bit number: a file that grew after fstat
    // reads as 21 and is refused.
    char text[21];
    ssize_t length = -1;
    const int64_t started = ProcessStartSeconds();
    // Checked on the open descriptor, so the file tested is the one read, even if the path is
    // replaced meanwhile.
    if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
        (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 && started != 0 && info.st_mtime >= started && info.st_size > 0 &&
        info.st_size <= 20)
        length = ::read(file, text, sizeof text);
    ::close(file);
    if (length <= 0 || length > 20) return 0;
    uint64_t address = 0;
    const auto [end, result] = std::from_chars(text, text + length, address);
    // A trailing newline leaves end short of the length, and 99999999999999999999 overflows; both
    // are refused, as are 0 and leading zeros such as 042.
    if (result != std::errc() || end != text + length || text[0] == '0') return 0;
    return address;
}

}  // namespace host

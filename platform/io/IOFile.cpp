// The stand-in's InputOutput files and folders over the C library, with program paths
// mapped onto the Linux file system by the Win32 stand-in's path mapping, names found
// without regard to case.
#include "platform/io/IOFile.h"

#include <cerrno>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/WinFiles.h"
#include "platform/win/WinFreeSpace.h"

namespace IO {

namespace {

// Reads and writes files through C streams and checks or creates folders, after turning each
// location into a Linux path. A File leaves the disk alone until Open; the stream it then holds is
// closed by the next Open, by Close or by the destructor. Reading, writing and positioning answer
// ErrIO while no stream is open.
std::string LinuxPath(const Location& location)
{
    const std::string path = location.ToPath().ToUtf8();
    return win::FindHostPath(path.c_str());
}

bool IsFolder(const std::string& linuxPath)
{
    struct stat info {};
    return !linuxPath.empty() && ::stat(linuxPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

File::File(const Location& location) : location_(location)
{
    if (location.IsEmpty()) status_ = ErrNotFound;
}

File::~File() { Close(); }

void File::SetFreeSpace(int64_t bytes) { win::SetFreeSpace(bytes); }

GSErrCode File::Open(OpenMode mode)
{
    Close();
    const std::string path = LinuxPath(location_);
    // On Linux, fopen can open a folder for reading, so folders are turned away first.
    if (path.empty() || IsFolder(path)) return status_ = ErrNotFound;
    file_ = std::fopen(path.c_str(), mode == ReadMode ? "rb" : "wb");
    return status_ = file_ ? NoError : ErrNotFound;
}

GSErrCode File::Close()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
    return NoError;
}

GSErrCode File::GetDataLength(uint64_t* length) const
{
    if (!file_ || !length) return ErrIO;
    // The position is saved and put back, so asking for the length between two reads does not
    // disturb them.
    const long here = std::ftell(file_);
    if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return ErrIO;
    const long end = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    if (end < 0) return ErrIO;
    *length = static_cast<uint64_t>(end);
    return NoError;
}

GSErrCode File::SetDataPosition(uint64_t position)
{
    if (!file_ || std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) return ErrIO;
    return NoError;
}

GSErrCode File::ReadBin(char* buffer, uint32_t count, uint32_t* read)
{
    if (read) *read = 0;
    if (!file_ || !buffer) return ErrIO;
    const size_t got = std::fread(buffer, 1, count, file_);
    if (read) *read = static_cast<uint32_t>(got);
    // A short read at the end of the file is no error; only the count shows it.
    return std::ferror(file_) ? ErrIO : NoError;
}

GSErrCode File::WriteBin(const char* buffer, uint32_t count)
{
    if (!file_ || !buffer) return ErrIO;
    const size_t allowed = win::ClaimFreeSpace(count);
    // When fewer bytes are allowed than asked, that part is still written and the call answers
    // ErrIO.
    const size_t written = std::fwrite(buffer, 1, allowed, file_);
    return written == count ? NoError : ErrIO;
}

Folder::Folder(const Location& location)
{
    const std::string path = LinuxPath(location);
    if (!IsFolder(path)) {
        status_ = ErrNotFound;
        return;
    }
    writeable_ = ::access(path.c_str(), W_OK) == 0;
}

GSErrCode FileSystem::CreateFolder(const Location& location)
{
    const std::string path = LinuxPath(location);
    if (path.empty()) return ErrNotFound;
    if (::mkdir(path.c_str(), 0777) == 0) return NoError;
    // mkdir also reports EEXIST for a plain file of that name, which must not pass as an existing
    // folder.
    return errno == EEXIST && IsFolder(path) ? ErrFolderExists : ErrIO;
}

}  // namespace IO

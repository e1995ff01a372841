// File tests and actions; each converts nothing but hands the UTF-8 path to the platform call.
#include "foundation/Files.h"

#include "platform/win/WinAtomicFile.h"
#include "platform/win/WinFiles.h"

namespace tutil {

bool FolderExists(const std::string& path)
{
    if (path.empty()) return false;
    // The trailing separator makes the existence test fail for files.
    const std::string folder = path.back() == '\\' || path.back() == '/' ? path : path + "\\";
    return win::_access(folder.c_str(), win::F_OK_EXISTS) == 0;
}

bool IsDirectory(const std::string& path)
{
    win::FileStatus info{};
    return win::_stat64i32(path.c_str(), &info) == 0 && (info.st_mode & win::S_IFDIR_BIT) != 0;
}

bool PathExists(const std::string& path) { return IsDirectory(path) || FileCanBeOpened(path); }

bool FileCanBeOpened(const std::string& path)
{
    win::FILE* file = win::_fsopen(path.c_str(), "rb", win::SH_DENYNO);
    if (file == nullptr) return false;
    win::fclose(file);
    return true;
}

int32_t FileSize(const std::string& path)
{
    win::FileStatus info{};
    return win::_stat64i32(path.c_str(), &info) == 0 ? info.st_size : 0;
}

bool RemoveFile(const std::string& path) { return win::remove(path.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) { return win::rename(from.c_str(), to.c_str()) == 0; }

bool WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    return win::WriteFileAtomically(path.c_str(), bytes.data(), bytes.size());
}

}  // namespace tutil

// File and folder tests, size, removal and renaming over the platform's file calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tutil {

bool FolderExists(const std::string& path);  // false for files and for the empty text
bool IsDirectory(const std::string& path);
bool PathExists(const std::string& path);
bool FileCanBeOpened(const std::string& path);  // for reading, shared
int32_t FileSize(const std::string& path);      // 0 when the status cannot be read
bool RemoveFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);
// Replaces the file with the bytes only once all of them are stored: when the write
// fails (a full disk), the old file stays as it was and no temporary file is left.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace tutil

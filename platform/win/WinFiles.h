// File services of the stand-in: the C run-time file calls and folder enumeration.
// Paths are the program's UTF-8 paths, as the narrow calls take them under code page 65001,
// with "\" or "/" as separators; `ToHostPath` maps them onto the Linux file system at the
// call: a drive such as "C:" maps onto the drive root folder, "\x" and "/x" are absolute,
// anything else is relative to the working folder. The file calls below look names up
// without regard to ASCII case, as the file system of Windows does (`FindHostPath`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win/WinTypes.h"

namespace win {

// The Linux folder that drive letters map onto; default "/" or $TSL_DRIVE_ROOT.
void SetDriveRoot(const std::string& hostFolder);
std::string ToHostPath(const char* path);
// ToHostPath, then each name of the path that does not exist as spelled is matched without
// regard to ASCII case among the entries of its folder (the first in byte order when
// several match). From the first name that matches nothing on, the rest stays as given,
// so that a file or folder about to be made lands in the existing folders.
std::string FindHostPath(const char* path);
// A Linux path as the program sees it: "\" separators, under the drive root as "C:".
std::string FromHostPath(const std::string& hostPath);
// The path as the C run-time of a library loaded from outside (the model-import library)
// opens it; on Windows that is the program's path itself, found without regard to case.
std::string CRuntimePath(const std::string& path);

// _access modes
constexpr int F_OK_EXISTS = 0;

// The run-time's struct _stat64i32, named apart from the call that fills it.
struct FileStatus {
    uint32_t st_mode;
    int32_t st_size;  // 32-bit, as the i32 variant has it
};
constexpr uint32_t S_IFDIR_BIT = 0x4000;  // _S_IFDIR
constexpr uint32_t S_IFREG_BIT = 0x8000;  // _S_IFREG

int _access(const char* path, int mode);  // 0 when it exists, -1 otherwise
int _stat64i32(const char* path, FileStatus* info);
int _mkdir(const char* path);
int remove(const char* path);
int rename(const char* from, const char* to);

// Streams. Text mode ("t" or no "b") turns CR LF into LF when reading and LF into CR LF
// when writing, as the C run-time on Windows does.
struct FILE;
constexpr int SH_DENYNO = 0x40;  // _SH_DENYNO: shared with every other opener
constexpr int EOF_CHAR = -1;     // EOF
FILE* _fsopen(const char* path, const char* mode, int shareFlag);
int fclose(FILE* file);
int fgetc(FILE* file);
int ungetc(int c, FILE* file);
size_t fwrite(const void* data, size_t size, size_t count, FILE* file);
int fflush(FILE* file);
int ferror(FILE* file);

// Folder enumeration. The pattern's last name may hold "*" and "?" (matched without
// regard to ASCII case, as the folder names before it are); "." and ".." are listed as
// Win32 lists them.
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    char cFileName[MAX_PATH];
};
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~uintptr_t{0});
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE search);

}  // namespace win

// Whole files through the C run-time's streams.
#include "foundation/FileBytes.h"

#include "platform/win/WinFiles.h"

namespace tutil {

// Reads a file byte by byte into the caller's string, which is emptied at the start and again on
// every failure, so partial content never reaches the caller.
FileBytesResult ReadFileBytes(const std::string& path, size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    win::FILE* file = win::_fsopen(path.c_str(), "rb", win::SH_DENYNO);
    if (!file) return FileBytesResult::NotOpened;
    FileBytesResult result = FileBytesResult::Read;
    for (int c = win::fgetc(file); c != win::EOF_CHAR; c = win::fgetc(file)) {
        // Tested before appending, so a file of exactly maxBytes still succeeds; with a limit of
        // 4, the fifth byte gives TooLarge.
        if (bytes.size() == maxBytes) {
            result = FileBytesResult::TooLarge;
            break;
        }
        bytes += char(c);
    }
    // fgetc gives the same end value for a read error as for the end of the file; only ferror
    // tells them apart, and it needs the stream still open.
    if (result == FileBytesResult::Read && win::ferror(file)) result = FileBytesResult::NotOpened;
    win::fclose(file);
    if (result != FileBytesResult::Read) bytes.clear();
    return result;
}

}  // namespace tutil

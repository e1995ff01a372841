// IO::File, IO::Folder and IO::FileSystem of the host's InputOutput library, as the
// add-on uses them: whole-file reads and writes in blocks, folder status and creation.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/gs/GSErrCode.h"
#include "platform/io/Location.h"

namespace IO {

constexpr GSErrCode ErrFolderExists = static_cast<GSErrCode>(0x81010304);
constexpr GSErrCode ErrNotFound = static_cast<GSErrCode>(0x81010302);
constexpr GSErrCode ErrIO = static_cast<GSErrCode>(0x81010301);

class File {
public:
    enum OpenMode { ReadMode, WriteEmptyMode };

    explicit File(const Location& location);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    GSErrCode GetStatus() const { return status_; }
    // WriteEmptyMode creates the file or empties it.
    GSErrCode Open(OpenMode mode);
    GSErrCode Close();
    GSErrCode GetDataLength(uint64_t* length) const;
    GSErrCode SetDataPosition(uint64_t position);
    // `read` receives the number of bytes read; fewer than asked at the end of the file.
    GSErrCode ReadBin(char* buffer, uint32_t count, uint32_t* read);
    GSErrCode WriteBin(const char* buffer, uint32_t count);

    // Stand-in only: every writer may write this many bytes more in all before the disk
    // is full; a negative value (the default) means no limit. The allowance is the
    // platform's own (win::SetFreeSpace), shared with every other file call.
    static void SetFreeSpace(int64_t bytes);

private:
    Location location_;
    std::FILE* file_ = nullptr;
    GSErrCode status_ = NoError;
};

class Folder {
public:
    explicit Folder(const Location& location);
    GSErrCode GetStatus() const { return status_; }
    bool IsWriteable() const { return writeable_; }

private:
    GSErrCode status_ = NoError;
    bool writeable_ = false;
};

namespace FileSystem {
// ErrFolderExists when the folder is there already.
GSErrCode CreateFolder(const Location& location);
}  // namespace FileSystem

}  // namespace IO

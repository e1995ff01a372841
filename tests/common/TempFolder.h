// Test helper: a fresh Linux temporary folder, removed afterwards, with its path in the
// program's form ("\" separators).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/WinFiles.h"

namespace tsltest {

// Makes a uniquely named folder in the constructor and deletes it with its contents in the
// destructor. Host() gives the Linux path, Path() the converted one, while WriteBytes and
// ReadBytes work on the Linux side.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tsl-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, hence the writable local string.
        host_ = mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        std::filesystem::remove_all(host_, ignored);
    }
    const std::string& Host() const { return host_; }
    std::string Path() const { return win::FromHostPath(host_); }
    std::string Path(const std::string& relative) const { return Path() + "\\" + relative; }

    void WriteBytes(const std::string& relative, const std::string& bytes) const
    {
        std::filesystem::path file = std::filesystem::path(host_) / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the semicolon, so the bytes can be read back at once.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string ReadBytes(const std::string& relative) const
    {
        std::ifstream in(std::filesystem::path(host_) / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string host_;
};

}  // namespace tsltest

// Test helper: the platform's disk holds only so many bytes more while this lives; the
// limit is lifted again at the end of the scope, also when an assertion ends the test.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/WinFreeSpace.h"

namespace tsltest {

class FullDisk {
public:
    explicit FullDisk(int64_t bytesLeft) { win::SetFreeSpace(bytesLeft); }
    ~FullDisk() { win::SetFreeSpace(-1); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

// The names in a Linux folder, sorted: a failed write must leave no temporary file.
inline std::vector<std::string> FolderEntries(const std::string& hostFolder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(hostFolder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tsltest

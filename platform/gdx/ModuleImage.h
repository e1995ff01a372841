// The image of a loaded shared library: its loaded segments, found through the dynamic
// loader's list of loaded objects. A module is matched by its file (device and inode), so
// that any spelling of its path finds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gdx {

struct ModuleSegment {
    uint64_t begin = 0, end = 0;  // end is past the last byte
    bool executable = false;
};

class ModuleImage {
public:
    // The segments of the module loaded from the file at `path` (a Linux path); none when
    // no loaded module is that file.
    static ModuleImage Find(const std::string& path);

    bool Loaded() const { return !segments_.empty(); }
    // True when [address, address + size) lies in one segment (an executable one when asked).
    bool Holds(uint64_t address, uint64_t size, bool executable) const;

private:
    std::vector<ModuleSegment> segments_;
};

// The Linux path of the module that holds this code.
std::string OwnModulePath();

}  // namespace gdx

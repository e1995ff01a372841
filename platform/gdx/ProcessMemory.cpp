// The process's memory map, read line by line: "start-end perms offset device inode path",
// the addresses in hexadecimal and in ascending order.
#include "platform/gdx/ProcessMemory.h"

#include <charconv>
#include <fstream>
#include <string>

namespace gdx {

namespace {

struct Mapping {
    uint64_t begin = 0, end = 0;
    bool readable = false;
};

bool ParseMapping(const std::string& line, Mapping& mapping)
{
    const char* text = line.data();
    const char* const last = text + line.size();
    auto [dash, first] = std::from_chars(text, last, mapping.begin, 16);
    if (first != std::errc() || dash == last || *dash != '-') return false;
    auto [space, second] = std::from_chars(dash + 1, last, mapping.end, 16);
    if (second != std::errc() || space == last || *space != ' ' || space + 1 == last) return false;
    mapping.readable = space[1] == 'r';
    return mapping.begin < mapping.end;
}

}  // namespace

bool IsReadableMemory(uint64_t address, uint64_t size)
{
    if (size == 0 || address > UINT64_MAX - size) return false;
    const uint64_t end = address + size;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    uint64_t covered = address;  // the range is readable up to here
    while (std::getline(maps, line)) {
        Mapping mapping;
        if (!ParseMapping(line, mapping)) return false;
        if (mapping.end <= covered) continue;
        if (mapping.begin > covered || !mapping.readable) return false;
        covered = mapping.end;
        if (covered >= end) return true;
    }
    return false;
}

}  // namespace gdx

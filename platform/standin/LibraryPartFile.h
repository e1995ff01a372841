// The stand-in host's library part file: a container of sections, each a four-character
// type, a sub-identifier and its bytes. Layout (little-endian):
//   "TSLP", uint16 version 1, uint32 section count,
//   per section: uint32 type, int16 sub-identifier, uint64 size, the bytes.
// Reading checks every size against the file and refuses a damaged file whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct LibraryPartSection {
    uint32_t type = 0;
    int16_t subIdent = 0;
    std::vector<uint8_t> data;
};

struct LibraryPartFile {
    std::vector<LibraryPartSection> sections;

    // The first section of that type and sub-identifier, or null.
    const LibraryPartSection* Find(uint32_t type, int16_t subIdent) const;

    // False when the bytes are not a whole, well-formed container.
    bool FromBytes(const uint8_t* bytes, size_t size);
    std::vector<uint8_t> ToBytes() const;

    // Host (Linux) paths. Writing replaces the file only once the whole container is
    // stored; a failed write leaves the old file as it was.
    bool Read(const std::string& hostPath);
    bool Write(const std::string& hostPath) const;
};

}  // namespace host

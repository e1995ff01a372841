// Fuzz target of the stand-in host's library part container (LibraryPartFile): any bytes
// are read or refused whole, without a read out of bounds or a leak. The container has
// one form for its content (every size is stored exactly and nothing lies between or
// after the sections), so a container that reads must write back to the very bytes it
// was read from; a refused one keeps no section.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/standin/LibraryPartFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    host::LibraryPartFile file;
    file.sections.resize(1);  // what a failed read must not leave behind
    if (!file.FromBytes(data, size)) {
        if (!file.sections.empty()) std::abort();
        return 0;
    }
    if (file.ToBytes() != std::vector<uint8_t>(data, data + size)) std::abort();
    for (const host::LibraryPartSection& section : file.sections)
        if (file.Find(section.type, section.subIdent) == nullptr) std::abort();
    return 0;
}

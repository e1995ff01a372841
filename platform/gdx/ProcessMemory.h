// Whether a range of addresses is mapped readable in this process, answered from the
// process's own map of its memory (/proc/self/maps) without touching the range, so that
// an address from outside can be checked before anything reads through it.
#pragma once

#include <cstdint>

namespace gdx {

// True when every byte of [address, address + size) lies in readable mappings; false for
// an empty range, one that wraps past the largest address, or a map that cannot be read.
bool IsReadableMemory(uint64_t address, uint64_t size);

}  // namespace gdx

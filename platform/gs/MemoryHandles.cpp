// Memory handles over the C heap. The block and its size sit behind the handle's
// pointer cell, so the size never has to be stored with the caller.
#include "platform/gs/MemoryHandles.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

struct HandleCell {
    char* block;  // first: the handle is the address of this field
    int32_t size;
};

char* AllocateBlock(int32_t size, int32_t flags)
{
    // One byte at least, so that a handle of size 0 still owns a distinct block.
    void* block = (flags & ALLOCATE_CLEAR) ? std::calloc(static_cast<size_t>(size) + 1, 1)
                                           : std::malloc(static_cast<size_t>(size) + 1);
    return static_cast<char*>(block);
}

}  // namespace

GSHandle BMAllocateHandle(int32_t size, int32_t flags, int32_t)
{
    if (size < 0) return nullptr;
    auto* cell = new (std::nothrow) HandleCell{AllocateBlock(size, flags), size};
    if (!cell) return nullptr;
    if (!cell->block) {
        delete cell;
        return nullptr;
    }
    return &cell->block;
}

int32_t BMGetHandleSize(GSConstHandle handle)
{
    if (!handle) return 0;
    return reinterpret_cast<const HandleCell*>(handle)->size;
}

void BMKillHandle(GSHandle* handle)
{
    if (!handle || !*handle) return;
    auto* cell = reinterpret_cast<HandleCell*>(*handle);
    std::free(cell->block);
    delete cell;
    *handle = nullptr;
}

GSPtr BMAllocatePtr(int32_t size, int32_t flags, int32_t)
{
    if (size < 0) return nullptr;
    return AllocateBlock(size, flags);
}

void BMKillPtr(GSPtr* pointer)
{
    if (!pointer) return;
    std::free(*pointer);
    *pointer = nullptr;
}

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

thread_local GSErrCode lastError = NoError;

}  // namespace

GSHandle BMAllocateHandle(int32_t size, int32_t flags, int32_t)
{
    lastError = ErrMemoryFull;
    if (size < 0) return nullptr;
    auto* cell = new (std::nothrow) HandleCell{AllocateBlock(size, flags), size};
    if (!cell) return nullptr;
    if (!cell->block) {
        delete cell;
        return nullptr;
    }
    lastError = NoError;
    return &cell->block;
}

GSHandle BMReallocHandle(GSHandle handle, int32_t size, int32_t flags, int32_t)
{
    if (!handle) {
        lastError = ErrNilHandle;
        return nullptr;
    }
    lastError = ErrMemoryFull;
    if (size < 0) return nullptr;
    auto* cell = reinterpret_cast<HandleCell*>(handle);
    char* block = static_cast<char*>(std::realloc(cell->block, static_cast<size_t>(size) + 1));
    if (!block) return nullptr;
    if ((flags & ALLOCATE_CLEAR) && size > cell->size)
        std::memset(block + cell->size, 0, static_cast<size_t>(size - cell->size));
    cell->block = block;
    cell->size = size;
    lastError = NoError;
    return handle;
}

GSErrCode BMError() { return lastError; }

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

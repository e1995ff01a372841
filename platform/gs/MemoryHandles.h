// GSRoot memory handles and pointers as the add-on uses them: a handle is the address of
// a pointer to its block, so the block can move while the handle stays.
#pragma once

#include <cstdint>

#include "platform/gs/GSErrCode.h"

using GSPtr = char*;
using GSHandle = char**;
using GSConstHandle = const char* const*;

constexpr int32_t ALLOCATE_CLEAR = 1;  // the new block is zero-filled
constexpr GSErrCode ErrMemoryFull = -108;
constexpr GSErrCode ErrNilHandle = -109;

// A handle of `size` bytes; null when the size is negative or memory runs out.
GSHandle BMAllocateHandle(int32_t size, int32_t flags, int32_t reserved);
// 0 for a null handle.
int32_t BMGetHandleSize(GSConstHandle handle);
// The block of `size` bytes, its first bytes kept (a grown block's new bytes are zero with
// ALLOCATE_CLEAR); the same handle, or null when the handle is null, the size negative or
// memory runs out (the handle then keeps its old block).
GSHandle BMReallocHandle(GSHandle handle, int32_t size, int32_t flags, int32_t reserved);
// The result of the calling thread's last allocation or reallocation: NoError, ErrMemoryFull
// or ErrNilHandle.
GSErrCode BMError();
// Frees the handle and its block and sets *handle to null; a null handle is ignored.
void BMKillHandle(GSHandle* handle);

GSPtr BMAllocatePtr(int32_t size, int32_t flags, int32_t reserved);
void BMKillPtr(GSPtr* pointer);

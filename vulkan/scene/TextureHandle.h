// tgl::TextureHandle: a texture's slot in a scene's texture pool, held by textures below
// the device layer that defines the pool.
#pragma once

#include <cstdint>

namespace tgl {

struct TexturePool;

// Slot states, shared with the material entries: 0 or more a slot, kNone none, kFull refused
// because the block was full, another negative -s slot s gone stale (rewritten in place).
inline constexpr int16_t kSlotNone = -32768;
inline constexpr int16_t kSlotFull = -32767;

// kNone and kFull: the holder needs a new slot rather than its old one.
inline bool SlotNeedsNew(int16_t index) { return index == kSlotNone || index == kSlotFull; }
// The slot a handle or entry index names, live or stale; -1 for kNone and kFull.
inline int32_t SlotOf(int16_t index) { return SlotNeedsNew(index) ? -1 : (index < 0 ? -index : index); }

struct TextureHandle {
    static constexpr int16_t kNone = kSlotNone;
    int16_t index = kNone;
    TexturePool* pool = nullptr;

    // Frees the slot's texture (a stale slot's too) and marks it free; the last used slot
    // leaves the used part. The index becomes kNone.
    void Release();
};

}  // namespace tgl

// The owner of a scene's texture pool, held by the scene below the device layer that
// defines the pool: the device that makes a pool hands in the function that frees it.
#pragma once

#include <memory>

namespace tgl {
struct TexturePool;

using TexturePoolOwner = std::unique_ptr<TexturePool, void (*)(TexturePool*)>;
}  // namespace tgl

// Block kinds: every data type that the GPU blocks hold has one process-wide integer that
// says which buffer usage a block of that type takes and which descriptor type a binding
// of it writes. The uniform and storage types start unregistered, a kind no block accepts,
// until the device describes its descriptor layouts.
#pragma once

#include <cstdint>

namespace tgl {

enum BlockKind : int32_t {
    kBlockKindNone = 0,
    kBlockKindVertexBuffer = 1,
    kBlockKindIndexBuffer = 2,
    kBlockKindUnregistered = 3,
    kBlockKindUniformBuffer = 4,
    kBlockKindDynamicUniformBuffer = 5,
    kBlockKindStorageBuffer = 6,
    kBlockKindImage = 7,
};

// The kind variable of a data type; it starts at the type's StartKind.
template <typename T>
int32_t& BlockKindOf()
{
    static int32_t kind = T::kStartBlockKind;
    return kind;
}

// The data type of image bindings.
struct ImageData {
    static constexpr int32_t kStartBlockKind = kBlockKindImage;
};

}  // namespace tgl

// Per-vertex edge lists: C-heap blocks grown by the stepped capacity rule.
#include "t3d/MeshData.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace t3d {

namespace {

uint32_t* Allocate(uint32_t entries)
{
    if (entries == 0) return nullptr;
    auto* block = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * entries));
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

}  // namespace

uint32_t VertexLinks::Capacity(uint32_t n)
{
    static constexpr uint8_t kSmall[14] = {0, 2, 2, 4, 4, 6, 6, 9, 9, 9, 13, 13, 13, 13};
    if (n < 14) return kSmall[n];
    return ((n - 1) / 10 + 1) * 10;
}

VertexLinks::VertexLinks(const VertexLinks& other)
    : count(other.count), list(Allocate(Capacity(other.count))), flags(other.flags)
{
    if (count != 0) std::memcpy(list, other.list, sizeof(uint32_t) * count);
}

VertexLinks::VertexLinks(VertexLinks&& other) noexcept : count(other.count), list(other.list), flags(other.flags)
{
    other.count = 0;
    other.list = nullptr;
}

VertexLinks& VertexLinks::operator=(const VertexLinks& other)
{
    if (this == &other) return *this;
    if (count != other.count) {
        uint32_t* block = Allocate(Capacity(other.count));
        std::free(list);
        list = block;
        count = other.count;
    }
    if (count != 0) std::memcpy(list, other.list, sizeof(uint32_t) * count);
    flags = other.flags;
    return *this;
}

VertexLinks& VertexLinks::operator=(VertexLinks&& other) noexcept
{
    if (this != &other) {
        std::free(list);
        count = other.count;
        list = other.list;
        flags = other.flags;
        other.count = 0;
        other.list = nullptr;
    }
    return *this;
}

VertexLinks::~VertexLinks() { std::free(list); }

void VertexLinks::EnsureRoom(uint32_t n)
{
    const uint32_t have = Capacity(count);
    const uint32_t want = Capacity(n);
    if (have >= want) return;
    auto* block = static_cast<uint32_t*>(std::realloc(list, sizeof(uint32_t) * want));
    if (block == nullptr) throw std::bad_alloc();
    list = block;
}

void VertexLinks::Append(uint32_t edge)
{
    if (Capacity(count) < count + 1) EnsureRoom(count + 1);
    list[count++] = edge;
}

bool VertexLinks::Remove(uint32_t edge)
{
    for (uint32_t i = count; i-- > 0;) {
        if (list[i] == edge) {
            std::memmove(list + i, list + i + 1, sizeof(uint32_t) * (count - i - 1));
            --count;
            return true;
        }
    }
    return false;
}

void VertexLinks::Free()
{
    std::free(list);
    list = nullptr;
    count = 0;
}

}  // namespace t3d

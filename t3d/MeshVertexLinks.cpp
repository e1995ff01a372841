// Per-vertex edge lists: C-heap blocks grown by the stepped capacity rule, or room in a
// block their mesh shares out to the lists it builds in bulk.
#include "t3d/MeshData.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace t3d {

namespace {

// Keeps each vertex's edge indices in raw malloc memory and fills the lists of a mesh in bulk. No
// capacity is stored: it is recomputed from count, so a block must have room for at least
// Capacity(count) entries. LinkEdgesInOneBlock carves one block into such rooms; inSharedBlock
// then keeps a list from freeing its room, and growth moves the list to a heap block of its own.
// The shared block must outlive the lists still inside it.
uint32_t* Allocate(uint32_t entries)
{
    if (entries == 0) return nullptr;
    auto* block = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * entries));
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

// Frees a list's block unless it lies in a shared one.
void Release(uint32_t* list, bool inSharedBlock)
{
    if (!inSharedBlock) std::free(list);
}

}  // namespace

// Must never decrease as n grows, since callers compare capacities instead of sizes. From 14 up it
// rounds to the next multiple of ten: 20 gives (19 / 10 + 1) * 10 = 20, 21 gives 30.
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

VertexLinks::VertexLinks(VertexLinks&& other) noexcept
    : count(other.count), list(other.list), flags(other.flags), inSharedBlock(other.inSharedBlock)
{
    other.count = 0;
    other.list = nullptr;
    other.inSharedBlock = false;
}

VertexLinks& VertexLinks::operator=(const VertexLinks& other)
{
    if (this == &other) return *this;
    if (count != other.count) {
        // Allocated before the old block is released, so a bad_alloc leaves this list as it was.
        // With equal counts the present block, shared or not, is simply overwritten.
        uint32_t* block = Allocate(Capacity(other.count));
        Release(list, inSharedBlock);
        list = block;
        inSharedBlock = false;
        count = other.count;
    }
    if (count != 0) std::memcpy(list, other.list, sizeof(uint32_t) * count);
    flags = other.flags;
    return *this;
}

VertexLinks& VertexLinks::operator=(VertexLinks&& other) noexcept
{
    if (this != &other) {
        Release(list, inSharedBlock);
        count = other.count;
        list = other.list;
        flags = other.flags;
        inSharedBlock = other.inSharedBlock;
        other.count = 0;
        other.list = nullptr;
        other.inSharedBlock = false;
    }
    return *this;
}

VertexLinks::~VertexLinks() { Release(list, inSharedBlock); }

void VertexLinks::EnsureRoom(uint32_t n)
{
    const uint32_t have = Capacity(count);
    const uint32_t want = Capacity(n);
    if (have >= want) return;
    // A room inside a shared block is not a malloc result of its own, so realloc cannot take it;
    // the entries are copied out and the room stays unused.
    if (inSharedBlock) {
        uint32_t* block = Allocate(want);
        if (count != 0) std::memcpy(block, list, sizeof(uint32_t) * count);
        list = block;
        inSharedBlock = false;
        return;
    }
    // The result goes to a local first: when realloc fails the old block is still valid and list
    // must keep it.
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
    // Searches from the end, so of duplicates the last one goes; the others keep their order.
    for (uint32_t i = count; i-- > 0;) {
        if (list[i] == edge) {
            std::memmove(list + i, list + i + 1, sizeof(uint32_t) * (count - i - 1));
            --count;
            return true;
        }
    }
    return false;
}

void VertexLinks::PlaceInSharedBlock(uint32_t* room)
{
    Release(list, inSharedBlock);
    list = room;
    count = 0;
    inSharedBlock = true;
}

void VertexLinks::Free()
{
    Release(list, inSharedBlock);
    list = nullptr;
    count = 0;
    inSharedBlock = false;
}

void MeshData::FreeBlock::operator()(uint32_t* block) const { std::free(block); }

void MeshData::LinkEdgesInOneBlock(size_t firstEdge, const std::vector<uint32_t>& degree)
{
    size_t room = 0;
    for (uint32_t d : degree) room += VertexLinks::Capacity(d);
    if (room == 0) return;
    auto* block = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * room));
    if (block == nullptr) throw std::bad_alloc();
    sharedLinkBlocks.emplace_back(block);
    for (size_t v = 0; v < vertices.size(); ++v) {
        if (degree[v] == 0) continue;
        vertices[v].PlaceInSharedBlock(block);
        block += VertexLinks::Capacity(degree[v]);
    }
    for (size_t e = firstEdge; e < edges.size(); ++e) {
        for (uint32_t v : {edges[e].from, edges[e].to}) {
            // Written directly because Append at count 0 would see Capacity(0) = 0 and move the
            // list out of the shared block. Nothing checks the room here, so degree[v] must cover
            // every edge end at v from firstEdge on; an edge with both ends at v counts twice.
            if (v < vertices.size()) vertices[v].list[vertices[v].count++] = static_cast<uint32_t>(e);
        }
    }
}

}  // namespace t3d

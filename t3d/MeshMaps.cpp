// Attribute map operations: growth, reordering and compaction of entries, averaging,
// and the purge of unused texture-coordinate values.
#include "t3d/MeshMaps.h"

#include <algorithm>

#include "foundation/Assert.h"

namespace t3d {

namespace {

// Keeps attribute maps in step with the mesh tables. The helpers work on a plain vector, and the
// two class templates choose which one to pass: __Map its values, __MapIndexed its indices.
// Dropping an element from an indexed map therefore leaves the stored values alone until
// PurgeUnusedValues removes those no index refers to. Entries keep their order throughout
// compaction, matching the order in which the mesh tables are squeezed.
template <class T>
void ReverseEntries(std::vector<T>& v, size_t i, size_t j)
{
    // The end is inclusive, hence the + 1: i = 1 and j = 3 turn a b c d e into a d c b e.
    if (i < j && j < v.size())
        std::reverse(v.begin() + static_cast<std::ptrdiff_t>(i), v.begin() + static_cast<std::ptrdiff_t>(j) + 1);
}

template <class T>
void KeepEntriesUnflagged(std::vector<T>& v, const std::vector<bool>& deleted)
{
    size_t kept = 0;
    for (size_t k = 0; k < v.size(); ++k) {
        // Entries past the end of the flags are kept: flags false, true, false on four entries
        // keep 0, 2 and 3.
        if (k < deleted.size() && deleted[k]) continue;
        v[kept++] = v[k];
    }
    v.resize(kept);
}

template <class T>
void KeepEntriesMapped(std::vector<T>& v, const std::vector<uint32_t>& remap)
{
    size_t kept = 0;
    // Unlike the flag variant, entries beyond the remap are dropped.
    const size_t n = std::min(v.size(), remap.size());
    for (size_t k = 0; k < n; ++k) {
        // Only validity is tested, not the new index itself, so the remap must number survivors in
        // ascending order.
        if (remap[k] != kInvalidIndex) v[kept++] = v[k];
    }
    v.resize(kept);
}

template <class T>
void CopyEntry(std::vector<T>& v, size_t from, size_t to)
{
    if (from < v.size() && to < v.size()) v[to] = v[from];
}

template <class T>
void MoveEntriesDown(std::vector<T>& v, size_t start, size_t offset, size_t count)
{
    // Ascending order matters because the ranges may overlap: start 2, offset 1, count 3 copies 3
    // to 2, 4 to 3 and 5 to 4. The vector does not shrink, so the tail keeps its old entries.
    for (size_t k = start; k < start + count; ++k) {
        if (k + offset >= v.size()) return;
        v[k] = v[k + offset];
    }
}

// Overloads for both vector types, since instantiating __Map for an element type compiles its
// AverageValues too.
template <class Scalar>
void AddTo(tvect::V3<Scalar>& sum, const tvect::V3<Scalar>& v)
{
    sum = sum + v;
}
template <class Scalar>
void AddTo(tvect::V2<Scalar>& sum, const tvect::V2<Scalar>& v)
{
    sum = sum + v;
}

}  // namespace

std::unique_ptr<Map> Map::CreateByTag(uint32_t tag)
{
    switch (tag) {
    case kTagUV: return std::make_unique<Map_UV_i>();
    case kTagNormal: return std::make_unique<Map_Normal>();
    case kTagPos: return std::make_unique<Map_Pos>();
    // MeshData::Assign leaves out a map whose tag ends here.
    default: return nullptr;
    }
}

template <class E, class S>
void __Map<E, S>::Reserve(size_t n)
{
    ReserveMore(values, n);
}

template <class E, class S>
void __Map<E, S>::ReverseRange(size_t i, size_t j)
{
    ReverseEntries(values, i, j);
}

template <class E, class S>
void __Map<E, S>::KeepUnflagged(const std::vector<bool>& deleted)
{
    KeepEntriesUnflagged(values, deleted);
}

template <class E, class S>
void __Map<E, S>::KeepMapped(const std::vector<uint32_t>& remap)
{
    KeepEntriesMapped(values, remap);
}

template <class E, class S>
void __Map<E, S>::CopyValue(size_t from, size_t to)
{
    CopyEntry(values, from, to);
}

template <class E, class S>
void __Map<E, S>::MoveDown(size_t start, size_t offset, size_t count)
{
    MoveEntriesDown(values, start, offset, count);
}

template <class E, class S>
void __Map<E, S>::AssignValues(const Map& other)
{
    TSL_ASSERT(other.tag == this->tag, "values taken from a map of another kind");
    // The cast relies on equal tags meaning equal classes, as in CreateByTag.
    values = static_cast<const __Map&>(other).values;
}

template <class E, class S>
void __Map<E, S>::AverageValues(const std::vector<uint32_t>& entries)
{
    // Also keeps the division below from having a zero count.
    if (entries.empty()) return;
    E sum{};
    for (uint32_t k : entries) {
        // Nothing has been written yet, so one bad index leaves the whole map unchanged.
        if (k >= values.size()) return;
        // An entry listed twice weighs twice: values 1, 1 and 4 average to 2.
        AddTo(sum, values[k]);
    }
    const E mean = sum / static_cast<S>(entries.size());
    for (uint32_t k : entries) values[k] = mean;
}

template <class E, class S>
void __MapIndexed<E, S>::Clear()
{
    this->values.clear();
    indices.clear();
}

template <class E, class S>
void __MapIndexed<E, S>::Reserve(size_t n)
{
    // Makes room for indices only; the stored values grow separately.
    ReserveMore(indices, n);
}

template <class E, class S>
void __MapIndexed<E, S>::ReverseRange(size_t i, size_t j)
{
    ReverseEntries(indices, i, j);
}

template <class E, class S>
void __MapIndexed<E, S>::KeepUnflagged(const std::vector<bool>& deleted)
{
    KeepEntriesUnflagged(indices, deleted);
}

template <class E, class S>
void __MapIndexed<E, S>::KeepMapped(const std::vector<uint32_t>& remap)
{
    KeepEntriesMapped(indices, remap);
}

template <class E, class S>
void __MapIndexed<E, S>::CopyValue(size_t from, size_t to)
{
    CopyEntry(indices, from, to);
}

template <class E, class S>
void __MapIndexed<E, S>::MoveDown(size_t start, size_t offset, size_t count)
{
    MoveEntriesDown(indices, start, offset, count);
}

template <class E, class S>
void __MapIndexed<E, S>::AssignValues(const Map& other)
{
    // The base call checks the tag before either vector is replaced.
    __Map<E, S>::AssignValues(other);
    indices = static_cast<const __MapIndexed&>(other).indices;
}

template <class E, class S>
void __MapIndexed<E, S>::PurgeUnusedValues()
{
    std::vector<E>& stored = this->values;
    // Serves twice: first as a mark for values in use, then as the map from old to new index.
    std::vector<uint32_t> used(stored.size(), kInvalidIndex);
    size_t usedCount = 0;
    for (uint32_t i : indices) {
        if (i != kInvalidIndex && i < used.size() && used[i] == kInvalidIndex) {
            used[i] = 0;
            ++usedCount;
        }
    }
    if (usedCount == stored.size()) return;
    uint32_t kept = 0;
    for (size_t k = 0; k < stored.size(); ++k) {
        if (used[k] == kInvalidIndex) continue;
        stored[kept] = stored[k];
        // With four values and indices 3, 1, 3, value 1 moves to 0 and value 3 to 1, so the
        // indices become 1, 0, 1.
        used[k] = kept++;
    }
    stored.resize(kept);
    for (uint32_t& i : indices) {
        // An index beyond the old values becomes kInvalidIndex rather than pointing at nothing.
        if (i != kInvalidIndex) i = i < used.size() ? used[i] : kInvalidIndex;
    }
}

// The header declares these instantiations extern, and the method bodies are only here, so a new
// element type needs a line in both places.
template class __Map<tvect::V3<double>, double>;
template class __Map<tvect::V3<float>, float>;
template class __Map<tvect::V2<float>, float>;
template class __MapIndexed<tvect::V2<float>, float>;

}  // namespace t3d

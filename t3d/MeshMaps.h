// Attribute maps of mesh data: per-element values (positions, normals) and indexed
// values (texture coordinates), kept in step with the mesh tables by the operations
// below. An "entry" is a value for a direct map and an index for an indexed one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Guid.h"
#include "foundation/Vector.h"

namespace t3d {

inline constexpr uint32_t kInvalidIndex = 0xFFFFFFFFu;

// Room for n more elements without losing amortised growth: builders reserve for every
// box or face they add, and an exact reserve each time would make that quadratic.
template <class Vector>
void ReserveMore(Vector& v, size_t n)
{
    const size_t need = v.size() + n;
    if (need > v.capacity()) v.reserve(need > 2 * v.capacity() ? need : 2 * v.capacity());
}

// Four-character codes read as big-endian numbers.
inline constexpr uint32_t kTagPos = 0x706F7320u;     // "pos "
inline constexpr uint32_t kTagNormal = 0x6E6F726Du;  // "norm"
inline constexpr uint32_t kTagUV = 0x55562020u;      // "UV  "

class Map {
public:
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;
    virtual ~Map() = default;

    virtual void Grow(size_t n) = 0;
    virtual void AppendValue() = 0;
    virtual size_t Size() const = 0;
    virtual bool IsIndexed() const { return false; }
    virtual std::vector<uint32_t>* Indices() { return nullptr; }
    const std::vector<uint32_t>* Indices() const { return const_cast<Map*>(this)->Indices(); }
    virtual void Clear() = 0;
    virtual void Reserve(size_t n) = 0;
    virtual void AddItems(size_t n) = 0;
    virtual void AddItem() = 0;
    virtual void AddIndices(size_t) {}
    // Entries i..j inclusive; out-of-range requests change nothing.
    virtual void ReverseRange(size_t i, size_t j) = 0;
    virtual void KeepUnflagged(const std::vector<bool>& deleted) = 0;
    virtual void KeepMapped(const std::vector<uint32_t>& remap) = 0;
    virtual void PurgeUnusedValues() {}
    virtual void CopyValue(size_t from, size_t to) = 0;
    virtual void AverageValues(const std::vector<uint32_t>& entries) = 0;
    virtual void MoveDown(size_t start, size_t offset, size_t count) = 0;
    // Takes the values (and indices) of a map of the same tag, reusing this map's storage.
    virtual void AssignValues(const Map& other) = 0;

    // Raw value storage, for the mesh block and for copying maps of any class.
    virtual size_t ValueSize() const = 0;
    virtual uint8_t* ValueBytes() = 0;
    const uint8_t* ValueBytes() const { return const_cast<Map*>(this)->ValueBytes(); }
    virtual void ResizeValues(size_t count) = 0;

    // A new empty map of the class the tag names (new GUID), or null.
    static std::unique_ptr<Map> CreateByTag(uint32_t tag);

    tutil::Guid guid;
    uint32_t tag = 0;

protected:
    explicit Map(uint32_t mapTag) : guid(tutil::NewGuid()), tag(mapTag) {}
};

template <class Element, class Scalar>
class __Map : public Map {
public:
    std::vector<Element> values;

    void Grow(size_t n) override { values.resize(values.size() + n); }
    void AppendValue() override { values.emplace_back(); }
    size_t Size() const override { return values.size(); }
    void Clear() override { values.clear(); }
    void Reserve(size_t n) override;
    void AddItems(size_t n) override { Grow(n); }
    void AddItem() override { AppendValue(); }
    void ReverseRange(size_t i, size_t j) override;
    void KeepUnflagged(const std::vector<bool>& deleted) override;
    void KeepMapped(const std::vector<uint32_t>& remap) override;
    void CopyValue(size_t from, size_t to) override;
    void AverageValues(const std::vector<uint32_t>& entries) override;
    void MoveDown(size_t start, size_t offset, size_t count) override;
    void AssignValues(const Map& other) override;

    size_t ValueSize() const override { return sizeof(Element); }
    uint8_t* ValueBytes() override { return reinterpret_cast<uint8_t*>(values.data()); }
    void ResizeValues(size_t count) override { values.resize(count); }

protected:
    using Map::Map;
};

template <class Element, class Scalar>
class __MapIndexed : public __Map<Element, Scalar> {
public:
    std::vector<uint32_t> indices;

    bool IsIndexed() const override { return true; }
    std::vector<uint32_t>* Indices() override { return &indices; }
    void Clear() override;
    void Reserve(size_t n) override;
    void AddItems(size_t n) override { AddIndices(n); }
    void AddItem() override { indices.push_back(kInvalidIndex); }
    void AddIndices(size_t n) override { indices.resize(indices.size() + n, kInvalidIndex); }
    void ReverseRange(size_t i, size_t j) override;
    void KeepUnflagged(const std::vector<bool>& deleted) override;
    void KeepMapped(const std::vector<uint32_t>& remap) override;
    void PurgeUnusedValues() override;
    void CopyValue(size_t from, size_t to) override;
    void AverageValues(const std::vector<uint32_t>&) override {}
    void MoveDown(size_t start, size_t offset, size_t count) override;
    void AssignValues(const Map& other) override;

protected:
    using __Map<Element, Scalar>::__Map;
};

class Map_Pos : public __Map<tvect::V3<double>, double> {
public:
    Map_Pos() : __Map(kTagPos) {}
};

class Map_Normal : public __Map<tvect::V3<float>, float> {
public:
    Map_Normal() : __Map(kTagNormal) {}
};

class Map_UV_i : public __MapIndexed<tvect::V2<float>, float> {
public:
    Map_UV_i() : __MapIndexed(kTagUV) {}
};

extern template class __Map<tvect::V3<double>, double>;
extern template class __Map<tvect::V3<float>, float>;
extern template class __Map<tvect::V2<float>, float>;
extern template class __MapIndexed<tvect::V2<float>, float>;

}  // namespace t3d

// Reading and storing the elements of bound variables.
#include "LIB_ArchiCad/controls/BoundValues.h"

#include <algorithm>
#include <cstring>

#include "tclass/Class.h"

namespace archiCad::ui {

namespace {

using tclass::ValueType;

// The member when it is a plain variable of one of the types, with storage of T's size.
template <class T>
const tclass::VarDress* MemberOf(const Binding& binding, ValueType a, ValueType b)
{
    // A non-null result also proves that binding.objects is set, because PlainVariable gives null
    // without a list. First and StoreEach rely on this and dereference the list unchecked.
    const tclass::VarDress* member = binding.PlainVariable();
    if (!member || (member->valueType != a && member->valueType != b)) return nullptr;
    // The cast in ElementIn is sound only when an element is exactly as large as T; with another
    // size, a read or store would touch neighbouring bytes.
    if (member->IsTransient() || member->elementSize != sizeof(T)) return nullptr;
    return member;
}

// The count is asked of each object because it can differ between them: with three elements, index
// 2 gives a pointer into the object and index 3 gives null.
template <class T>
const T* ElementIn(const tclass::VarDress& member, const tclass::Class* object, uint16_t index)
{
    if (!object || index >= member.GetElementCount(object)) return nullptr;
    return reinterpret_cast<const T*>(member.ElementAt(object, index));
}

// Copies bytes, so T must be a trivially copyable type. Text therefore goes through FirstText,
// which copies the string properly.
template <class T>
std::optional<T> First(const Binding& binding, uint16_t index, ValueType a, ValueType b)
{
    const tclass::VarDress* member = MemberOf<T>(binding, a, b);
    // The list can be set and still be empty, and front() on an empty vector is undefined.
    if (!member || binding.objects->empty()) return std::nullopt;
    const T* element = ElementIn<T>(*member, binding.objects->front(), index);
    if (!element) return std::nullopt;
    T value;
    std::memcpy(&value, element, sizeof value);
    return value;
}

// Stores `value` into the element of every object where `differs` says so; `changedAt` hears
// of each object (by its place in the list) that changed.
template <class T, class Differs, class Changed>
bool StoreEach(const Binding& binding, const tclass::VarDress& member, uint16_t index, const T& value, Differs differs,
               Changed changedAt)
{
    bool changed = false;
    // An object that is null or lacks the element is passed over, and the loop goes on to the
    // later ones.
    for (size_t i = 0; i < binding.objects->size(); ++i) {
        T* element = const_cast<T*>(ElementIn<T>(member, (*binding.objects)[i], index));
        if (!element || !differs(*element, value)) continue;
        *element = value;
        changed = true;
        // Runs after the assignment, so a listener that reads the object finds the new value
        // there.
        changedAt(i);
    }
    return changed;
}

// Needs only operator== of the element type, so one test serves numbers, strings and GUIDs.
constexpr auto kUnequal = [](const auto& element, const auto& value) { return !(element == value); };
constexpr auto kNoNotice = [](size_t) {};

}  // namespace

// At most one of the two attempts can succeed, since the member has a single value type. An int16
// is widened with its sign, so -5 stays -5.
std::optional<int32_t> FirstInteger(const Binding& binding, uint16_t index)
{
    if (auto wide = First<int32_t>(binding, index, ValueType::Int32, ValueType::Int32)) return wide;
    if (auto narrow = First<int16_t>(binding, index, ValueType::Int16, ValueType::Int16)) return *narrow;
    return std::nullopt;
}

// The result is wider than a byte so that both ranges fit: the bits 0xC8 read as 200 from a uint8
// member and as -56 from an int8 one.
std::optional<int32_t> FirstByte(const Binding& binding, uint16_t index)
{
    if (auto byte = First<uint8_t>(binding, index, ValueType::UInt8, ValueType::UInt8)) return *byte;
    if (auto byte = First<int8_t>(binding, index, ValueType::Int8, ValueType::Int8)) return *byte;
    return std::nullopt;
}

// A float is widened exactly, so a stored 0.1f comes back as about 0.100000001, not as the double
// 0.1.
std::optional<double> FirstReal(const Binding& binding, uint16_t index)
{
    if (auto wide = First<double>(binding, index, ValueType::Double, ValueType::Double)) return wide;
    if (auto narrow = First<float>(binding, index, ValueType::Float, ValueType::Float)) return *narrow;
    return std::nullopt;
}

std::optional<std::string> FirstText(const Binding& binding, uint16_t index)
{
    const tclass::VarDress* member = MemberOf<std::string>(binding, ValueType::Text, ValueType::Text);
    if (!member || binding.objects->empty()) return std::nullopt;
    const std::string* element = ElementIn<std::string>(*member, binding.objects->front(), index);
    // Returns a copy, which stays valid when the object's own string later changes. An empty
    // string is still a value, distinct from none.
    return element ? std::optional<std::string>(*element) : std::nullopt;
}

std::optional<tutil::Guid> FirstGuid(const Binding& binding, uint16_t index)
{
    return First<tutil::Guid>(binding, index, ValueType::Guid, ValueType::Guid);
}

bool StoreInteger(const Binding& binding, uint16_t index, int32_t value)
{
    if (const auto* member = MemberOf<int32_t>(binding, ValueType::Int32, ValueType::Int32))
        return StoreEach(binding, *member, index, value, kUnequal, kNoNotice);
    if (const auto* member = MemberOf<int16_t>(binding, ValueType::Int16, ValueType::Int16)) {
        // Clamped: wrapping to the low 16 bits would turn a large value into an unrelated one.
        const auto narrow = static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
        // The comparison uses the clamped number: 70000 becomes 32767, and an element already at
        // 32767 counts as unchanged. Wrapping would have stored 4464.
        return StoreEach(binding, *member, index, narrow, kUnequal, kNoNotice);
    }
    return false;
}

bool StoreByte(const Binding& binding, uint16_t index, uint8_t value)
{
    if (const auto* member = MemberOf<uint8_t>(binding, ValueType::UInt8, ValueType::Int8)) {
        // Both types pass the size check as one byte, but the element must be compared in its own
        // type. For the byte 200, an int8 element holding -56 is equal after the cast; compared
        // with 200 it would differ every time.
        if (member->valueType == ValueType::Int8)
            return StoreEach(binding, *member, index, static_cast<int8_t>(value), kUnequal, kNoNotice);
        return StoreEach(binding, *member, index, value, kUnequal, kNoNotice);
    }
    return false;
}

bool StoreReal(const Binding& binding, uint16_t index, double value, bool notify)
{
    // The argument is the object's place in the binding's list, as StoreEach counts it, so objects
    // skipped or left equal are not reported.
    const auto tell = [&](size_t object) {
        if (notify) binding.NotifyChanged(object);
    };
    // `!(a == b)` is also true when either is NaN.
    if (const auto* member = MemberOf<double>(binding, ValueType::Double, ValueType::Double))
        return StoreEach(binding, *member, index, value, kUnequal, tell);
    // Narrowed before the comparison: a float element can never equal the double 0.1, so without
    // the cast each repeated store would count as a change and notify again.
    if (const auto* member = MemberOf<float>(binding, ValueType::Float, ValueType::Float))
        return StoreEach(binding, *member, index, static_cast<float>(value), kUnequal, tell);
    return false;
}

bool StoreText(const Binding& binding, uint16_t index, const std::string& value)
{
    const auto* member = MemberOf<std::string>(binding, ValueType::Text, ValueType::Text);
    // A null member ends the expression with false before StoreEach dereferences it.
    return member && StoreEach(binding, *member, index, value, kUnequal, kNoNotice);
}

bool StoreGuid(const Binding& binding, uint16_t index, const tutil::Guid& value)
{
    const auto* member = MemberOf<tutil::Guid>(binding, ValueType::Guid, ValueType::Guid);
    return member && StoreEach(binding, *member, index, value, kUnequal, kNoNotice);
}

}  // namespace archiCad::ui

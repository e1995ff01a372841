// Text and byte forms of member variables, and the typed work on list members, whose
// std::vector element type follows from the value type.
#include "tclass/VarDress.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "foundation/Guid.h"
#include "foundation/NumberText.h"
#include "foundation/StringEscape.h"
#include "tclass/Class.h"

namespace tclass {

namespace {

// Calls `work` with a null pointer of the C++ type that holds one element of `type`.
template <class Work>
decltype(auto) WithElementType(ValueType type, Work&& work)
{
    switch (type) {
    case ValueType::Int8: return work(static_cast<int8_t*>(nullptr));
    case ValueType::UInt8: return work(static_cast<uint8_t*>(nullptr));
    case ValueType::Int16: return work(static_cast<int16_t*>(nullptr));
    case ValueType::Int32: return work(static_cast<int32_t*>(nullptr));
    case ValueType::Float: return work(static_cast<float*>(nullptr));
    case ValueType::Double: return work(static_cast<double*>(nullptr));
    case ValueType::Text: return work(static_cast<std::string*>(nullptr));
    case ValueType::Guid: break;
    }
    return work(static_cast<tutil::Guid*>(nullptr));
}

template <class T>
std::vector<T>& ListAt(const Class* object, uint64_t offset)
{
    auto* base = reinterpret_cast<uint8_t*>(const_cast<Class*>(object));
    return *reinterpret_cast<std::vector<T>*>(base + offset);
}

// The lenient integer reading of atoi (leading blanks, a sign, the digits, whatever
// follows passed over, no digits read as 0), but a number that T cannot hold gives no
// value instead of its low bits.
template <class T>
std::optional<T> IntFromText(const std::string& text)
{
    errno = 0;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(number);
}

template <class T>
std::optional<T> Finite(T value)
{
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// A finite number as its written text (6 significant digits of a float, 15 of a double)
// reads back, so that it is the same after the next save and read; the digits the format
// does not keep are gone at that save anyway. None when either is not finite.
template <class T>
std::optional<T> AsWritten(T value, std::string (*write)(T), T (*read)(const std::string&))
{
    if (!Finite(value)) return std::nullopt;
    return Finite(read(write(value)));
}

template <class T>
T Load(const void* element)
{
    T value;
    std::memcpy(&value, element, sizeof value);
    return value;
}

template <class T>
void Store(void* element, T value)
{
    std::memcpy(element, &value, sizeof value);
}

// Stores what the text gave; false, leaving the element as it was, when it gave nothing.
template <class T>
bool StoreRead(void* element, const std::optional<T>& value)
{
    if (!value) return false;
    Store(element, *value);
    return true;
}

std::string EnumToText(const EnumTable* table, int32_t value)
{
    if (table && value >= 0 && static_cast<size_t>(value) < table->size())
        return (*table)[static_cast<size_t>(value)].name;
    return tutil::IntToText(value);
}

// An entry name of the table, and a name that is not in it reads as 0; without a table
// a number.
template <class T>
std::optional<T> EnumFromText(const EnumTable* table, const std::string& text)
{
    if (!table) return IntFromText<T>(text);
    for (size_t i = 0; i < table->size(); ++i)
        if ((*table)[i].name == text) return static_cast<T>(i);
    return T(0);
}

}  // namespace

uint64_t VarDress::GetCount(const Class*) const { return count; }

bool VarDress::Equals(const Class* a, const Class* b, uint64_t index) const
{
    if (valueType != ValueType::Text) return Dress::Equals(a, b, index);
    return *reinterpret_cast<const std::string*>(ElementAt(a, index)) ==
           *reinterpret_cast<const std::string*>(ElementAt(b, index));
}

uint64_t VarDress::GetElementSize(const Class* object, uint64_t index) const
{
    if (IsFixedSize()) return elementSize;
    if (valueType == ValueType::Text) return reinterpret_cast<const std::string*>(ElementAt(object, index))->size() + 1;
    return 0;
}

std::string VarDress::ToText(const void* element) const
{
    switch (valueType) {
    case ValueType::Int8: return tutil::IntToText(Load<int8_t>(element));
    case ValueType::UInt8: return tutil::IntToText(Load<uint8_t>(element));
    case ValueType::Int16: return EnumToText(enumTable, Load<int16_t>(element));
    case ValueType::Int32: return EnumToText(enumTable, Load<int32_t>(element));
    case ValueType::Float: return tutil::FloatToText(Load<float>(element));
    case ValueType::Double: return tutil::DoubleToText(Load<double>(element));
    case ValueType::Text: return tutil::Quote(*static_cast<const std::string*>(element), '"', true);
    case ValueType::Guid: return tutil::GuidToString(*static_cast<const tutil::Guid*>(element));
    }
    return {};
}

bool VarDress::FromText(void* element, const std::string& text) const
{
    switch (valueType) {
    case ValueType::Int8: return StoreRead(element, IntFromText<int8_t>(text));
    case ValueType::UInt8: {
        std::optional<uint8_t> value = IntFromText<uint8_t>(text);
        if (boolean && value) value = *value != 0;
        return StoreRead(element, value);
    }
    case ValueType::Int16: return StoreRead(element, EnumFromText<int16_t>(enumTable, text));
    case ValueType::Int32: return StoreRead(element, EnumFromText<int32_t>(enumTable, text));
    case ValueType::Float:
        return StoreRead(element, AsWritten(tutil::ToFloat(text), &tutil::FloatToText, &tutil::ToFloat));
    case ValueType::Double:
        return StoreRead(element, AsWritten(tutil::ToDouble(text), &tutil::DoubleToText, &tutil::ToDouble));
    case ValueType::Text:
        // A raw CR that the line kept reads as the line break the writer will make of it,
        // so that the text is the same after the next save and read.
        *static_cast<std::string*>(element) = tutil::LineBreaksAsLf(tutil::Unescape(text));
        return true;
    case ValueType::Guid:
        *static_cast<tutil::Guid*>(element) = tutil::GuidFromString(tutil::Unescape(text));
        return true;
    }
    return true;
}

uint64_t VarDress::WriteBytes(uint8_t* destination, const Class* object, uint64_t index) const
{
    if (valueType != ValueType::Text) return Dress::WriteBytes(destination, object, index);
    const auto& text = *reinterpret_cast<const std::string*>(ElementAt(object, index));
    std::memcpy(destination, text.data(), text.size());
    destination[text.size()] = 0;
    return text.size() + 1;
}

void VarDress::ReadBytes(const uint8_t* source, Class* object, uint64_t index, uint64_t expectedSize) const
{
    if (boolean) {
        if (expectedSize == 0 || expectedSize == elementSize) Store<uint8_t>(ElementAt(object, index), source[0] != 0);
        return;
    }
    if (valueType != ValueType::Text) return Dress::ReadBytes(source, object, index, expectedSize);
    auto& text = *reinterpret_cast<std::string*>(ElementAt(object, index));
    const char* bytes = reinterpret_cast<const char*>(source);
    if (expectedSize == 0) {
        text.assign(bytes);
        return;
    }
    const void* nul = std::memchr(bytes, 0, expectedSize);
    text.assign(bytes, nul ? static_cast<const char*>(nul) - bytes : expectedSize);
}

void VarDress::CopyMember(const Class* source, Class* destination, uint64_t) const
{
    if (IsList()) {
        WithElementType(valueType, [&]<class T>(T*) { ListAt<T>(destination, offset) = ListAt<T>(source, offset); });
        return;
    }
    if (valueType == ValueType::Text) {
        for (uint64_t i = 0; i < count; ++i)
            *reinterpret_cast<std::string*>(ElementAt(destination, i)) =
                *reinterpret_cast<const std::string*>(ElementAt(source, i));
        return;
    }
    std::memcpy(ElementAt(destination, 0), ElementAt(source, 0), count * elementSize);
}

uint64_t VarDress::GetElementCount(const Class* object) const
{
    if (!IsList()) return count;
    return WithElementType(valueType, [&]<class T>(T*) -> uint64_t { return ListAt<T>(object, offset).size(); });
}

void VarDress::ResizeList(Class* object, uint64_t newCount) const
{
    if (!IsList()) return;
    WithElementType(valueType, [&]<class T>(T*) { ListAt<T>(object, offset).resize(newCount); });
}

const uint8_t* VarDress::ElementAt(const Class* object, uint64_t index) const
{
    if (!IsList()) return Dress::ElementAt(object, index);
    return WithElementType(valueType, [&]<class T>(T*) -> const uint8_t* {
        return reinterpret_cast<const uint8_t*>(ListAt<T>(object, offset).data() + index);
    });
}

}  // namespace tclass

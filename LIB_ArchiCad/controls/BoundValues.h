// The element a bound control shows: read from the first of its binding's objects and stored
// into every one of them. This is the value operations' one road into object memory; each
// access is checked against the member's value type, its element size (a binding-only member
// has no storage) and its element count in that very object, so that no index a layout or a
// group gave reaches past a member.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "LIB_ArchiCad/controls/Binding.h"
#include "foundation/Guid.h"

namespace archiCad::ui {

// The element at `index` of the first object; none when the objects' member is of another
// type or the first object has no such element.
std::optional<int32_t> FirstInteger(const Binding& binding, uint16_t index);  // int16, int32
std::optional<int32_t> FirstByte(const Binding& binding, uint16_t index);     // int8, uint8
std::optional<double> FirstReal(const Binding& binding, uint16_t index);      // float, double
std::optional<std::string> FirstText(const Binding& binding, uint16_t index);
std::optional<tutil::Guid> FirstGuid(const Binding& binding, uint16_t index);

// The value into the element at `index` of every object that has it, in list order, where
// the element differs; true when one changed. Numbers compare as numbers.
// An int16 member takes the value clamped to its range.
bool StoreInteger(const Binding& binding, uint16_t index, int32_t value);
// An int8 or uint8 member takes the byte.
bool StoreByte(const Binding& binding, uint16_t index, uint8_t value);
// A float member takes the value narrowed; an unordered comparison counts as a difference, so
// a NaN element is always rewritten. With `notify` the member's class hears of each object
// that changed.
bool StoreReal(const Binding& binding, uint16_t index, double value, bool notify);
bool StoreText(const Binding& binding, uint16_t index, const std::string& value);
bool StoreGuid(const Binding& binding, uint16_t index, const tutil::Guid& value);

}  // namespace archiCad::ui

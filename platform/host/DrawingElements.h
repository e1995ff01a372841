// The elements an add-on places in the 2D drawing of the library part being built: the
// host's element record of a type, first filled with the host's defaults for it, then
// created into the drawing. The record is a block of the host version's size whose fields
// the add-on reads and writes at their offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/host/AddOnInterface.h"

constexpr int32_t API_LineID = 19;
constexpr GSErrCode APIERR_BADELEMTYPE = static_cast<GSErrCode>(0x81060100);  // no element of that type here

// The element record of host version 26.
struct API_ElementRecord {
    static constexpr size_t kSize = 5272;
    // Fields of a line element.
    static constexpr size_t kTypeAt = 0;         // int32: the element type
    static constexpr size_t kPenAt = 128;        // int16
    static constexpr size_t kColourPenAt = 130;  // int16: the colour override pen
    static constexpr size_t kLineTypeAt = 132;   // int32
    static constexpr size_t kBeginAt = 200;      // two doubles: x, y
    static constexpr size_t kEndAt = 216;        // two doubles: x, y

    template <typename T>
    T Get(size_t offset) const
    {
        T value;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    }
    template <typename T>
    void Set(size_t offset, T value)
    {
        std::memcpy(bytes + offset, &value, sizeof value);
    }

    alignas(8) uint8_t bytes[kSize] = {};
};
static_assert(sizeof(API_ElementRecord) == API_ElementRecord::kSize);

// The record's type names the defaults asked for.
GSErrCode ACAPI_Element_GetDefaults(API_ElementRecord* element);
// Places the element in the part's 2D drawing; refused outside a drawing set up for it.
GSErrCode ACAPI_Element_Create(API_ElementRecord* element);

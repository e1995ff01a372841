// tutil::Guid: 16-byte identifiers held in the order of their text form,
// written as lower-case 8-4-4-4-12 hex and read back tolerantly.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>

namespace tutil {

struct Guid {
    std::array<uint8_t, 16> bytes{};  // byte 0 first, as in the text form

    bool IsNull() const;  // the all-zero GUID: "no GUID"
    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

// Exactly 32 hex digits, "-" anywhere ignored; anything else gives the all-zero GUID.
Guid GuidFromString(const std::string& text);
// 36 characters, lower case, no braces.
std::string GuidToString(const Guid& guid);
// A random version-4 GUID from the operating system's randomness.
Guid NewGuid();

}  // namespace tutil

// Byte offset of a reflected member inside its object, for the member creators of
// the class descriptors. Reflected classes are polymorphic (they derive from
// tclass::Class), so offsetof is only conditionally supported for them; GCC and Clang
// support it for single, non-virtual inheritance, which is the only shape used here.
#pragma once

#include <cstddef>

#define TCLASS_OFFSET(type, member)                                                                                   \
    ([]() constexpr {                                                                                                 \
        _Pragma("GCC diagnostic push") _Pragma(                                                                       \
            "GCC diagnostic ignored \"-Winvalid-offsetof\"") return static_cast<std::size_t>(offsetof(type, member)); \
        _Pragma("GCC diagnostic pop")                                                                                 \
    }())

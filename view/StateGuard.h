// Drawing-state scope guards: a widget that changes a piece of the device painter's state
// while it draws arms a guard over it first; when the scope ends, normally or through an
// exception, an armed guard writes the saved bytes back. No widget relies on state that
// another left behind.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tegl {

template <size_t Bytes>
class StateGuardOf {
public:
    StateGuardOf() = default;
    // Armed over `value`, with its current bytes.
    template <typename T>
    explicit StateGuardOf(T& value)
    {
        Arm(value);
    }
    ~StateGuardOf()
    {
        if (address) std::memcpy(address, saved.data(), Bytes);
    }
    StateGuardOf(const StateGuardOf&) = delete;
    StateGuardOf& operator=(const StateGuardOf&) = delete;

    template <typename T>
    void Arm(T& value)
    {
        static_assert(sizeof(T) == Bytes, "the guard restores exactly the bytes of the value");
        address = &value;
        std::memcpy(saved.data(), address, Bytes);
    }
    bool Armed() const { return address != nullptr; }

private:
    void* address = nullptr;
    std::array<uint8_t, Bytes> saved{};
};

// A one-byte flag, such as the painter's antialias switch.
using StateGuard1 = StateGuardOf<1>;

}  // namespace tegl

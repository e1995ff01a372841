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

// Saves Bytes bytes taken from one value or from a few values in order (each written
// back to its own address, so that they need not lie side by side).
template <size_t Bytes>
class StateGuardOf {
public:
    StateGuardOf() = default;
    // Armed over the values, with their current bytes.
    template <typename... T>
    explicit StateGuardOf(T&... values)
    {
        Arm(values...);
    }
    ~StateGuardOf()
    {
        size_t offset = 0;
        for (size_t i = 0; i < count_; ++i) {
            std::memcpy(pieces_[i].address, saved_.data() + offset, pieces_[i].size);
            offset += pieces_[i].size;
        }
    }
    StateGuardOf(const StateGuardOf&) = delete;
    StateGuardOf& operator=(const StateGuardOf&) = delete;

    template <typename... T>
    void Arm(T&... values)
    {
        static_assert(sizeof...(T) >= 1 && sizeof...(T) <= kMaxPieces, "a guard holds one to three values");
        static_assert((sizeof(T) + ...) == Bytes, "the guard restores exactly the bytes of its values");
        count_ = 0;
        size_t offset = 0;
        (Save(values, offset), ...);
    }
    bool Armed() const { return count_ != 0; }

private:
    static constexpr size_t kMaxPieces = 3;
    struct Piece {
        void* address = nullptr;
        size_t size = 0;
    };

    template <typename T>
    void Save(T& value, size_t& offset)
    {
        pieces_[count_++] = {&value, sizeof(T)};
        std::memcpy(saved_.data() + offset, &value, sizeof(T));
        offset += sizeof(T);
    }

    std::array<Piece, kMaxPieces> pieces_{};
    size_t count_ = 0;
    std::array<uint8_t, Bytes> saved_{};
};

// A one-byte flag, such as the painter's antialias switch.
using StateGuard1 = StateGuardOf<1>;
// A 4-byte value: the line width, the dash mode, the curve tolerance.
using StateGuard4 = StateGuardOf<4>;
// The stroke alignment with the corner rule (8 bytes), and the cap rule (4).
using StateGuard8x2 = StateGuardOf<12>;
// One RGBA colour.
using StateGuard16 = StateGuardOf<16>;
// The three colours (fill, stroke, text), or the 2D transform.
using StateGuard48 = StateGuardOf<48>;

}  // namespace tegl

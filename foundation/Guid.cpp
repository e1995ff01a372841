// tutil::Guid text and creation.
#include "foundation/Guid.h"

#include "foundation/HexDigits.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace tutil {

namespace {

// Fills `buffer` from the operating system: getrandom, or /dev/urandom where the kernel
// lacks it. Returns false only when neither works.
bool SystemRandom(uint8_t* buffer, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t got = getrandom(buffer + done, count - done, 0);
        if (got > 0) {
            done += static_cast<size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    if (done == count) return true;

    const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    while (done < count) {
        const ssize_t got = read(fd, buffer + done, count - done);
        if (got > 0) {
            done += static_cast<size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    close(fd);
    return done == count;
}

uint8_t HexValue(char c) {
    return HexPairToByte('0', c);
}

}  // namespace

bool Guid::IsNull() const {
    for (uint8_t b : bytes)
        if (b != 0) return false;
    return true;
}

Guid GuidFromString(const std::string& text) {
    Guid guid;
    size_t completed = 0;
    bool haveHigh = false;
    uint8_t high = 0;
    for (char c : text) {
        if (c == '-') continue;
        if (!IsHexDigit(c) || completed >= 16) return Guid{};
        if (!haveHigh) {
            high = HexValue(c);
            haveHigh = true;
        } else {
            guid.bytes[completed++] = static_cast<uint8_t>(high * 16 + HexValue(c));
            haveHigh = false;
        }
    }
    if (completed != 16 || haveHigh) return Guid{};
    return guid;
}

std::string GuidToString(const Guid& guid) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[guid.bytes[i] >> 4];
        text += digits[guid.bytes[i] & 0x0F];
    }
    return text;
}

Guid NewGuid() {
    Guid guid;
    if (!SystemRandom(guid.bytes.data(), guid.bytes.size())) {
        // No system randomness at all: a null GUID is the honest answer ("no GUID").
        return Guid{};
    }
    // Version 4 (random) in the high nibble of the third field's most significant byte,
    // variant 10xx in the fourth field's first byte; both in text order.
    guid.bytes[6] = static_cast<uint8_t>((guid.bytes[6] & 0x0F) | 0x40);
    guid.bytes[8] = static_cast<uint8_t>((guid.bytes[8] & 0x3F) | 0x80);
    return guid;
}

}  // namespace tutil

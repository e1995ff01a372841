// GUID creation from the kernel's randomness.
#include "platform/win/WinGuid.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace win {

namespace {

// Calls `read` for the rest of the buffer until it is full, the call fails or gives nothing;
// an interrupted call is tried again.
template <class Read>
void FillWith(uint8_t* buffer, size_t count, size_t& done, Read read)
{
    while (done < count) {
        const ssize_t got = read(buffer + done, count - done);
        if (got > 0) {
            done += static_cast<size_t>(got);
        } else if (!(got < 0 && errno == EINTR)) {
            break;
        }
    }
}

// Fills `buffer` from the operating system: getrandom, or /dev/urandom where the kernel
// lacks it. Returns false only when neither works.
bool SystemRandom(uint8_t* buffer, size_t count)
{
    size_t done = 0;
    FillWith(buffer, count, done, [](uint8_t* at, size_t size) { return getrandom(at, size, 0); });
    if (done == count) return true;

    const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    FillWith(buffer, count, done, [fd](uint8_t* at, size_t size) { return read(fd, at, size); });
    close(fd);
    return done == count;
}

}  // namespace

HRESULT CoCreateGuid(GUID* guid)
{
    if (!guid) return E_INVALIDARG;
    uint8_t bytes[16];
    *guid = GUID{};
    if (!SystemRandom(bytes, sizeof bytes)) return RPC_S_UUID_NO_ADDRESS;
    std::memcpy(guid, bytes, sizeof bytes);
    // Version 4 (random) in the high nibble of the third field, variant 10xx in the first
    // byte of the fourth.
    guid->Data3 = static_cast<uint16_t>((guid->Data3 & 0x0FFF) | 0x4000);
    guid->Data4[0] = static_cast<uint8_t>((guid->Data4[0] & 0x3F) | 0x80);
    return S_OK;
}

}  // namespace win

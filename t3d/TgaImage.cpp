// TGA decoding: header, skipped identification field and colour map, then the
// uncompressed or run-length encoded pixels, every read checked against the end.
#include "t3d/TgaImage.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <utility>

#include "foundation/Files.h"

namespace t3d {

namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr std::uint8_t kTypeTrueColour = 2;
constexpr std::uint8_t kTypeRunLength = 10;
// Header, identification field, largest colour map, then 65535 x 65535 pixels of four
// bytes, or of one byte each behind a packet byte when run-length encoded.
constexpr std::size_t kLargestFile = kHeaderSize + 255 + 65535u * 4u + std::size_t{65535} * 65535u * 5u;

std::uint16_t U16At(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

// Builds the pixel word of one file pixel; bytes a pixel does not give stay 0xFF.
void PutPixel(std::uint8_t* word, const std::uint8_t* from, std::size_t bytesPerPixel)
{
    if (bytesPerPixel == 1) {
        std::memset(word, from[0], 4);
        return;
    }
    word[3] = 0xFF;
    std::memcpy(word, from, bytesPerPixel);
}

}  // namespace

bool TgaImage::Read(const std::string& path, TgaStatus* why)
{
    TgaStatus status = TgaStatus::NotOpened;
    std::ifstream file;
    if (!tutil::IsDirectory(path)) {
        file.open(path, std::ios::binary | std::ios::ate);
    }
    const std::streamoff end = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (end >= 0) {
        // Bytes past the largest image a header can describe are never read.
        const std::size_t size = std::min(static_cast<std::size_t>(end), kLargestFile);
        const std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]);
        file.seekg(0);
        if (bytes && file.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(size))) {
            status = Decode(bytes.get(), size);
        }
    }
    if (status == TgaStatus::NotOpened) {
        *this = TgaImage();
    }
    if (why != nullptr) {
        *why = status;
    }
    return status == TgaStatus::Ok;
}

TgaStatus TgaImage::Decode(const std::uint8_t* data, std::size_t size)
{
    *this = TgaImage();
    if (data == nullptr || size < kHeaderSize) {
        return TgaStatus::TooShort;
    }
    const std::uint8_t idLength = data[0];
    const std::uint8_t colourMapType = data[1];
    const std::uint8_t type = data[2];
    const std::size_t colourMapLength = U16At(data + 5);
    const std::size_t colourMapEntryBytes = (data[7] + 7u) / 8u;
    const std::size_t w = U16At(data + 12);
    const std::size_t h = U16At(data + 14);
    const std::size_t bpp = data[16] / 8u;

    if (w == 0 || h == 0) {
        return TgaStatus::ZeroSize;
    }
    if (bpp != 1 && bpp != 3 && bpp != 4) {
        return TgaStatus::UnsupportedDepth;
    }
    if (type != kTypeTrueColour && type != kTypeRunLength) {
        return TgaStatus::UnsupportedType;
    }

    // A true-colour file may still carry a colour map; its entries are not pixels.
    std::size_t skip = idLength;
    if (colourMapType != 0) {
        skip += colourMapLength * colourMapEntryBytes;
    }
    if (size - kHeaderSize < skip) {
        return TgaStatus::HeaderPastEnd;
    }
    const std::uint8_t* pos = data + kHeaderSize + skip;
    const std::uint8_t* const end = data + size;
    const std::size_t pixelCount = w * h;
    const std::size_t available = static_cast<std::size_t>(end - pos);

    // Refuse before allocating: the size fields must fit what the file can hold.
    if (type == kTypeTrueColour) {
        if (available / bpp < pixelCount) {
            return TgaStatus::PixelsPastEnd;
        }
    } else if (available / (1 + bpp) < (pixelCount + 127) / 128) {
        return TgaStatus::PixelsPastEnd;
    }

    std::vector<std::uint8_t> words(pixelCount * 4);
    std::uint8_t* out = words.data();
    if (type == kTypeTrueColour) {
        for (std::size_t i = 0; i < pixelCount; ++i, pos += bpp, out += 4) {
            PutPixel(out, pos, bpp);
        }
    } else {
        std::size_t left = pixelCount;
        while (left > 0) {
            if (pos == end) {
                return TgaStatus::PixelsPastEnd;
            }
            const std::uint8_t packet = *pos++;
            const std::size_t count = (packet & 0x7Fu) + 1u;
            if (count > left) {
                return TgaStatus::PacketOverrun;
            }
            const bool run = packet >= 128;
            const std::size_t need = run ? bpp : count * bpp;
            if (static_cast<std::size_t>(end - pos) < need) {
                return TgaStatus::PixelsPastEnd;
            }
            if (run) {
                PutPixel(out, pos, bpp);
                for (std::size_t k = 1; k < count; ++k) {
                    std::memcpy(out + 4 * k, out, 4);
                }
                pos += bpp;
            } else {
                for (std::size_t k = 0; k < count; ++k, pos += bpp) {
                    PutPixel(out + 4 * k, pos, bpp);
                }
            }
            out += 4 * count;
            left -= count;
        }
    }

    pixels = std::move(words);
    width = static_cast<std::int32_t>(w);
    height = static_cast<std::int32_t>(h);
    bytesPerPixel = static_cast<std::int32_t>(bpp);
    return TgaStatus::Ok;
}

}  // namespace t3d

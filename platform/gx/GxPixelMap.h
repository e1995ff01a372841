// Pixel maps and images of the host's GX libraries. A pixel map's rows run from bottom
// to top; pixel type 0 holds four bytes per pixel (alpha, red, green, blue) without row
// padding, pixel type 3 one grey byte per pixel with rows padded to a multiple of 4
// bytes. GX::Image reads image files (PNG, JPEG, BMP, GIF and TGA, nothing else) and
// GX::ImageBase writes PNG files.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gs/GSErrCode.h"
#include "platform/gs/MemoryHandles.h"
#include "platform/io/FileTypeManager.h"
#include "platform/io/Location.h"

struct GSPixMap;
using GSPixMapHandle = GSPixMap*;

constexpr int32_t GXPixelType_ARGB32 = 0;
constexpr int32_t GXPixelType_Grey8 = 3;

// Null for a size out of range (each side 1 to 32767) or an unknown pixel type.
GSPixMapHandle GXCreateGSPixMap(int32_t width, int32_t height, int32_t pixelType, int32_t dpi, int32_t flags);
void GXDeleteGSPixMap(GSPixMapHandle pixMap);
int32_t GXGetGSPixMapWidth(GSPixMapHandle pixMap);
int32_t GXGetGSPixMapHeight(GSPixMapHandle pixMap);
int32_t GXGetGSPixMapPixelType(GSPixMapHandle pixMap);
int32_t GXGetGSPixMapRowBytes(GSPixMapHandle pixMap);
uint8_t* GXGetGSPixMapBaseAddr(GSPixMapHandle pixMap);

namespace GX {

// Decoding refuses pictures larger than this before it allocates their pixels.
constexpr int32_t MaxImageSide = 16384;
constexpr int64_t MaxImagePixels = int64_t{1} << 26;
// Files larger than this are not read.
constexpr int64_t MaxImageFileBytes = int64_t{1} << 28;

class Image {
public:
    Image() = default;
    // Decodes the file; an unreadable, undecodable or oversized file gives an empty image.
    explicit Image(const IO::Location& location);
    // Decodes the bytes of a handle; the type hint is not needed by the decoder.
    Image(GSConstHandle data, FTM::TypeID type);
    explicit Image(GSPixMapHandle pixMap);  // a copy
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool IsEmpty() const { return pixMap_ == nullptr; }
    // A new pixel map that the caller deletes, or null for an empty image.
    GSPixMapHandle ToGSPixMapHandle() const;

private:
    void Decode(const uint8_t* bytes, size_t size);
    GSPixMapHandle pixMap_ = nullptr;
};

class ImageBase {
public:
    // Writes the pixel map as a file of that type (the stand-in writes PNG only).
    static GSErrCode WriteFile(const IO::Location& location, FTM::TypeID type, GSPixMapHandle pixMap,
                               const void* options);
};

}  // namespace GX

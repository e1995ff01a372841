// The stand-in's pixel maps, decoded from image files by the stand-in's decoder and
// encoded to PNG files by stb_image_write.
#include "platform/gx/GxPixelMap.h"

#include <cstring>

#include <stb/stb_image_write.h>

#include "platform/gx/ImageDecoder.h"
#include "platform/io/IOFile.h"
#include "platform/win/WinAtomicFile.h"

// Keeps pixel maps as bottom-to-top rows in one byte vector and moves pictures between them and
// image files. The Image constructors for files and handles pass their bytes to Decode, which
// checks the header's size, decodes, and then flips the rows and reorders the channels into a new
// map. ImageBase::WriteFile undoes both steps, builds the PNG in memory and only then touches the
// file. Ownership is by plain pointer: an Image deletes its own map, while a map from
// GXCreateGSPixMap or ToGSPixMapHandle is the caller's to delete.
struct GSPixMap {
    int32_t width = 0, height = 0, pixelType = 0, rowBytes = 0;
    std::vector<uint8_t> bytes;
};

GSPixMapHandle GXCreateGSPixMap(int32_t width, int32_t height, int32_t pixelType, int32_t, int32_t)
{
    if (width < 1 || height < 1 || width > 32767 || height > 32767) return nullptr;
    if (pixelType != GXPixelType_ARGB32 && pixelType != GXPixelType_Grey8) return nullptr;
    auto* map = new GSPixMap;
    map->width = width;
    map->height = height;
    map->pixelType = pixelType;
    // Grey rows round up to a multiple of 4: width 5 gives 8 bytes and width 8 stays 8. Four-byte
    // pixels need no padding, so width 5 gives 20.
    map->rowBytes = pixelType == GXPixelType_ARGB32 ? width * 4 : (width + 3) / 4 * 4;
    // The product is taken in size_t because the largest map, 131068 bytes by 32767 rows, exceeds
    // a 32-bit signed integer. The zero fill also clears the row padding.
    map->bytes.assign(static_cast<size_t>(map->rowBytes) * static_cast<size_t>(height), 0);
    return map;
}

void GXDeleteGSPixMap(GSPixMapHandle pixMap) { delete pixMap; }
int32_t GXGetGSPixMapWidth(GSPixMapHandle pixMap) { return pixMap ? pixMap->width : 0; }
int32_t GXGetGSPixMapHeight(GSPixMapHandle pixMap) { return pixMap ? pixMap->height : 0; }
// Null answers -1 here, since 0 is a real pixel type.
int32_t GXGetGSPixMapPixelType(GSPixMapHandle pixMap) { return pixMap ? pixMap->pixelType : -1; }
int32_t GXGetGSPixMapRowBytes(GSPixMapHandle pixMap) { return pixMap ? pixMap->rowBytes : 0; }
uint8_t* GXGetGSPixMapBaseAddr(GSPixMapHandle pixMap) { return pixMap ? pixMap->bytes.data() : nullptr; }

namespace GX {

Image::Image(const IO::Location& location)
{
    IO::File file(location);
    uint64_t length = 0;
    // The upper limit also keeps the length within the 32 bits that ReadBin takes.
    if (file.Open(IO::File::ReadMode) != NoError || file.GetDataLength(&length) != NoError || length == 0 ||
        length > static_cast<uint64_t>(MaxImageFileBytes))
        return;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    uint32_t read = 0;
    if (file.ReadBin(reinterpret_cast<char*>(bytes.data()), static_cast<uint32_t>(length), &read) != NoError ||
        read != length)
        return;
    Decode(bytes.data(), bytes.size());
}

Image::Image(GSConstHandle data, FTM::TypeID)
{
    const int32_t size = BMGetHandleSize(data);
    // A null handle has size 0, so it is not dereferenced and the image stays empty.
    if (size > 0) Decode(reinterpret_cast<const uint8_t*>(*data), static_cast<size_t>(size));
}

Image::Image(GSPixMapHandle pixMap)
{
    // The pixels are copied, so the caller still owns and deletes its own map.
    if (pixMap) pixMap_ = new GSPixMap(*pixMap);
}

Image::~Image() { GXDeleteGSPixMap(pixMap_); }

GSPixMapHandle Image::ToGSPixMapHandle() const { return pixMap_ ? new GSPixMap(*pixMap_) : nullptr; }

void Image::Decode(const uint8_t* bytes, size_t size)
{
    int width = 0, height = 0, channels = 0;
    // The header alone first, so a picture that claims a huge size is refused before
    // the decoder allocates for it.
    if (!ReadImageHeader(bytes, size, width, height, channels)) return;
    // The pixel limit is needed beside the side limit: 8192 by 8192 is exactly 2^26 and passes,
    // while 16384 by 16384 passes the side test but is four times too many.
    if (width < 1 || height < 1 || width > MaxImageSide || height > MaxImageSide ||
        int64_t{width} * height > MaxImagePixels)
        return;
    // Only one-channel pictures stay grey; a grey picture with alpha has two channels and is
    // expanded to four.
    const bool grey = channels == 1;
    const DecodedPixels pixels = DecodeImage(bytes, size, grey ? 1 : 4, width, height);
    if (!pixels) return;
    GSPixMapHandle map = GXCreateGSPixMap(width, height, grey ? GXPixelType_Grey8 : GXPixelType_ARGB32, 72, 0);
    if (map) {
        for (int32_t row = 0; row < height; ++row) {
            // Decoded rows run from top to bottom, so with height 3 map row 0 takes decoded row 2.
            // They are packed without padding, which is why the two offsets use different row
            // lengths.
            const uint8_t* from = pixels.get() + static_cast<size_t>(height - 1 - row) * width * (grey ? 1 : 4);
            uint8_t* to = map->bytes.data() + static_cast<size_t>(row) * map->rowBytes;
            if (grey) {
                std::memcpy(to, from, static_cast<size_t>(width));
                continue;
            }
            for (int32_t x = 0; x < width; ++x, from += 4, to += 4) {
                // Alpha moves from last to first: 10, 20, 30, 255 becomes 255, 10, 20, 30.
                to[0] = from[3];
                to[1] = from[0];
                to[2] = from[1];
                to[3] = from[2];
            }
        }
    }
    pixMap_ = map;
}

namespace {

void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Appending keeps the output whole even if the encoder delivers it in several pieces.
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

GSErrCode ImageBase::WriteFile(const IO::Location& location, FTM::TypeID type, GSPixMapHandle pixMap, const void*)
{
    if (!pixMap || type != FTM::PngType) return ErrParam;
    const bool grey = pixMap->pixelType == GXPixelType_Grey8;
    const int channels = grey ? 1 : 4;
    // The encoder's copy has no row padding: a grey row of width 5 takes 5 bytes here and 8 in the
    // map.
    std::vector<uint8_t> topDown(static_cast<size_t>(pixMap->width) * pixMap->height * channels);
    for (int32_t row = 0; row < pixMap->height; ++row) {
        const uint8_t* from = pixMap->bytes.data() + static_cast<size_t>(pixMap->height - 1 - row) * pixMap->rowBytes;
        uint8_t* to = topDown.data() + static_cast<size_t>(row) * pixMap->width * channels;
        if (grey) {
            std::memcpy(to, from, static_cast<size_t>(pixMap->width));
            continue;
        }
        for (int32_t x = 0; x < pixMap->width; ++x, from += 4, to += 4) {
            // The reverse of the order in Decode, with alpha moved back to the end.
            to[0] = from[1];
            to[1] = from[2];
            to[2] = from[3];
            to[3] = from[0];
        }
    }
    std::vector<uint8_t> png;
    // The last argument is the packed row length, not the map's rowBytes. An encoding failure
    // returns before the destination is touched.
    if (!stbi_write_png_to_func(&AppendBytes, &png, pixMap->width, pixMap->height, channels, topDown.data(),
                                pixMap->width * channels))
        return ErrGeneral;
    // An image file is replaced whole or not at all.
    if (location.IsEmpty()) return IO::ErrNotFound;
    return win::WriteFileAtomically(location.ToPath().ToUtf8().c_str(), png.data(), png.size()) ? NoError : IO::ErrIO;
}

}  // namespace GX

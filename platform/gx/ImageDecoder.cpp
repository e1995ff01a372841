// The only place stb_image is compiled, with the decoders of PNG, JPEG, BMP, GIF and TGA
// alone: PNM, PSD, HDR and PIC are not in the program at all, and stb's functions stay
// inside this file.
#include "platform/gx/ImageDecoder.h"

#include <climits>

#include "platform/gx/ImageSignature.h"
#include "platform/gx/JpegHuffmanTables.h"
#include "platform/gx/PngChunks.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace GX {

namespace {

// stb_image sniffs every format it has; the signature decides first, so a file reaches
// only the decoder its first bytes name. A JPEG file whose Huffman tables would overrun
// the decoder's arrays never reaches it, nor a PNG file whose chunks state more bytes than
// it holds, for which the decoder would first allocate what they state.
bool Acceptable(const uint8_t* bytes, size_t size)
{
    if (size > static_cast<size_t>(INT_MAX)) return false;
    const ImageFormat format = ImageFormatOf(bytes, size);
    if (format == ImageFormat::jpeg) return JpegHuffmanTablesFit(bytes, size);
    if (format == ImageFormat::png) return PngChunksFit(bytes, size);
    return format != ImageFormat::none;
}

}  // namespace

void DecodedPixelsFree::operator()(uint8_t* pixels) const { stbi_image_free(pixels); }

bool ReadImageHeader(const uint8_t* bytes, size_t size, int& width, int& height, int& channels)
{
    if (!Acceptable(bytes, size)) return false;
    return stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels) != 0;
}

DecodedPixels DecodeImage(const uint8_t* bytes, size_t size, int channels, int& width, int& height)
{
    if (!Acceptable(bytes, size) || channels < 1 || channels > 4) return nullptr;
    int fileChannels = 0;
    return DecodedPixels(
        stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &fileChannels, channels));
}

}  // namespace GX

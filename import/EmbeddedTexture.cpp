// Embedded textures: the image file bytes or raw texels of the model-import library's
// texture record, checked against the picture limits before they are copied.
#include "import/EmbeddedTexture.h"

#include <assimp/texture.h>

#include <cstring>

#include "libpart/te3d/TextureImages.h"
#include "platform/gx/GxPixelMap.h"
#include "t3d/EmbeddedImage.h"

namespace {

// The extension of an image file that is written as it is, told by its first bytes;
// empty for any other file.
std::string KeptFormat(const uint8_t* bytes, size_t size)
{
    const auto startsWith = [&](const char* magic, size_t length) {
        return size >= length && std::memcmp(bytes, magic, length) == 0;
    };
    if (startsWith("\x89PNG\r\n\x1a\n", 8)) return "png";
    if (startsWith("\xFF\xD8\xFF", 3)) return "jpg";
    if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6)) return "gif";
    if (startsWith("BM", 2)) return "bmp";
    return {};
}

}  // namespace

std::shared_ptr<const t3d::EmbeddedImage> ReadEmbeddedTexture(const aiTexture& texture, const std::string& baseName)
{
    if (texture.pcData == nullptr || texture.mWidth == 0) return nullptr;
    auto embedded = std::make_shared<t3d::EmbeddedImage>();
    if (texture.mHeight == 0) {
        // A compressed picture: mWidth is its size in bytes.
        if (texture.mWidth > static_cast<uint64_t>(GX::MaxImageFileBytes)) return nullptr;
        const auto* bytes = reinterpret_cast<const uint8_t*>(texture.pcData);
        const std::string format = KeptFormat(bytes, texture.mWidth);
        if (!format.empty()) {
            embedded->fileBytes.assign(bytes, bytes + texture.mWidth);
            embedded->fileName = baseName + "." + format;
            return embedded;
        }
        if (!te3d::DecodeImageBytes(embedded->texels, bytes, texture.mWidth)) return nullptr;
        embedded->fileName = baseName + ".png";
        return embedded;
    }
    // Raw texels, mWidth x mHeight, rows from the top, each blue, green, red, alpha.
    const uint64_t count = uint64_t{texture.mWidth} * texture.mHeight;
    if (texture.mWidth > GX::MaxImageSide || texture.mHeight > GX::MaxImageSide ||
        count > static_cast<uint64_t>(GX::MaxImagePixels))
        return nullptr;
    t3d::Image& image = embedded->texels;
    image.width = texture.mWidth;
    image.height = texture.mHeight;
    image.channels = 4;
    image.sampleBits = 8;
    image.pixels.resize(static_cast<size_t>(count) * 4);
    for (size_t i = 0; i < count; ++i) {
        const aiTexel& texel = texture.pcData[i];
        uint8_t* to = image.pixels.data() + i * 4;
        to[0] = texel.r;
        to[1] = texel.g;
        to[2] = texel.b;
        to[3] = texel.a;
    }
    embedded->fileName = baseName + ".png";
    return embedded;
}

// Fuzz target of the picture readers a texture goes through: any bytes, as a picture the
// model embeds (the host's decoder behind its signature check) and as a texture file
// named ".tga" (the add-on's TGA reader), must decode or be refused without a read out of
// bounds. Bytes of no known signature never reach a decoder; a decoded image has 1 or 4
// channels, a size within the host's limits and exactly its pixels; a refused one is
// empty; and when both readers take the bytes they agree on the size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "libpart/te3d/Texture.h"
#include "libpart/te3d/TextureImages.h"
#include "platform/gx/GxPixelMap.h"
#include "platform/gx/ImageSignature.h"
#include "t3d/Image.h"
#include "tests/common/TempFolder.h"

namespace {

void CheckImage(const t3d::Image& image, bool decoded)
{
    if (!decoded) {
        if (image.width != 0 || image.height != 0 || !image.pixels.empty()) std::abort();
        return;
    }
    if (image.channels != 1 && image.channels != 4) std::abort();
    if (image.width < 1 || image.height < 1 || image.width > GX::MaxImageSide || image.height > GX::MaxImageSide)
        std::abort();
    if (image.pixels.size() != size_t{image.width} * image.height * image.channels) std::abort();
}

// The texture file, one per process, rewritten for every input.
const tsltest::TempFolder& Folder()
{
    static const tsltest::TempFolder folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    t3d::Image embedded;
    const bool viaHost = te3d::DecodeImageBytes(embedded, data, size);
    if (viaHost && GX::ImageFormatOf(data, size) == GX::ImageFormat::none) std::abort();
    CheckImage(embedded, viaHost);

    std::ofstream(Folder().Host() + "/texture.tga", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    te3d::Texture texture;
    texture.path = {Folder().Path("texture.tga"), ""};
    texture.pathSource = {0, 0};
    te3d::LoadImageFile(texture, true);
    const t3d::Image& file = *texture.image;
    const bool viaAddOn = !file.pixels.empty();
    CheckImage(file, viaAddOn);

    if (viaHost && viaAddOn && (embedded.width != file.width || embedded.height != file.height)) std::abort();
    return 0;
}

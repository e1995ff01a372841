// Icons of scenes and textures for the item list: built once from the item's own picture
// and kept by the item, so that a refresh of the whole tree costs no image work.
#include "libpart/te3d/TreeIcons.h"

#include <algorithm>
#include <cmath>

#include "libpart/te3d/PreviewIcons.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "libpart/te3d/TextureImages.h"
#include "platform/dg/DGIcon.h"

namespace te3d {

namespace {

constexpr std::array<float, 4> kTransparent = {0, 0, 0, 0};
constexpr std::array<float, 4> kFaintBlack = {0, 0, 0, 0.4f};

t3d::Image RedSquare(uint32_t size)
{
    t3d::Image square;
    square.width = square.height = size;
    square.channels = 4;
    square.pixels.resize(size_t{size} * size * 4);
    // The resize has already zeroed all bytes, so only red and alpha need writing.
    for (size_t i = 0; i < square.pixels.size(); i += 4) {
        square.pixels[i] = 255;
        square.pixels[i + 3] = 255;
    }
    return square;
}

// Guards the pointer walk in WidenToFourChannels and the division by the longer side in
// TexturePicture. The product is taken in size_t, and it counts one byte per sample, so sampleBits
// needs its own test.
bool HasWholePixels(const t3d::Image& image)
{
    return image.width > 0 && image.height > 0 && image.channels > 0 &&
           image.pixels.size() >= size_t{image.width} * image.height * image.channels;
}

}  // namespace

t3d::Image WidenToFourChannels(const t3d::Image& image)
{
    if (image.channels == 4) return image;
    if (!HasWholePixels(image) || image.channels > 4 || image.sampleBits != 8) return {};
    t3d::Image wide;
    wide.width = image.width;
    wide.height = image.height;
    wide.channels = 4;
    const size_t count = size_t{image.width} * image.height;
    wide.pixels.resize(count * 4);
    const uint8_t* in = image.pixels.data();
    uint8_t* out = wide.pixels.data();
    for (size_t i = 0; i < count; ++i, in += image.channels, out += 4) {
        // With one or two channels the first byte is the grey level and is repeated: {90} becomes
        // {90, 90, 90, 255}, and {90, 128} becomes {90, 90, 90, 128}.
        const bool grey = image.channels < 3;
        out[0] = in[0];
        out[1] = grey ? in[0] : in[1];
        out[2] = grey ? in[0] : in[2];
        out[3] = image.channels == 2 ? in[1] : 255;
    }
    return wide;
}

t3d::Image SquaredWithMargins(const t3d::Image& image, uint32_t margin)
{
    // For 100×61 with margin 2 the side is 100 and padY is 39, so 21 rows go before and 22 after,
    // giving 104×104.
    const uint32_t side = std::max(image.width, image.height);
    const uint32_t padX = side - image.width, padY = side - image.height;
    t3d::Image square;
    square.AssignWithMargins(image, padX / 2 + margin, padX - padX / 2 + margin, padY / 2 + margin,
                             padY - padY / 2 + margin, kTransparent);
    return square;
}

t3d::Image Dimmed(const t3d::Image& image)
{
    t3d::Image dimmed = image;
    if (dimmed.channels < 4) return dimmed;
    // Starts at the first alpha byte and steps by whole pixels. Adding 0.5 before the floor rounds
    // to nearest: 129 gives 51.6 and becomes 52.
    for (size_t i = 3; i < dimmed.pixels.size(); i += dimmed.channels)
        dimmed.pixels[i] = static_cast<uint8_t>(std::floor(dimmed.pixels[i] * 0.4 + 0.5));
    return dimmed;
}

const DG::Icon& Scene::GetThumbnailIcon()
{
    // Once the icon is set, a changed snapshot has no effect here until thumbnailIcon is reset.
    if (thumbnailIcon) return *thumbnailIcon;
    squareImage = snapshot.width == snapshot.height ? snapshot : SquaredWithMargins(snapshot, 0);
    // The square keeps the thumbnail's channels; the host icon takes four.
    thumbnailIcon = IconFromPicture(WidenToFourChannels(squareImage));
    return *thumbnailIcon;
}

const DG::Icon& Scene::GetDimmedThumbnailIcon()
{
    if (dimmedThumbnailIcon) return *dimmedThumbnailIcon;
    // Called for its side effect: it fills squareImage, which the dimmed icon is made from.
    GetThumbnailIcon();
    dimmedThumbnailIcon = IconFromPicture(WidenToFourChannels(Dimmed(squareImage)));
    return *dimmedThumbnailIcon;
}

// Every image is widened by its own channel count, so grey, grey-alpha and colour images
// all keep their looks.
t3d::Image TexturePicture(Texture& texture, uint32_t size, uint32_t margin)
{
    // This must come before the pointer is taken, since loading may set texture.image. Without
    // force a failed load is not tried again, and the red square is shown.
    if (!texture.image || texture.image->pixels.empty()) LoadImageFile(texture, false);
    const t3d::Image* picture = texture.image.get();
    // Signed 64-bit, so a margin too large for the size goes negative and is caught below instead
    // of wrapping.
    const int64_t inner = int64_t{size} - 2 * (int64_t{margin} + 1);
    if (!picture || !HasWholePixels(*picture) || inner <= 0) return RedSquare(size);
    // For a 64×32 picture, size 20 and margin 1, inner is 16 and the factor 0.25: scaled to 16×8,
    // framed to 18×10, then squared to 20×20.
    const double factor = static_cast<double>(inner) / std::max(picture->width, picture->height);
    t3d::Image scaled;
    // A side never shrinks to nothing, so a long thin texture still shows as a line.
    scaled.AssignResized(*picture, std::max(1u, static_cast<uint32_t>(picture->width * factor)),
                         std::max(1u, static_cast<uint32_t>(picture->height * factor)));
    t3d::Image framed;
    framed.AssignWithMargins(WidenToFourChannels(scaled), 1, 1, 1, 1, kFaintBlack);
    if (framed.width != framed.height || margin != 0) framed = SquaredWithMargins(framed, margin);
    return framed.pixels.empty() ? RedSquare(size) : framed;
}

// Size and margin count only on the call that builds the icon; later calls return the kept one
// whatever they pass.
const DG::Icon& Texture::GetIcon(uint32_t size, uint32_t margin)
{
    if (!treeIcon) treeIcon = IconFromPicture(TexturePicture(*this, size, margin));
    return *treeIcon;
}

// Kept apart from treeIcon, so the two can be built at different sizes; here too the first call's
// size and border decide.
const DG::Icon& Texture::GetPreviewIcon(uint32_t size, uint32_t border)
{
    if (!previewIcon) previewIcon = IconFromPicture(TexturePicture(*this, size, border));
    return *previewIcon;
}

}  // namespace te3d

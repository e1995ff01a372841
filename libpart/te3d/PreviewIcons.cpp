// Preview icons of materials and scenes.
#include "libpart/te3d/PreviewIcons.h"

#include <algorithm>

#include "libpart/te3d/Material.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "libpart/te3d/TextureImages.h"
#include "platform/dg/DGIcon.h"

namespace te3d {

namespace {

// Turns textures, rendered materials and scene snapshots into icons that are built on first
// request and kept in the material or scene they belong to. A picture is scaled, framed with
// transparent margins and converted by IconFromPicture; the rendered and snapshot pictures also
// get a minimum alpha on the way. The kept icon is returned whatever size or margin a later call
// passes, so a new size or picture shows only after the owner's pointer is reset.
constexpr std::array<float, 4> kTransparent = {0, 0, 0, 0};
constexpr float kFaintAlpha = 0.1f;

// The material's texture picture for a preview channel, fitted into side × side. A
// material has one texture channel: the second channel has no picture.
t3d::Image ChannelPicture(Material& material, int channel, uint32_t side)
{
    t3d::Image fitted;
    auto* texture = dynamic_cast<Texture*>(material.GetTexture(false));
    if (channel != 0 || !texture || side == 0) return fitted;
    // Does nothing when a load was already tried. A failed load leaves the picture empty, hence
    // the pixel check that follows.
    LoadImageFile(*texture, false);
    // Both sides become `side`, so proportions are not kept here, unlike in FramedPreviewPicture.
    if (texture->image && !texture->image->pixels.empty()) fitted.AssignResized(*texture->image, side, side);
    return fitted;
}

const DG::Icon& MaterialIcon(Material& material, std::unique_ptr<DG::Icon>& cached, int channel, uint32_t size,
                             uint32_t margin)
{
    if (cached) return *cached;
    // Guards the unsigned subtraction: size 10 with margin 6 gives 0 instead of wrapping to a huge
    // side.
    const uint32_t side = size > 2 * margin ? size - 2 * margin : 0;
    const t3d::Image picture = ChannelPicture(material, channel, side);
    if (picture.pixels.empty()) {
        // The empty icon is kept too, so a material without a picture is not examined again at
        // each call.
        cached = std::make_unique<DG::Icon>();
        return *cached;
    }
    t3d::Image framed;
    framed.AssignWithMargins(picture, margin, margin, margin, margin, kTransparent);
    if (channel == 1) CompositeOverColour(framed, 0, 0, 0, kFaintAlpha);
    cached = IconFromPicture(framed);
    return *cached;
}

}  // namespace

void CompositeOverColour(t3d::Image& image, float red, float green, float blue, float minimumAlpha)
{
    if (image.channels != 4) return;
    const float background[3] = {red, green, blue};
    // The smaller of the two counts keeps the loop inside the buffer when it holds fewer pixels
    // than width × height.
    const size_t count = std::min(image.pixels.size() / 4, size_t{image.width} * image.height);
    for (size_t i = 0; i < count; ++i) {
        uint8_t* pixel = image.pixels.data() + 4 * i;
        // Alpha is read before the colours change and written last, since each colour is weighted
        // by the old value. Over black, a red of 200 with alpha 128 becomes 100.
        const float alpha = pixel[3] / 255.0f;
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<uint8_t>((pixel[c] / 255.0f * alpha + background[c] * (1 - alpha)) * 255.0f);
        // With a minimum of 0.1 a fully transparent pixel ends at alpha 25, as 25.5 is cut off.
        pixel[3] = static_cast<uint8_t>(std::max(minimumAlpha, alpha) * 255.0f);
    }
}

t3d::Image FramedPreviewPicture(const t3d::Image& picture, uint32_t size, uint32_t margin)
{
    t3d::Image result;
    const uint32_t longer = std::max(picture.width, picture.height);
    if (picture.pixels.empty() || longer == 0 || size <= 2 * margin) return result;
    const uint64_t side = size - 2 * margin;
    // Whole-number arithmetic: 200 × 60 / 200 must not come out as 59.
    const auto width = static_cast<uint32_t>(uint64_t{picture.width} * side / longer);
    const auto height = static_cast<uint32_t>(uint64_t{picture.height} * side / longer);
    t3d::Image resized;
    // A very thin picture would round down to nothing: 1000 × 2 scaled to a side of 100 gives
    // height 0, raised to 1 here.
    resized.AssignResized(picture, std::max(width, 1u), std::max(height, 1u));
    if (resized.width != resized.height || margin != 0) {
        const uint32_t square = std::max(resized.width, resized.height);
        // The halves are taken separately so that an odd difference is not lost: 31 splits into 15
        // and 16. A 200 × 100 picture with size 64 and margin 2 becomes 60 × 30, then gets 17 rows
        // at both top and bottom, 64 × 64 in all.
        const uint32_t padX = square - resized.width, padY = square - resized.height;
        result.AssignWithMargins(resized, padX / 2 + margin, padX - padX / 2 + margin, padY / 2 + margin,
                                 padY - padY / 2 + margin, kTransparent);
    } else {
        result = resized;
    }
    CompositeOverColour(result, 0, 0, 0, kFaintAlpha);
    return result;
}

std::unique_ptr<DG::Icon> IconFromPicture(const t3d::Image& picture)
{
    // The dereference relies on GsPixMapToImage returning an empty image, not null, for a picture
    // it cannot convert.
    return std::make_unique<DG::Icon>(*GsPixMapToImage(picture));
}

const DG::Icon& Material::GetPrimaryTextureIcon(uint32_t size, uint32_t margin)
{
    return MaterialIcon(*this, primaryIcon, 0, size, margin);
}

const DG::Icon& Material::GetSecondaryTextureIcon(uint32_t size, uint32_t margin)
{
    return MaterialIcon(*this, secondaryIcon, 1, size, margin);
}

const DG::Icon& Material::GetPreviewSceneIcon(uint32_t size, uint32_t border)
{
    if (previewSceneIcon) return *previewSceneIcon;
    const uint32_t side = size > 2 * border ? size - 2 * border : 0;
    int32_t status = 0;
    const std::unique_ptr<t3d::Image> rendered = RenderPreview(*this, side, side, status);
    t3d::Image framed;
    // The returned picture alone decides whether there is something to frame; otherwise `framed`
    // stays empty and an empty icon is kept.
    if (rendered && !rendered->pixels.empty()) {
        framed.AssignWithMargins(*rendered, border, border, border, border, kTransparent);
        CompositeOverColour(framed, 0, 0, 0, kFaintAlpha);
    }
    previewSceneIcon = framed.pixels.empty() ? std::make_unique<DG::Icon>() : IconFromPicture(framed);
    return *previewSceneIcon;
}

const DG::Icon& Scene::GetPreviewIcon(uint32_t size, uint32_t margin)
{
    if (!previewIcon) previewIcon = IconFromPicture(FramedPreviewPicture(snapshot, size, margin));
    return *previewIcon;
}

}  // namespace te3d

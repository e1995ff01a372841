// A material's entry in the active scene's material block: the slot rules and the entry
// built from the material or from the host material it names.
#include <cstring>

#include "Src/achost/HostAttributes.h"
#include "Src/achost/HostText.h"
#include "foundation/Color.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "platform/gs/UniString.h"
#include "t3d/TexturePlacement.h"

namespace te3d {

namespace {

// Gives a material its record in the active scene's material block and fills it. UploadToDevice
// settles the index first, then has BuildEntry assemble the record and copies it into the mapped
// block. The sign of gpuIndex carries the state between calls: a stale or unwritten entry is held
// negated until an upload restores it. Host textures are kept in the scene's list, so materials
// naming the same path share one texture object.
constexpr float kLeastShininess = 1e-5f;
// The value of type that makes BuildEntry read the host's attribute instead of the members.
constexpr int16_t kHostMaterialType = 1;

void Store(float target[3], const tvect::V3<float>& value)
{
    target[0] = value.x;
    target[1] = value.y;
    target[2] = value.z;
}

tvect::V3<float> ToV3(const API_RGBColor& colour)
{
    return {static_cast<float>(colour.f_red), static_cast<float>(colour.f_green), static_cast<float>(colour.f_blue)};
}

// The colour with its HSV value multiplied by the factor.
tvect::V3<float> ScaledValue(const tvect::V3<float>& rgb, float factor)
{
    // Hue and saturation stay as they are: (0.8, 0.4, 0.4) with factor 0.5 gives (0.4, 0.2, 0.2).
    tvect::V3<float> hsv = tvect::RgbToHsv(rgb);
    hsv.z *= factor;
    return tvect::HsvToRgb(hsv);
}

Texture* HostTexture(Scene& scene, const std::string& path)
{
    // A linear search by first path, so a path already met adds no second texture.
    for (const std::unique_ptr<Texture>& texture : scene.hostTextures)
        if (!texture->path.empty() && texture->path[0] == path) return texture.get();
    auto texture = std::make_unique<Texture>();
    texture->path[0] = path;
    scene.hostTextures.push_back(std::move(texture));
    // The scene owns the texture; the raw pointer survives growth of the list, since only the
    // unique_ptr moves.
    return scene.hostTextures.back().get();
}

}  // namespace

Buffer_Material DefaultMaterialEntry()
{
    Buffer_Material entry;
    Store(entry.diffuseColor, {0.6f, 0.6f, 0.6f});
    Store(entry.fillColor, {1, 1, 1});
    entry.diffuseAtt = 1.0f;
    entry.ambientAtt = 0.8f;
    entry.shininess = 1.0f;
    entry.isTextureAlphaEnabled = 1;
    return entry;
}

Buffer_Material Material::BuildEntry(Scene& activeScene)
{
    Buffer_Material entry;
    // Cleared first, so a material that lost its texture doesn't keep the pointer of an earlier
    // build.
    gpuTexture = nullptr;
    API_AttributeRecord host;
    // When the host attribute can't be read, the material falls back to its own members in the
    // else branch.
    if (type == kHostMaterialType && achost::GetAttribute(API_MaterialID, ACmaterial, &host, nullptr)) {
        Store(entry.diffuseColor, ToV3(host.surfaceRGB));
        // Host percentages become factors: 75 gives 0.75. The shine below is divided by 10000, so
        // 5000 gives 0.5.
        entry.diffuseAtt = host.diffusePc / 100.0f;
        entry.ambientAtt = host.ambientPc / 100.0f;
        Store(entry.specularColor, ScaledValue(ToV3(host.specularRGB), host.specularPc / 100.0f));
        Store(entry.emissionColor, ToV3(host.emissionRGB));
        entry.transparency = host.transpPc / 100.0f;
        entry.shininess = host.shine / 10000.0f;
        if (host.texture.fileName[0] != 0) {
            const std::string path = achost::FromUniString(GS::UniString(host.texture.fileName));
            gpuTexture = HostTexture(activeScene, path);
            // The host stores the size of one picture, the entry its reciprocal: a size of 2 gives
            // a scale of 0.5. A size of 0 gives 0 instead of a division by zero.
            entry.uvScale[0] = host.texture.xSize != 0 ? static_cast<float>(1.0 / host.texture.xSize) : 0.0f;
            entry.uvScale[1] = host.texture.ySize != 0 ? static_cast<float>(1.0 / host.texture.ySize) : 0.0f;
        }
    } else {
        Store(entry.diffuseColor, diffuse);
        Store(entry.specularColor, ScaledValue(specular, specularAtt));
        Store(entry.emissionColor, ScaledValue(emissive, emissiveAtt));
        entry.diffuseAtt = diffuseAtt;
        entry.ambientAtt = ambient;
        entry.shininess = shininess;
        entry.transparency = transparentFactor;
        if (!disableTexture) {
            // The cast yields null for a missing texture or one of another class; the uv scale
            // then keeps the entry's default.
            gpuTexture = dynamic_cast<Texture*>(GetTexture(false));
            const t3d::TexturePlacement* placement = gpuTexture ? FindSlotOfChannel() : nullptr;
            if (placement) {
                entry.uvScale[0] = placement->scale.x;
                entry.uvScale[1] = placement->scale.y;
            }
        }
    }
    // These fields come from the material itself in both cases, also when the surface was read
    // from the host.
    Store(entry.fillColor, fillColor);
    entry.mode2d = mode2D;
    entry.isFillTextureEnabled = enableFillTexture ? 1 : 0;
    entry.isTextureAlphaEnabled = textureAlphaAsTransparency ? 1 : 0;
    // The shaders raise to this power: zero or less would give no highlight or infinities.
    if (!(entry.shininess > 0)) entry.shininess = kLeastShininess;
    return entry;
}

void Material::UploadToDevice(Scene& activeScene)
{
    GpuBlock& block = activeScene.materialBlock;
    if (tgl::SlotNeedsNew(gpuIndex)) {
        // A block without an element size counts as capacity 0, which avoids a division by zero.
        const uint32_t capacity = block.elementSize ? block.byteSize / block.elementSize : 0;
        const uint32_t used = block.usedCount;
        if (capacity < used) {
            // The block overflowed already and grows for the next frame; count the demand once.
            if (gpuIndex != tgl::kSlotFull) {
                block.usedCount = used + 1;
                gpuIndex = tgl::kSlotFull;
            }
            return;
        }
        // The demand is counted even when the entry is refused. With capacity 64 and 64 used, the
        // count becomes 65 and the material is marked full; the next new material then takes the
        // overflow branch above.
        block.usedCount = used + 1;
        // The highest index given out is 32766, so the index and its negation both fit in int16_t.
        if (used + 1 > capacity || used > static_cast<uint32_t>(INT16_MAX - 1)) {
            if (block.context) block.context->changeFlags |= kChangeEntryWritten;
            gpuIndex = tgl::kSlotFull;
            return;
        }
        gpuIndex = static_cast<int16_t>(used);
    } else if (gpuIndex < 0) {
        // A stale entry keeps its place: -5 becomes 5 and is overwritten below without raising
        // usedCount.
        gpuIndex = static_cast<int16_t>(-gpuIndex);
    }
    const Buffer_Material entry = BuildEntry(activeScene);
    if (!block.ReserveMaterialEntries(static_cast<uint32_t>(gpuIndex) + 1)) {
        // Not written: draw with the default entry and write this entry again next time.
        if (gpuIndex > 0) gpuIndex = static_cast<int16_t>(-gpuIndex);
        return;
    }
    std::memcpy(static_cast<uint8_t*>(block.mapped) + size_t{static_cast<uint32_t>(gpuIndex)} * sizeof entry, &entry,
                sizeof entry);
}

}  // namespace te3d

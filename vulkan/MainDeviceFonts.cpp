// The device's font atlases: one per UI scale, each with the nine faces of the three UI
// font files in the three text sizes.
#include "vulkan/MainDevice.h"

#include <cmath>

#include "vulkan/FontFaces.h"

namespace tegl {

std::vector<tgl::FontAtlas::Face> TVulkan::FontFaces() const
{
    std::vector<tgl::FontAtlas::Face> faces;
    for (float size : {normalTextSize, smallTextSize, bigTextSize})
        for (const char* file : {regularFontFile, boldFontFile, italicFontFile})
            faces.push_back({faces.empty() ? 4 : 0, file, size, {}, {}});
    return faces;
}

tgl::FontAtlas* TVulkan::GetFontAtlas(float scale)
{
    // A scale that is no positive number would divide every glyph size by zero, and NaN
    // cannot be ordered in the map.
    if (!std::isfinite(scale) || scale <= 0) scale = 1.0f;
    tgl::BuiltInFace();  // parses the built-in face and registers the fallback fonts once
    auto [entry, made] = fontAtlases.try_emplace(scale);
    if (!made) return entry->second.get();
    entry->second = std::make_unique<tgl::FontAtlas>();
    entry->second->Setup(uploadCommands, &gpu.changeFlags, FontFaces(), scale, 1024, 128, 2048);
    return entry->second.get();
}

void TVulkan::DestroyFontAtlases()
{
    if (device.logicalDevice)
        for (auto& [scale, atlas] : fontAtlases) atlas->DestroyTexture(device, true);
    fontAtlases.clear();
    tgl::ReleaseFontFiles();
}

}  // namespace tegl

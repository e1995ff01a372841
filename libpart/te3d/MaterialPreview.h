// The preview picture of a material: the material preview scene takes the material's
// surface and texture and is rendered by the 3D view's fitted snapshot. The scene and the
// renderer lie above this library, so the shell installs them at start; without them no
// preview is made.
#pragma once

#include <cstdint>
#include <memory>

#include "t3d/Image.h"

namespace t3d {
class Material;
}

namespace te3d {

class Scene;

struct MaterialPreviewCalls {
    // The material preview scene, loaded on first use; null when it cannot be loaded.
    Scene* (*previewScene)() = nullptr;
    // Renders the scene's preview picture so that its height is the target height, or
    // fills it with the colour when it cannot be rendered; answers the size it used.
    uint32_t (*renderFitted)(Scene& scene, uint32_t firstSize, uint32_t targetHeight, const float colour[4]) = nullptr;
};

void InstallMaterialPreview(const MaterialPreviewCalls& calls);
const MaterialPreviewCalls& InstalledMaterialPreview();

// The statuses of a preview that was not made. A made preview's status is the size the
// renderer used (at least 1), also when its picture is only the red fill of a failed render.
constexpr int32_t PreviewNotAvailable = -1;          // no renderer installed
constexpr int32_t PreviewSceneMissing = -2;          // the preview scene could not be loaded
constexpr int32_t PreviewSceneWithoutMaterial = -3;  // the preview scene holds no material
constexpr int32_t PreviewEmptySize = -4;             // a width or height of 0 was asked for

// The material on the preview scene rendered at first size `width` and height `height`,
// under the device lock; a copy of the scene's preview picture, or null with the status
// saying why. The preview scene's device data is released afterwards.
std::unique_ptr<t3d::Image> RenderPreview(const t3d::Material& material, uint32_t width, uint32_t height,
                                          int32_t& status);

}  // namespace te3d

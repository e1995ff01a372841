// The host records that fill the shaders' uniform and storage blocks, laid out byte for
// byte as the blocks (std140 for the uniform blocks, std430 for the material array):
// vec3 members take 16 bytes, the last one shares its last 4 bytes with the next scalar.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vulkan/scene/BlockKind.h"

namespace tegl {

// Uniform block Matrices3D: the shaders read bytes 0 to 203.
struct Uniform_Matrices3D {
    static constexpr int32_t kStartBlockKind = tgl::kBlockKindUnregistered;
    float proj[16] = {};
    float proj_depthBiased[16] = {};  // for points
    float view[16] = {};              // world to eye
    float viewPos[3] = {};            // eye position in world coordinates
    uint32_t unused = 0;
};

// Struct Settings, the one member of uniform block EnvSettings: the shaders read bytes 0 to 83.
struct Uniform_Settings {
    static constexpr int32_t kStartBlockKind = tgl::kBlockKindUnregistered;
    float colorOverlay[4] = {};
    float colorOverlayWeak[4] = {};
    float colorHovered[4] = {};
    float lightColor[3] = {};
    uint32_t padLightColor = 0;
    float lightPos[3] = {};
    uint32_t isDoubleSidedShading = 0;
    uint32_t isSpecularDisabled = 0;
    uint32_t unused[3] = {};
};

// Uniform block ViewSize: the view's width and height in pixels.
struct Uniform_ViewSize {
    static constexpr int32_t kStartBlockKind = tgl::kBlockKindUnregistered;
    float size[2] = {};
};

}  // namespace tegl

namespace te3d {

// One entry of the storage block Materials; bytes 100 to 111 are not read.
struct Buffer_Material {
    static constexpr int32_t kStartBlockKind = tgl::kBlockKindUnregistered;
    float diffuseColor[3] = {};
    uint32_t pad0 = 0;
    float specularColor[3] = {};
    uint32_t pad1 = 0;
    float emissionColor[3] = {};
    uint32_t pad2 = 0;
    float fillColor[3] = {};
    uint32_t pad3 = 0;
    float uvScale[2] = {};
    float diffuseAtt = 0;
    float ambientAtt = 0;
    float shininess = 0;
    float transparency = 0;
    int32_t mode2d = 0;  // 0 flat, 1 flat_shaded, 2 toon, 3 shaded, 4 noFill
    int32_t isFillTextureEnabled = 0;
    int32_t isTextureAlphaEnabled = 0;
    uint32_t unused[3] = {};
};

}  // namespace te3d

static_assert(sizeof(tegl::Uniform_Matrices3D) == 208);
static_assert(offsetof(tegl::Uniform_Matrices3D, proj) == 0);
static_assert(offsetof(tegl::Uniform_Matrices3D, proj_depthBiased) == 64);
static_assert(offsetof(tegl::Uniform_Matrices3D, view) == 128);
static_assert(offsetof(tegl::Uniform_Matrices3D, viewPos) == 192);

static_assert(sizeof(tegl::Uniform_Settings) == 96);
static_assert(offsetof(tegl::Uniform_Settings, colorOverlay) == 0);
static_assert(offsetof(tegl::Uniform_Settings, colorOverlayWeak) == 16);
static_assert(offsetof(tegl::Uniform_Settings, colorHovered) == 32);
static_assert(offsetof(tegl::Uniform_Settings, lightColor) == 48);
static_assert(offsetof(tegl::Uniform_Settings, lightPos) == 64);
static_assert(offsetof(tegl::Uniform_Settings, isDoubleSidedShading) == 76);
static_assert(offsetof(tegl::Uniform_Settings, isSpecularDisabled) == 80);

static_assert(sizeof(tegl::Uniform_ViewSize) == 8);

static_assert(sizeof(te3d::Buffer_Material) == 112);
static_assert(offsetof(te3d::Buffer_Material, diffuseColor) == 0);
static_assert(offsetof(te3d::Buffer_Material, specularColor) == 16);
static_assert(offsetof(te3d::Buffer_Material, emissionColor) == 32);
static_assert(offsetof(te3d::Buffer_Material, fillColor) == 48);
static_assert(offsetof(te3d::Buffer_Material, uvScale) == 64);
static_assert(offsetof(te3d::Buffer_Material, diffuseAtt) == 72);
static_assert(offsetof(te3d::Buffer_Material, ambientAtt) == 76);
static_assert(offsetof(te3d::Buffer_Material, shininess) == 80);
static_assert(offsetof(te3d::Buffer_Material, transparency) == 84);
static_assert(offsetof(te3d::Buffer_Material, mode2d) == 88);
static_assert(offsetof(te3d::Buffer_Material, isFillTextureEnabled) == 92);
static_assert(offsetof(te3d::Buffer_Material, isTextureAlphaEnabled) == 96);

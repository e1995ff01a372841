// The input of model_loader: its first byte picks the model file's extension from this
// table (modulo its length), the rest is the file. Every extension is one the built-in
// loader registers, so the add-on's import takes it by default.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tslfuzz {

inline constexpr const char* kModelExtensions[] = {"obj", "fbx", "dae", "gltf", "glb", "stl", "3ds", "dxf", "x3d"};
inline constexpr size_t kModelExtensionCount = sizeof kModelExtensions / sizeof kModelExtensions[0];

inline const char* ModelExtensionOf(uint8_t first) { return kModelExtensions[first % kModelExtensionCount]; }

}  // namespace tslfuzz

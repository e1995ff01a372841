// The pictures that model files carry inside themselves (glTF data and buffer images,
// Blender packed images, FBX embedded media), as the model-import library hands them
// over, kept for their textures.
#pragma once

#include <memory>
#include <string>

struct aiTexture;

namespace t3d {
struct EmbeddedImage;
}

// The picture of an embedded texture, named `baseName` with the extension of the format
// it is written in: an image file's bytes are kept as they are when their format is one
// that library images are read in (PNG, JPEG, BMP, GIF); any other file, and raw texels,
// are decoded and written as PNG. Null when the texture holds nothing usable (no data,
// sizes out of range, a format the host cannot decode).
std::shared_ptr<const t3d::EmbeddedImage> ReadEmbeddedTexture(const aiTexture& texture, const std::string& baseName);

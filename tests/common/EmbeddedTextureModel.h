// Test helper: a glTF 2.0 model whose texture is embedded in the file as a data URI, as
// exporters write "glTF Embedded" files: one textured square, 1 m wide, and the PNG picture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "libpart/te3d/TextureImages.h"
#include "t3d/Image.h"
#include "tests/common/TempFolder.h"

namespace tsltest {

// Builds a self-contained model for tests. SmallPng makes the picture's bytes, which the caller
// hands to WriteEmbeddedTextureGltf; that packs positions, texture coordinates and indices into
// one buffer and writes buffer and picture into the JSON as Base64 data URIs. The buffer's layout
// and the numbers in the JSON text describe the same data and must change together.
inline std::string Base64(const std::string& bytes)
{
    static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        // The cast stops bytes above 127 from being sign-extended over the rest of the group;
        // missing bytes count as zero.
        for (size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
        // n bytes give n + 1 digits, and '=' fills the rest: "M" (0x4D) makes the group 0x4D0000,
        // digits 19 and 16, hence "TQ==".
        for (size_t k = 0; k < 4; ++k) text += k <= n ? digits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return text;
}

// A 2 x 2 PNG picture: red, green, blue and white.
inline std::string SmallPng(const TempFolder& temp)
{
    t3d::Image image;
    image.width = image.height = 2;
    image.channels = 4;
    image.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // An empty string tells the caller that the picture could not be written.
    if (!te3d::WriteImagePng(image, temp.Path("small.png"))) return {};
    return temp.ReadBytes("small.png");
}

// Writes `relative` (a .gltf file) into the folder; the picture travels inside it.
inline void WriteEmbeddedTextureGltf(const TempFolder& temp, const std::string& relative, const std::string& png)
{
    const float positions[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const float uvs[] = {0, 0, 1, 0, 1, 1, 0, 1};
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    // 48 + 32 + 12 = 92 bytes. The offsets 0, 48 and 80 are fixed text in bufferViews below,
    // whereas byteLength follows the buffer's size.
    std::string buffer(sizeof positions + sizeof uvs + sizeof indices, '\0');
    std::memcpy(buffer.data(), positions, sizeof positions);
    std::memcpy(buffer.data() + sizeof positions, uvs, sizeof uvs);
    std::memcpy(buffer.data() + sizeof positions + sizeof uvs, indices, sizeof indices);
    const std::string json =
        R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0,"name":"square"}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":1},"indices":2,"material":0}]}],)"
        R"("materials":[{"name":"painted","pbrMetallicRoughness":{"baseColorTexture":{"index":0}}}],)"
        R"("textures":[{"source":0}],"images":[{"uri":"data:image/png;base64,)" +
        Base64(png) + R"("}],"buffers":[{"byteLength":)" + std::to_string(buffer.size()) +
        R"(,"uri":"data:application/octet-stream;base64,)" + Base64(buffer) +
        R"("}],"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":48},)"
        R"({"buffer":0,"byteOffset":48,"byteLength":32},{"buffer":0,"byteOffset":80,"byteLength":12}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"count":4,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},)"
        R"({"bufferView":1,"componentType":5126,"count":4,"type":"VEC2"},)"
        R"({"bufferView":2,"componentType":5123,"count":6,"type":"SCALAR"}]})";
    temp.WriteBytes(relative, json);
}

}  // namespace tsltest

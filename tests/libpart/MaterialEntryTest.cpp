// A scene material's entry as the shaders read it, byte for byte; its texture and uv scale,
// dropped with disableTexture; and a texture's release making its materials stale.
#include <gtest/gtest.h>

#include <cstring>

#include "libpart/te3d/Material.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "platform/dg/DGIcon.h"
#include "t3d/TexturePlacement.h"
#include "tests/common/SceneClassRegistration.h"

namespace {

// These tests build material entries and compare them at fixed byte offsets, so moving a field
// fails here even if every reader in C++ still compiles. BuildEntry takes the scene and fills the
// entry from the material's fields, and also sets the material's gpuTexture as it goes. The last
// test starts from the texture instead: releasing its device data reaches back through the
// placement link to the material. The scene classes have to be registered before the first test
// links any slots.
class MaterialEntry : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }
    template <typename T>
    static T At(const te3d::Buffer_Material& entry, size_t offset)
    {
        T value;
        // Copying the bytes avoids reading the entry through a pointer of another type or
        // alignment. T has to be trivially copyable, and offset plus its size has to stay inside
        // the entry.
        std::memcpy(&value, reinterpret_cast<const uint8_t*>(&entry) + offset, sizeof value);
        return value;
    }
    // The material with a placement of scale (2, 3) linked to the texture.
    static void Textured(te3d::Material& material, te3d::Texture& texture)
    {
        t3d::TexturePlacement* placement = material.AddTexturePlacement();
        ASSERT_NE(placement, nullptr);
        placement->scale = {2, 3};
        ASSERT_TRUE(t3d::ItemX::LinkSlots(placement, "TexturePlacement", &texture, "Texture"));
    }
    te3d::Scene scene;
};

TEST_F(MaterialEntry, EntryLaysOutTheMaterialAsTheShadersReadIt)
{
    te3d::Material material;
    material.diffuse = {0.1f, 0.2f, 0.3f};
    material.specular = {0.8f, 0.4f, 0.0f};
    material.specularAtt = 0.5f;
    material.emissive = {0, 1, 0};
    material.emissiveAtt = 0.25f;
    material.fillColor = {0.7f, 0.6f, 0.5f};
    material.diffuseAtt = 0.9f;
    material.ambient = 0.4f;
    material.shininess = 32;
    material.transparentFactor = 0.125f;
    material.mode2D = 3;
    material.enableFillTexture = true;
    material.textureAlphaAsTransparency = false;
    te3d::Buffer_Material entry = material.BuildEntry(scene);
    EXPECT_FLOAT_EQ(At<float>(entry, 4), 0.2f);
    // The three specular floats start at byte 16 and are multiplied by specularAtt: 0.8 * 0.5 =
    // 0.4, then 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(At<float>(entry, 16), 0.4f) << "specular value halved";
    EXPECT_FLOAT_EQ(At<float>(entry, 20), 0.2f);
    EXPECT_FLOAT_EQ(At<float>(entry, 24), 0.0f);
    // Emission starts at byte 32, so byte 36 is its green part: 1 * 0.25.
    EXPECT_FLOAT_EQ(At<float>(entry, 36), 0.25f) << "emission value quartered";
    EXPECT_FLOAT_EQ(At<float>(entry, 56), 0.5f);
    EXPECT_FLOAT_EQ(At<float>(entry, 64), 0.0f) << "no texture, no uv scale";
    EXPECT_FLOAT_EQ(At<float>(entry, 72), 0.9f);
    EXPECT_FLOAT_EQ(At<float>(entry, 76), 0.4f);
    EXPECT_FLOAT_EQ(At<float>(entry, 80), 32.0f);
    EXPECT_FLOAT_EQ(At<float>(entry, 84), 0.125f);
    EXPECT_EQ(At<int32_t>(entry, 88), 3);
    EXPECT_EQ(At<int32_t>(entry, 92), 1);
    EXPECT_EQ(At<int32_t>(entry, 96), 0);
    // Read as integers, so that any set bit shows, even the sign of a negative zero that a float
    // comparison would accept.
    for (const size_t pad : {12, 28, 44, 60, 100, 104, 108}) EXPECT_EQ(At<uint32_t>(entry, pad), 0u) << pad;

    // Zero and negative shininess both end at the same small positive value; the material's own
    // field is not what is checked.
    for (const float shininess : {0.0f, -2.0f}) {
        material.shininess = shininess;
        entry = material.BuildEntry(scene);
        EXPECT_FLOAT_EQ(entry.shininess, 1e-5f) << shininess;
    }
}

TEST_F(MaterialEntry, TextureAndUvScaleUnlessTheTextureIsDisabled)
{
    te3d::Material material;
    te3d::Texture texture;
    Textured(material, texture);
    te3d::Buffer_Material entry = material.BuildEntry(scene);
    EXPECT_EQ(material.gpuTexture, &texture);
    EXPECT_FLOAT_EQ(entry.uvScale[0], 2.0f);
    EXPECT_FLOAT_EQ(entry.uvScale[1], 3.0f);
    // The link to the texture stays in place; the flag alone makes the next BuildEntry clear both
    // gpuTexture and the scale.
    material.disableTexture = true;
    entry = material.BuildEntry(scene);
    EXPECT_EQ(material.gpuTexture, nullptr);
    EXPECT_FLOAT_EQ(entry.uvScale[0], 0.0f);
    EXPECT_FLOAT_EQ(entry.uvScale[1], 0.0f);
}

TEST_F(MaterialEntry, ReleasingATextureMakesItsMaterialsStale)
{
    te3d::Material material;
    te3d::Texture texture;
    Textured(material, texture);
    material.gpuIndex = 4;
    material.gpuTexture = &texture;
    material.primaryIcon = std::make_unique<DG::Icon>(1, 7);
    texture.imageLoaded = true;
    texture.image->width = 1;
    texture.image->pixels = {1, 2, 3, 4};
    texture.ReleaseDeviceData();
    EXPECT_EQ(material.gpuIndex, -4) << "written again into entry 4 next time";
    EXPECT_EQ(material.gpuTexture, nullptr);
    EXPECT_EQ(material.primaryIcon, nullptr);
    EXPECT_FALSE(texture.imageLoaded);
    EXPECT_TRUE(texture.image->pixels.empty());
    // A second invalidation must not simply negate again, as -4 would become 4 and pass for a
    // valid index.
    material.InvalidatePreview();
    EXPECT_EQ(material.gpuIndex, -4) << "a stale index stays stale";
}

}  // namespace

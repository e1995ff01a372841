// The material preview without a device: what the preview scene holds while the installed
// renderer draws it, what is undone afterwards, and the previews that cannot be made.
#include "libpart/te3d/MaterialPreview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "libpart/te3d/Material.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "t3d/EmbeddedImage.h"
#include "t3d/Slot.h"
#include "t3d/TexturePlacement.h"
#include "tests/common/SceneClassRegistration.h"
#include "vulkan/scene/DeviceLock.h"

namespace {

// What the fake renderer saw of the preview scene while it drew.
struct Seen {
    int calls = 0;
    uint32_t firstSize = 0, targetHeight = 0;
    // Copied out of the renderer's array, which is only known to be readable during the call.
    std::vector<float> colour;
    float diffuseRed = 0, transparentFactor = 0;
    std::string texturePath;
    bool textureEmbedded = false;
    float placementScaleX = 0;
    bool locked = false;
};

// The preview is given plain function addresses, which can carry no state of their own, so what
// the fakes read and record lives at namespace scope and SetUp resets it for each test.
Seen seen;
te3d::Scene* previewScene = nullptr;

te3d::Scene* PreviewScene() { return previewScene; }

uint32_t FakeRender(te3d::Scene& scene, uint32_t firstSize, uint32_t targetHeight, const float colour[4])
{
    ++seen.calls;
    seen.firstSize = firstSize;
    seen.targetHeight = targetHeight;
    seen.colour.assign(colour, colour + 4);
    // Another thread cannot take the lock while the preview holds it.
    std::thread other([] {
        seen.locked = !tgl::DeviceLock().TryLock();
        // If the attempt succeeds, this thread has to give the lock back before it ends, or the
        // lock would stay taken for the tests that follow.
        if (!seen.locked) tgl::DeviceLock().Unlock();
    });
    // Joining first makes sure that seen.locked is written before anyone reads it, and that the
    // attempt happens while the render call is still running.
    other.join();
    for (t3d::Item* item : scene.components)
        if (auto* material = dynamic_cast<te3d::Material*>(item)) {
            seen.diffuseRed = material->diffuse.x;
            seen.transparentFactor = material->transparentFactor;
            if (const t3d::Texture* texture = material->GetTexture(true)) {
                seen.texturePath = texture->path[0];
                seen.textureEmbedded = texture->embedded != nullptr;
            }
            if (const t3d::TexturePlacement* placement = material->FindSlotOfChannel())
                seen.placementScaleX = placement->scale.x;
            // Only the first material among the components is recorded; the fixture puts a single
            // one in the scene.
            break;
        }
    // The snapshot is the picture handed back: 2 * 1 pixels of 4 channels are the 8 bytes listed,
    // and the first test expects exactly these in the returned image.
    scene.snapshot.width = 2;
    scene.snapshot.height = 1;
    scene.snapshot.channels = 4;
    scene.snapshot.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    // An arbitrary value that the tests can recognise when it comes back as the status.
    return 77;
}

class MaterialPreview : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }
    void SetUp() override
    {
        seen = {};
        scene = std::make_unique<te3d::Scene>();
        sphereMaterial = new te3d::Material;
        scene->AddComponent(sphereMaterial);
        previewScene = scene.get();
        // PreviewScene reads the pointer at each call, so a test can change previewScene later
        // without installing again.
        te3d::InstallMaterialPreview({&PreviewScene, &FakeRender});
    }
    void TearDown() override
    {
        // Taking the functions out here keeps later tests from reaching a scene that is destroyed
        // along with this fixture.
        te3d::InstallMaterialPreview({});
        previewScene = nullptr;
    }
    // A material with a texture of that path, placed at scale 3.
    void GiveTexture(te3d::Material& material, te3d::Texture& texture, const char* path)
    {
        t3d::TexturePlacement* placement = material.AddTexturePlacement();
        ASSERT_NE(placement, nullptr);
        placement->scale = {3, 3};
        texture.path[0] = path;
        // The embedded image stays empty, since the fake renderer only looks at whether the
        // pointer is set.
        texture.embedded = std::make_shared<t3d::EmbeddedImage>();
        ASSERT_TRUE(t3d::ItemX::LinkSlots(placement, "TexturePlacement", &texture, "Texture"));
    }
    std::unique_ptr<te3d::Scene> scene;
    te3d::Material* sphereMaterial = nullptr;
};

TEST_F(MaterialPreview, TheSphereTakesTheMaterialAndIsRenderedUnderTheLockWithTheRedFallback)
{
    te3d::Material red;
    red.diffuse = {1, 0, 0};
    red.transparentFactor = 1.0f;
    int32_t status = 0;
    const std::unique_ptr<t3d::Image> picture = te3d::Material::RenderPreview(red, 64, 48, status);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(status, 77);
    EXPECT_EQ(picture->pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.firstSize, 64u);
    EXPECT_EQ(seen.targetHeight, 48u);
    EXPECT_EQ(seen.colour, (std::vector<float>{1, 0, 0, 1}));
    EXPECT_TRUE(seen.locked) << "the preview renders under the device lock";
    EXPECT_FLOAT_EQ(seen.diffuseRed, 1.0f);
    EXPECT_FLOAT_EQ(seen.transparentFactor, 0.99f) << "a fully transparent material is shown at 0.99";
    EXPECT_TRUE(seen.texturePath.empty());
    EXPECT_FLOAT_EQ(red.transparentFactor, 1.0f) << "the given material is left as it was";
    // Afterwards the sphere's material holds no entry index, so nothing of this preview is taken
    // as already written.
    EXPECT_EQ(sphereMaterial->gpuIndex, tgl::kSlotNone);
}

TEST_F(MaterialPreview, ATexturedMaterialLendsItsTextureOnlyWhileItIsDrawn)
{
    // The textured material belongs to a scene of its own, so a texture found in the preview scene
    // can only have got there through the preview.
    te3d::Scene owner;
    auto* textured = new te3d::Material;
    auto* texture = new te3d::Texture;
    owner.AddComponent(textured);
    owner.AddComponent(texture);
    GiveTexture(*textured, *texture, "c:\\textures\\oak.png");
    const size_t components = scene->components.size();

    int32_t status = 0;
    ASSERT_NE(te3d::RenderPreview(*textured, 32, 32, status), nullptr);
    EXPECT_EQ(seen.texturePath, "c:\\textures\\oak.png");
    EXPECT_TRUE(seen.textureEmbedded) << "the embedded picture comes along";
    EXPECT_FLOAT_EQ(seen.placementScaleX, 3.0f);

    EXPECT_EQ(scene->components.size(), components) << "the lent texture is gone again";
    // The placement made for the preview stays on the sphere's material; only its link to the
    // texture is removed. The given material has to keep its own link, which the last check of
    // this group confirms.
    const t3d::TexturePlacement* placement = sphereMaterial->FindSlotOfChannel();
    ASSERT_NE(placement, nullptr);
    EXPECT_TRUE(placement->FindDestSlot("Texture")->components.empty()) << "and no link to it is left";
    EXPECT_EQ(sphereMaterial->GetTexture(false), nullptr);
    EXPECT_EQ(textured->GetTexture(false), texture);

    // A second preview reuses the placement and lends a texture again.
    seen = {};
    ASSERT_NE(te3d::RenderPreview(*textured, 32, 32, status), nullptr);
    EXPECT_EQ(seen.texturePath, "c:\\textures\\oak.png");
    EXPECT_EQ(scene->components.size(), components);
}

TEST_F(MaterialPreview, ADisabledTextureIsNotLent)
{
    te3d::Scene owner;
    auto* textured = new te3d::Material;
    auto* texture = new te3d::Texture;
    owner.AddComponent(textured);
    owner.AddComponent(texture);
    GiveTexture(*textured, *texture, "oak.png");
    // The texture remains linked, so the flag is the only reason for it to be left out. The call
    // count proves that the empty path comes from a render that did take place.
    textured->disableTexture = true;
    int32_t status = 0;
    ASSERT_NE(te3d::RenderPreview(*textured, 32, 32, status), nullptr);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_TRUE(seen.texturePath.empty());
}

TEST_F(MaterialPreview, PreviewsThatCannotBeMadeSayWhy)
{
    te3d::Material material;
    int32_t status = 0;

    // Each dimension is tried at zero on its own, as one valid side does not make up for the
    // other.
    EXPECT_EQ(te3d::RenderPreview(material, 0, 64, status), nullptr);
    EXPECT_EQ(status, te3d::PreviewEmptySize);
    EXPECT_EQ(te3d::RenderPreview(material, 64, 0, status), nullptr);
    EXPECT_EQ(status, te3d::PreviewEmptySize);

    // The functions are still installed but the scene getter now returns null, which has a status
    // different from having no functions at all.
    previewScene = nullptr;
    EXPECT_EQ(te3d::RenderPreview(material, 64, 64, status), nullptr);
    EXPECT_EQ(status, te3d::PreviewSceneMissing);

    // This scene exists but has had no component added, so there is no material to take on the
    // given one's look.
    te3d::Scene empty;
    previewScene = &empty;
    EXPECT_EQ(te3d::RenderPreview(material, 64, 64, status), nullptr);
    EXPECT_EQ(status, te3d::PreviewSceneWithoutMaterial);
    EXPECT_EQ(seen.calls, 0) << "nothing was rendered";

    // previewScene still points to a scene here, so the status can only come from the missing
    // functions.
    te3d::InstallMaterialPreview({});
    EXPECT_EQ(te3d::RenderPreview(material, 64, 64, status), nullptr);
    EXPECT_EQ(status, te3d::PreviewNotAvailable);
}

}  // namespace

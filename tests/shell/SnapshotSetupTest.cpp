// The off-screen pictures as the shell sets them up: the display modes and picture sizes
// the snapshots are drawn with, and material previews on the shipped preview sphere,
// rendered on the test device.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "foundation/UserInterface.h"
#include "import/SceneDocument.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/MaterialPreview.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "platform/win/WinFiles.h"
#include "t3d/TexturePlacement.h"
#include "tests/vulkan/TestDevice.h"
#include "view/Snapshot.h"
#include "view/ViewDisplayMode.h"

namespace {

using plugin::Globals;

// These tests follow the path from the global settings to a finished picture. InstallSnapshots
// fills the shared tegl::Snapshots() with sizes, display modes and a device, and
// te3d::RenderPreview draws a material on the preview sphere. The fixture builds the display modes
// first because the settings point at them, and clears the settings and preview hooks afterwards
// because both outlive a test. MaterialPreviewRender adds a Vulkan device and the sphere's file,
// and fails a test whose drawing leaves new validation messages.
class SnapshotSetup : public tsltest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Globals::Instance().BuildDisplayModes();
    }
    void TearDown() override
    {
        // The settings hold plain pointers to display modes and a device, so they are emptied
        // before the base fixture takes its state down.
        tegl::Snapshots() = {};
        te3d::InstallMaterialPreview({});
        EditorTest::TearDown();
    }
};

TEST_F(SnapshotSetup, SnapshotsDrawInTheShellsDisplayModesAtThePreferencesSizes)
{
    Globals& globals = Globals::Instance();
    globals.thumbnailPreviewSize = 222;
    globals.thumbnailBrowserSize = 0;  // no size of 0 reaches the pictures
    globals.thumbnailFloorSize = 777;
    // Sizes and display modes are set up without a device; only drawing needs one.
    globals.InstallSnapshots(nullptr);
    const tegl::SnapshotSettings& settings = tegl::Snapshots();
    EXPECT_EQ(settings.previewSize, 222u);
    // The preference of 0 is raised to 1, so a picture has at least one pixel a side.
    EXPECT_EQ(settings.browserSize, 1u);
    EXPECT_EQ(settings.floorSize, 777u);

    struct Case {
        const char* name;
        const tegl::ViewDisplayMode* mode;
        Globals::DisplayModeSlot slot;
        bool edges;
        uint32_t solidVariant, edgeVariant;
        int32_t background;
    } cases[] = {
        {"Thumbnail (Debug)", settings.thumbnail, Globals::kThumbnail, false, 0, 0, 0},
        {"Thumbnail Floor (Debug)", settings.thumbnailFloor, Globals::kThumbnailFloor, true, 1, 0, 0},
        {"EdgeIDs (Debug)", settings.edgeIds, Globals::kEdgeIds, true, 2, 1, 0},
        {"Floor no Contour (Debug)", settings.floorNoContour, Globals::kFloorNoContour, false, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.mode, nullptr);
        // Compares addresses: the settings must point at the very mode registered under the slot's
        // GUID, not at a copy with equal values.
        EXPECT_EQ(c.mode, globals.FindViewDisplayMode(globals.displayModeGuids[c.slot]));
        EXPECT_TRUE(c.mode->drawSolid);
        EXPECT_EQ(c.mode->drawEdges, c.edges);
        EXPECT_FALSE(c.mode->drawWire);
        EXPECT_FALSE(c.mode->drawPoints);
        EXPECT_FALSE(c.mode->showOverlays) << "no overlay widget draws into a picture";
        EXPECT_EQ(c.mode->solidVariant, c.solidVariant);
        EXPECT_EQ(c.mode->edgeVariant, c.edgeVariant);
        EXPECT_EQ(c.mode->backgroundKind, c.background);
    }
    EXPECT_EQ(te3d::InstalledMaterialPreview().renderFitted, &tegl::TVView::RenderSnapshotFitted);
    ASSERT_NE(te3d::InstalledMaterialPreview().previewScene, nullptr);
}

TEST_F(SnapshotSetup, StartUpGivesTheSnapshotsThePicturesSizesOfThePreferencesFile)
{
    const std::filesystem::path data = folder_ / "Documents" / "Tessaline";
    std::filesystem::create_directories(data);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before StartUp reads it.
    std::ofstream(data / "Tessaline.VO26.PREFS", std::ios::binary)
        << "Globals=Globals\r\n{\r\n\tthumbnailPreviewSize=123\r\n\tthumbnailFloorSize=456\r\n}";
    {
        // A local object is used instead of the shared instance, so that its destruction at the
        // end of the block becomes part of the test.
        Globals globals;
        globals.StartUp();
        EXPECT_EQ(tegl::Snapshots().previewSize, 123u);
        EXPECT_EQ(tegl::Snapshots().floorSize, 456u);
        EXPECT_EQ(tegl::Snapshots().device, globals.vulkan.get());
        EXPECT_EQ(tegl::Snapshots().thumbnail,
                  globals.FindViewDisplayMode(globals.displayModeGuids[Globals::kThumbnail]));
    }
    // The global state took the user interface with it; the test program's comes back.
    tutil::InstallUserInterface(&archiCad::ui::UIContext::Get());
    // Device and modes belonged to the destroyed object, so pointers left in the settings would
    // dangle.
    EXPECT_EQ(tegl::Snapshots().device, nullptr) << "the settings go with the global state";
    EXPECT_EQ(tegl::Snapshots().thumbnail, nullptr);
}

TEST_F(SnapshotSetup, AMissingPreviewSceneFileGivesNoPreviewAndNamesTheFile)
{
    // The test puts nothing at this path in its own folder, so the sphere cannot be loaded.
    Document().previewScenePath = win::FromHostPath((folder_ / "assets" / "preview" / "sphere.fbx").string());
    Globals::Instance().InstallSnapshots(nullptr);
    te3d::Material material;
    int32_t status = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(te3d::RenderPreview(material, 64, 64, status), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    // No device was installed either, yet the status names the missing scene, the cause a user can
    // act on.
    EXPECT_EQ(status, te3d::PreviewSceneMissing);
    EXPECT_NE(log.find("the material preview scene \"" + Document().previewScenePath + "\" could not be read"),
              std::string::npos)
        << log;
}

// On the test device, with the validation layer on.
class MaterialPreviewRender : public SnapshotSetup {
protected:
    void SetUp() override
    {
        // The device's own Documents folder first; the fixture's replaces it for the test.
        vulkan = tsltest::Device();
        // A failed ASSERT here ends SetUp and skips the test body, but GoogleTest still calls
        // TearDown, which therefore checks the pointer before using it.
        ASSERT_NE(vulkan, nullptr) << "no Vulkan device could be started";
        ASSERT_TRUE(vulkan->instance.debug) << "the validation layer is not in use";
        // The device's message lists may already hold entries from earlier use, so their lengths
        // are noted and only what is added later counts against this test.
        warningsBefore = vulkan->instance.warnings.size();
        errorsBefore = vulkan->instance.errors.size();
        SnapshotSetup::SetUp();
        Document().previewScenePath = win::FromHostPath(std::string(TSL_ADDON_DIR) + "/assets/preview/sphere.fbx");
        Globals::Instance().InstallSnapshots(vulkan);
    }
    void TearDown() override
    {
        // The base goes first, so messages caused while the test's state is released are caught by
        // the check as well.
        SnapshotSetup::TearDown();
        if (vulkan) {
            EXPECT_EQ(tsltest::ValidationMessages(warningsBefore, errorsBefore), "");
        }
    }
    tegl::TVulkan* vulkan = nullptr;
    size_t warningsBefore = 0, errorsBefore = 0;
};

struct Pixel {
    int r, g, b, a;
};

// Expects four bytes per pixel in rows without padding and does no range check, so x and y must
// lie inside the picture. In a picture 96 wide, x 10 and y 2 give (2 * 96 + 10) * 4 = byte 808.
// Widening y to size_t keeps the product from overflowing 32 bits.
Pixel At(const t3d::Image& image, uint32_t x, uint32_t y)
{
    const uint8_t* p = &image.pixels[(size_t{y} * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(MaterialPreviewRender, ARedMaterialIsARedSphereOnNoBackground)
{
    te3d::Material red;
    red.diffuse = {1, 0, 0};
    int32_t status = 0;
    // Goes through the static member of Material, while the other tests call the free function.
    const std::unique_ptr<t3d::Image> picture = te3d::Material::RenderPreview(red, 96, 96, status);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(status, 0);
    // At steps four bytes per pixel, so any other channel count would make it read the wrong
    // bytes.
    ASSERT_EQ(picture->channels, 4);
    // The picture is cropped to the sphere, so its height is close to the one asked for.
    EXPECT_NEAR(static_cast<int>(picture->height), 96, 8);
    EXPECT_NEAR(static_cast<int>(picture->width), static_cast<int>(picture->height), 4) << "a sphere is round";

    const uint32_t w = picture->width, h = picture->height;
    // Checks the middle fifth in both directions, well inside the outline: a height of 96 gives
    // rows 38 to 56. ASSERT stops at the first bad pixel instead of reporting hundreds.
    for (uint32_t y = h * 2 / 5; y < h * 3 / 5; ++y)
        for (uint32_t x = w * 2 / 5; x < w * 3 / 5; ++x) {
            const Pixel p = At(*picture, x, y);
            ASSERT_EQ(p.a, 255) << x << "," << y;
            ASSERT_GT(p.r, 60) << x << "," << y;
            // Compares channels instead of exact values, since shading changes the brightness
            // across the sphere. With green at 30, red must be above 80.
            ASSERT_GT(p.r, 2 * p.g + 20) << x << "," << y << " is not reddish";
            ASSERT_GT(p.r, 2 * p.b + 20) << x << "," << y << " is not reddish";
        }
    // Beyond the sphere's round outline nothing is drawn, which tells it from the red square
    // of a failed render.
    for (const auto& [x, y] : {std::pair{0u, 0u}, {w - 1, 0u}, {0u, h - 1}, {w - 1, h - 1}})
        EXPECT_EQ(At(*picture, x, y).a, 0) << x << "," << y;
}

TEST_F(MaterialPreviewRender, ATexturedMaterialShowsItsTextureWhichTheSphereGivesBack)
{
    std::vector<uint8_t> green(4 * 4 * 3);
    // Sets the middle byte of each RGB triple, which makes all 16 pixels pure green.
    for (size_t i = 0; i < green.size(); i += 3) green[i + 1] = 255;
    const std::string png = (folder_ / "green.png").string();
    // The last argument is the row length in bytes, 4 pixels times 3 channels.
    ASSERT_TRUE(stbi_write_png(png.c_str(), 4, 4, 3, green.data(), 12));
    te3d::Scene owner;
    auto* material = new te3d::Material;
    auto* texture = new te3d::Texture;
    owner.AddComponent(material);
    owner.AddComponent(texture);
    // White has no tint of its own, so a clearly green picture can only come from the texture.
    material->diffuse = {1, 1, 1};
    texture->path[0] = win::FromHostPath(png);
    t3d::TexturePlacement* placement = material->AddTexturePlacement();
    ASSERT_NE(placement, nullptr);
    ASSERT_TRUE(t3d::ItemX::LinkSlots(placement, "TexturePlacement", texture, "Texture"));

    int32_t status = 0;
    const std::unique_ptr<t3d::Image> picture = te3d::RenderPreview(*material, 64, 64, status);
    ASSERT_NE(picture, nullptr);
    const Pixel centre = At(*picture, picture->width / 2, picture->height / 2);
    EXPECT_EQ(centre.a, 255);
    EXPECT_GT(centre.g, 2 * centre.r + 20) << centre.r << " " << centre.g << " " << centre.b;
    EXPECT_GT(centre.g, 2 * centre.b + 20) << centre.r << " " << centre.g << " " << centre.b;

    const te3d::Scene* sphere = Document().PreviewScene();
    ASSERT_NE(sphere, nullptr);
    // The sphere's scene is kept for later previews, so a texture left among its components would
    // stay there after this material is done.
    for (const t3d::Item* item : sphere->components)
        EXPECT_EQ(dynamic_cast<const t3d::Texture*>(item), nullptr) << "the lent texture stays with the sphere";
    // The material must also have its own texture back, the same object as before the preview.
    EXPECT_EQ(material->GetTexture(true), texture);
}

TEST_F(MaterialPreviewRender, TheNextPreviewShowsTheNextMaterial)
{
    te3d::Material red, blue;
    red.diffuse = {1, 0, 0};
    blue.diffuse = {0, 0, 1};
    int32_t status = 0;
    // The first picture only has to exist; its purpose is to put red on the shared sphere, so that
    // a stale material would show in the blue one.
    ASSERT_NE(te3d::RenderPreview(red, 64, 64, status), nullptr);
    const std::unique_ptr<t3d::Image> picture = te3d::RenderPreview(blue, 64, 64, status);
    ASSERT_NE(picture, nullptr);
    const Pixel centre = At(*picture, picture->width / 2, picture->height / 2);
    EXPECT_GT(centre.b, 2 * centre.r + 20) << centre.r << " " << centre.g << " " << centre.b;
    EXPECT_EQ(Document().PreviewScene(), Document().GetPreviewScene()) << "the sphere is loaded once";
}

}  // namespace

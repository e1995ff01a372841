// Units and up axes of model files through the built-in loader: what the file states, else
// what its format defines, else the loader table; a box comes in at its true size, upright.
#include <gtest/gtest.h>

#include <assimp/scene.h>

#include <limits>
#include <memory>

#include "BoxModelFiles.h"
#include "ImportFixture.h"
#include "import/FileImport.h"
#include "import/LoaderRegistry.h"
#include "import/MessageLog.h"
#include "import/ModelFileUnits.h"
#include "import/SceneDocument.h"
#include "import/SceneOperations.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Scene.h"
#include "t3d/CoordConversion.h"
#include "tests/common/TempFolder.h"

namespace {

struct UnitsCase {
    std::string file;
    std::string bytes;
    double scale;
    int16_t orient;
    tvect::V3<double> size;  // in the scene, metres, Z up; the box's foot at z = 0
};

// Imports as the open command does: the loader chosen by the file's extension.
class ModelFileUnits : public tsltest::ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        registry.LoadAll();
        document.loaders = &registry;
        document.libraryDefaults = &defaults;
    }
    void TearDown() override
    {
        document.SelectScenes(true, true, true, true);
        ImportTest::TearDown();
    }
    te3d::Scene* Import(const std::string& path, MessageLog& log)
    {
        tutil::Guid guid;
        bool alreadyOpen = false;
        float seconds = 0;
        return document.ImportFile(path, true, guid, log, alreadyOpen, seconds, false, "");  // the caller's scene
    }

    LoaderRegistry registry;
    te3d::LibraryObjectDefaults defaults{1, "", ""};
    SceneDocument document;
    tsltest::TempFolder folder;
};

TEST_F(ModelFileUnits, TheFilesStatedOrTheFormatsDefinedUnitAndUpAxisStandTheBoxUp)
{
    const tvect::V3<double> metres{1, 2, 3};
    folder.WriteBytes("box.bin", tsltest::GltfBoxBuffer({1, 3, 2}));
    const UnitsCase cases[] = {
        // FBX states centimetres per unit and its up axis.
        {"metres_y_up.fbx", tsltest::FbxBox({1, 3, 2}, "100", 1, 1), 1.0, 1, metres},
        {"metres_z_up.fbx", tsltest::FbxBox({1, 2, 3}, "100", 2, 1), 1.0, 0, metres},
        {"centimetres_z_up.fbx", tsltest::FbxBox({100, 200, 300}, "1", 2, 1), 0.01, 0, metres},
        {"millimetres_x_up.fbx", tsltest::FbxBox({3000, 2000, 1000}, "0.1", 0, 1), 0.001, 2, metres},
        {"inches_minus_z_up.fbx", tsltest::FbxBox({10, 20, -30}, "2.54", 2, -1), 0.0254, 3, {0.254, 0.508, 0.762}},
        // Damaged settings are no statement: the table's centimetres and Y up.
        {"damaged_settings.fbx", tsltest::FbxBox({100, 300, 200}, "-100", 5, 1), 0.01, 1, metres},
        {"damaged_sign.fbx", tsltest::FbxBox({100, 300, 200}, "1e9", 2, 0), 0.01, 1, metres},
        // The library applies Collada's unit and up axis and hands over metres, Y up.
        {"centimetres_z_up.dae", tsltest::ColladaBox({100, 200, 300}, "0.01", "Z_UP"), 1.0, 1, metres},
        // Metres and Y up by definition of the format.
        {"box.gltf", tsltest::GltfBox({1, 3, 2}, "box.bin"), 1.0, 1, metres},
        {"box.glb", tsltest::GlbBox({1, 3, 2}), 1.0, 1, metres},
        {"box.x3d", tsltest::X3dBox({1, 3, 2}), 1.0, 1, metres},
        {"box.lwo", tsltest::LwoBox({1, 3, 2}), 1.0, 1, metres},
    };
    for (const UnitsCase& c : cases) {
        SCOPED_TRACE(c.file);
        folder.WriteBytes(c.file, c.bytes);
        MessageLog log;
        std::unique_ptr<te3d::Scene> scene(Import(folder.Path(c.file), log));
        ASSERT_NE(scene, nullptr) << (log.messages.empty() ? "" : log.messages[0].text);
        const t3d::CoordConversion* conversion = FindCoordConversion(*scene);
        ASSERT_NE(conversion, nullptr);
        EXPECT_NEAR(conversion->scale, c.scale, 1e-15);
        EXPECT_EQ(conversion->orient, c.orient);

        ASSERT_TRUE(scene->ComputeBoundingBox(true, 0, 0));
        const tvect::V3<double> size = scene->bounds.max - scene->bounds.min;
        EXPECT_NEAR(size.x, c.size.x, 1e-6);
        EXPECT_NEAR(size.y, c.size.y, 1e-6);
        EXPECT_NEAR(scene->bounds.min.z, 0, 1e-6);
        EXPECT_NEAR(scene->bounds.max.z, c.size.z, 1e-6);
    }
}

TEST(ModelFileUnitsReport, FormatsThatSayNothingKeepTheTableOrThePresets)
{
    struct Case {
        const char* extension;
        double scale;
        int16_t orientation;
    } cases[] = {
        {"OBJ", 0.01, 1},  {"3DS", 0.01, 1},     {"FBX", 0.01, 1},  // an FBX scene without settings
        {"DAE", -1000, 1}, {"STL", -1000, -100}, {"BLEND", -1000, -100}, {"PLY", -1000, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        double scale = -1000;
        int16_t orientation = -100;
        ReportModelFileUnits(c.extension, nullptr, &scale, &orientation);
        EXPECT_EQ(scale, c.scale);
        EXPECT_EQ(orientation, c.orientation);
    }
}

TEST(ModelFileUnitsReport, FbxSettingsCountOnlyAsNumbersInRange)
{
    struct Case {
        const char* name;
        double unitScaleFactor;  // stored as a double, as a library built for double precision does
        bool asText;             // the settings stored as texts instead
        double scale;
        int16_t orientation;
    } cases[] = {
        {"metres, Z up", 100, false, 1.0, 0},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), false, 0.01, 0},
        {"infinite", std::numeric_limits<double>::infinity(), false, 0.01, 0},
        {"texts", 100, true, 0.01, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aiMetadata* metadata = aiMetadata::Alloc(2);
        if (c.asText) {
            metadata->Set(0, "UnitScaleFactor", aiString("100"));
            metadata->Set(1, "UpAxis", aiString("2"));
        } else {
            metadata->Set(0, "UnitScaleFactor", c.unitScaleFactor);
            metadata->Set(1, "UpAxis", int32_t(2));
        }
        double scale = -1000;
        int16_t orientation = -100;
        ReportModelFileUnits("FBX", metadata, &scale, &orientation);
        EXPECT_EQ(scale, c.scale);
        EXPECT_EQ(orientation, c.orientation);
        delete metadata;
    }
}

}  // namespace

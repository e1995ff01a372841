// The built-in loader over assimp: every shipped model format becomes a scene with the
// right items and the right size in metres, pictures embedded in a file come with their
// textures, and the library's failures are reported.
#include <gtest/gtest.h>

#include <assimp/texture.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "ImportFixture.h"
#include "import/AssimpLibrary.h"
#include "import/EmbeddedTexture.h"
#include "import/LoaderAssimp.h"
#include "import/LoaderCallbackTable.h"
#include "import/MessageLog.h"
#include "import/RunLoader.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "libpart/te3d/TextureImages.h"
#include "platform/win/WinFiles.h"
#include "t3d/CoordConversion.h"
#include "t3d/EmbeddedImage.h"
#include "t3d/GeomPart.h"
#include "t3d/Material.h"
#include "t3d/Texture.h"
#include "tests/common/EmbeddedTextureModel.h"
#include "tests/common/TempFolder.h"

namespace {

// Imports small model files through RunLoader with the record from LoaderAssimp, then checks the
// scene, message log and progress that come out. Count boils a scene down to tallies that tests
// compare with expected numbers. Tests on the BuiltInLoader fixture import into its members, while
// the table of shipped models uses a scene of its own for each row. The tests of embedded textures
// and of library loading skip the scene and call ReadEmbeddedTexture and AssimpLibrary::Load
// directly.
struct SceneCounts {
    size_t locators = 0, meshes = 0, polygons = 0, materials = 0, textures = 0, texturedMaterials = 0;
    size_t parts = 0;
};

// Adds an item to the tally of the first class it matches, so none is counted as two kinds, and
// passes over items of other kinds. Polygons and parts are summed over the meshes: the two meshes
// of cube.fbx together give 6 polygons and 2 parts.
SceneCounts Count(const te3d::Scene& scene)
{
    SceneCounts counts;
    for (t3d::Item* item : scene.components) {
        if (auto* mesh = dynamic_cast<te3d::Mesh*>(item)) {
            ++counts.meshes;
            counts.polygons += mesh->data.polygonCount;
            counts.parts += mesh->parts.size();
        } else if (auto* material = dynamic_cast<t3d::Material*>(item)) {
            ++counts.materials;
            if (material->GetTexture(false)) ++counts.texturedMaterials;
        } else if (dynamic_cast<t3d::Texture*>(item)) {
            ++counts.textures;
        } else if (dynamic_cast<t3d::Locator*>(item)) {
            ++counts.locators;
        }
    }
    return counts;
}

class BuiltInLoader : public tsltest::ImportTest {
protected:
    // Nothing here empties the scene, log or progress first, so a test calls this once and then
    // reads the members.
    bool Import(const std::string& file)
    {
        return RunLoader(LoaderAssimp::MakeRecord(0), Model(file), scene, log, progress);
    }
    const t3d::CoordConversion* Conversion() const
    {
        for (t3d::Item* item : scene.components)
            if (auto* conversion = dynamic_cast<t3d::CoordConversion*>(item)) return conversion;
        return nullptr;
    }

    // GoogleTest builds a new fixture object for each test, so these start fresh. Item pointers
    // taken from the scene are used only while it lives.
    te3d::Scene scene;
    MessageLog log;
    LoaderProgressState progress;
};

// What one file must give. Two numbers serve twice: textures is also the number of materials that
// have a texture, and materials is also the number of mesh parts summed over the scene.
struct ModelCase {
    const char* file;
    size_t meshes, polygons, materials, textures;
    double scale;
    int16_t orient;
};

TEST_F(BuiltInLoader, EachShippedModelBecomesASceneOfTheRightContentAndSizeInMetres)
{
    // The six square faces stay 6 polygons where the format keeps quads and become 12 where it
    // holds triangles, two to a face. Scales differ by file, yet each row must end at the same
    // size of 1 m.
    const ModelCase cases[] = {
        // file        meshes polygons materials textures  scale  orient
        {"cube.obj", 1, 6, 2, 1, 0.01, 1}, {"cube.fbx", 2, 6, 2, 1, 0.01, 1},   // a node per material
        {"cube.dae", 1, 6, 2, 1, 1.0, 1},  {"cube.gltf", 1, 12, 2, 1, 1.0, 1},  // glTF holds triangles
        {"cube.stl", 1, 12, 1, 0, 1.0, 0},                                      // one default material
        {"cube.ply", 1, 6, 1, 1, 1.0, 0},                                       // the texture named in a comment
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.file);
        // A scene, log and progress per row keep one file's items and messages out of the next
        // file's counts.
        te3d::Scene fresh;
        MessageLog fileLog;
        LoaderProgressState fileProgress;
        // A failed import ends the whole test, later rows included, because the checks below need
        // a scene. The first logged message is shown as the reason.
        ASSERT_TRUE(RunLoader(LoaderAssimp::MakeRecord(0), Model(c.file), fresh, fileLog, fileProgress))
            << (fileLog.messages.empty() ? "" : fileLog.messages[0].text);
        const SceneCounts counts = Count(fresh);
        EXPECT_EQ(counts.meshes, c.meshes);
        EXPECT_EQ(counts.polygons, c.polygons);
        EXPECT_EQ(counts.materials, c.materials);
        EXPECT_EQ(counts.textures, c.textures);
        EXPECT_EQ(counts.texturedMaterials, c.textures);
        EXPECT_EQ(counts.parts, c.materials);
        // Level 2 is the level a failed import logs at. Messages of other levels do not fail the
        // row.
        EXPECT_EQ(fileLog.counts[2], 0);

        const t3d::CoordConversion* conversion = nullptr;
        for (t3d::Item* item : fresh.components)
            if (auto* found = dynamic_cast<t3d::CoordConversion*>(item)) conversion = found;
        ASSERT_NE(conversion, nullptr);
        EXPECT_DOUBLE_EQ(conversion->scale, c.scale);
        EXPECT_EQ(conversion->orient, c.orient);

        // This call fills bounds, so it has to come before the size is read. Only the extent is
        // compared; where the cube stands does not matter.
        ASSERT_TRUE(fresh.ComputeBoundingBox(true, 0, 0));
        const tvect::V3<double> size = fresh.bounds.max - fresh.bounds.min;
        EXPECT_NEAR(size.x, 1.0, 1e-5);
        EXPECT_NEAR(size.y, 1.0, 1e-5);
        EXPECT_NEAR(size.z, 1.0, 1e-5);
    }
}

// The material preview scene the installation ships, as its recipe writes it: one sphere
// of 2 m across, 32 segments by 16 rings, with normals, UVs and one material.
TEST_F(BuiltInLoader, TheShippedPreviewSceneIsOneSphereWithNormalsAndUvs)
{
    ASSERT_TRUE(RunLoader(LoaderAssimp::MakeRecord(0), win::FromHostPath(TSL_PREVIEW_SCENE), scene, log, progress))
        << (log.messages.empty() ? "" : log.messages[0].text);
    const SceneCounts counts = Count(scene);
    EXPECT_EQ(counts.meshes, 1u);
    // One polygon for each segment of each ring, 512 in all, with the rings at the poles counted
    // like the others.
    EXPECT_EQ(counts.polygons, 32u * 16u);
    EXPECT_EQ(counts.materials, 1u);
    EXPECT_EQ(log.counts[2], 0);
    te3d::Mesh* mesh = nullptr;
    for (t3d::Item* item : scene.components)
        if (auto* found = dynamic_cast<te3d::Mesh*>(item)) mesh = found;
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(mesh->data.normalMap, nullptr);
    EXPECT_NE(mesh->data.uvMap, nullptr);
    ASSERT_TRUE(scene.ComputeBoundingBox(true, 0, 0));
    const tvect::V3<double> size = scene.bounds.max - scene.bounds.min;
    EXPECT_NEAR(size.x, 2.0, 1e-5);
    EXPECT_NEAR(size.y, 2.0, 1e-5);
    EXPECT_NEAR(size.z, 2.0, 1e-5);
}

TEST_F(BuiltInLoader, ObjMaterialsShareOneMeshWithAGroupPerMaterialAndTheirTexture)
{
    ASSERT_TRUE(Import("cube.obj"));
    te3d::Mesh* mesh = nullptr;
    for (t3d::Item* item : scene.components)
        if (auto* found = dynamic_cast<te3d::Mesh*>(item)) mesh = found;
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetName(), "cube_mesh");
    ASSERT_EQ(mesh->parts.size(), 2u);
    std::vector<int> groups(2, 0);
    // The checked at() makes a group outside 0 and 1 throw and fail the test; a negative one turns
    // into a huge index and is caught too.
    for (const t3d::MeshPolygon& polygon : mesh->data.polygons) ++groups.at(static_cast<size_t>(polygon.group));
    EXPECT_EQ(groups, (std::vector<int>{2, 4}));  // checker top and bottom, red sides
    ASSERT_NE(mesh->data.normalMap, nullptr);
    ASSERT_NE(mesh->data.uvMap, nullptr);
    // UVs are held per corner, not per shared vertex: 6 quads of 4 corners make 24 values, though
    // a cube has only 8 vertices.
    EXPECT_EQ(mesh->data.uvMap->values.size(), 24u);

    t3d::Texture* texture = nullptr;
    const t3d::Material* checker = nullptr;
    for (t3d::Item* item : scene.components) {
        if (auto* material = dynamic_cast<t3d::Material*>(item); material && material->GetName() == "checker")
            checker = material;
        if (auto* found = dynamic_cast<t3d::Texture*>(item)) texture = found;
    }
    ASSERT_NE(checker, nullptr);
    ASSERT_NE(texture, nullptr);
    // Compares pointers: the material must refer to the very texture item listed in the scene, not
    // to an equal one.
    EXPECT_EQ(checker->GetTexture(false), texture);
    EXPECT_EQ(texture->GetName(), "checker.tga");
    EXPECT_NEAR(checker->transparentFactor, 0.5f, 1e-6);
    EXPECT_EQ(texture->path[0], "checker.tga");

    // One progress step per face, reported in chunks of faces and handed to the host as
    // the percentage grows.
    EXPECT_EQ(progress.position, 6u);
    // Stricter than the table test: here a message of any level fails.
    EXPECT_EQ(log.messages.size(), 0u);
}

TEST_F(BuiltInLoader, APictureEmbeddedInTheFileComesWithItsTexture)
{
    tsltest::TempFolder temp;
    const std::string png = tsltest::SmallPng(temp);
    ASSERT_FALSE(png.empty());
    tsltest::WriteEmbeddedTextureGltf(temp, "models/painted.gltf", png);
    // The picture is written at run time, so its exact bytes are known and can be compared below.
    ASSERT_TRUE(RunLoader(LoaderAssimp::MakeRecord(0), temp.Path("models\\painted.gltf"), scene, log, progress));

    std::vector<te3d::Texture*> textures;
    for (t3d::Item* item : scene.components)
        if (auto* found = dynamic_cast<te3d::Texture*>(item)) textures.push_back(found);
    ASSERT_EQ(textures.size(), 1u);
    te3d::Texture& texture = *textures[0];
    // In assimp an asterisk and a number refer to a texture inside the model file, here the first.
    EXPECT_EQ(texture.path[0], "*0");  // the model's own reference
    EXPECT_EQ(texture.pathSource[0], 0);
    ASSERT_NE(texture.embedded, nullptr);
    // The name joins the model's file name without extension, the texture's index and an extension
    // for the picture's format: painted, _texture0, .png.
    EXPECT_EQ(texture.embedded->fileName, "painted_texture0.png");
    EXPECT_EQ(texture.GetName(), "painted_texture0.png");
    EXPECT_EQ(std::string(texture.embedded->fileBytes.begin(), texture.embedded->fileBytes.end()), png);
    EXPECT_EQ(Count(scene).texturedMaterials, 1u);

    // The view shows the embedded picture; a copy of the scene keeps it.
    te3d::LoadImageFile(texture, true);
    ASSERT_EQ(texture.image->width, 2u);
    // The first four bytes are one pixel in the order red, green, blue, alpha: opaque red.
    EXPECT_EQ(std::vector<uint8_t>(texture.image->pixels.begin(), texture.image->pixels.begin() + 4),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    te3d::Scene copy;
    copy.CopyFrom(&scene, nullptr);
    for (t3d::Item* item : copy.components) {
        if (auto* found = dynamic_cast<t3d::Texture*>(item)) {
            // Same pointer, so the copied scene shares the picture with the original instead of
            // duplicating its bytes.
            EXPECT_EQ(found->embedded, texture.embedded);
        }
    }
}

// A texture record of the model-import library, its data copied in.
std::unique_ptr<aiTexture> LibraryTexture(unsigned width, unsigned height, const std::string& bytes)
{
    auto texture = std::make_unique<aiTexture>();
    // By assimp's convention a height of 0 means pcData holds a whole picture file and width is
    // its length in bytes. Otherwise the data is width times height texels.
    texture->mWidth = width;
    texture->mHeight = height;
    // A texel is 4 bytes, so the length is rounded up and one zeroed texel added: 13 bytes get 5
    // texels, and empty data still gets a valid pointer. It must come from new[], since
    // aiTexture's destructor releases it with delete[].
    texture->pcData = new aiTexel[(bytes.size() + 3) / 4 + 1]();
    std::memcpy(texture->pcData, bytes.data(), bytes.size());
    return texture;
}

TEST(EmbeddedTexture, FilesOfReadableFormatsStayAsTheyAreOthersBecomePngAndBadOnesNothing)
{
    // Opened by its host path, as the standard stream knows nothing of the program's path form.
    // Binary mode keeps the bytes unaltered.
    std::ifstream in(std::string(TSL_TEST_DATA) + "/models/checker.tga", std::ios::binary);
    const std::string checker(std::istreambuf_iterator<char>(in), {});
    // Only the opening bytes are those of a JPEG and plain text follows, so the row can succeed
    // only if the file is recognised by its start and kept without decoding.
    const std::string jpeg = "\xFF\xD8\xFF\xE0 rest of a jpeg";
    struct Case {
        unsigned width, height;
        std::string bytes;
        const char* fileName;  // nullptr: nothing usable
        bool keptAsItIs;
    } cases[] = {
        {static_cast<unsigned>(jpeg.size()), 0, jpeg, "wood.jpg", true},
        {static_cast<unsigned>(checker.size()), 0, checker, "wood.png", false},  // a TGA: decoded
        {12, 0, "not a picture", nullptr, false},
        {0, 0, "", nullptr, false},
        {40000, 1, std::string(8, '\0'), nullptr, false},  // wider than any picture
    };
    // The row 40000 wide has just 8 bytes behind it, where that many texels would take 160000. It
    // has to be refused on its width, before the texels are read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const std::unique_ptr<aiTexture> texture = LibraryTexture(c.width, c.height, c.bytes);
        const std::shared_ptr<const t3d::EmbeddedImage> embedded = ReadEmbeddedTexture(*texture, "wood");
        if (!c.fileName) {
            EXPECT_EQ(embedded, nullptr);
            continue;
        }
        ASSERT_NE(embedded, nullptr);
        EXPECT_EQ(embedded->fileName, c.fileName);
        // A result holds its picture in one of two ways: the untouched file in fileBytes, or
        // decoded pixels in texels with fileBytes left empty.
        EXPECT_EQ(!embedded->fileBytes.empty(), c.keptAsItIs);
        if (c.keptAsItIs) {
            EXPECT_EQ(std::string(embedded->fileBytes.begin(), embedded->fileBytes.end()), c.bytes);
        } else {
            EXPECT_GT(embedded->texels.width, 0u);
        }
    }
    // Raw texels, each blue, green, red, alpha, are written as PNG.
    const std::unique_ptr<aiTexture> raw = LibraryTexture(2, 1, std::string("\x10\x20\x30\x40\x50\x60\x70\x80", 8));
    const auto embedded = ReadEmbeddedTexture(*raw, "raw");
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->fileName, "raw.png");
    EXPECT_TRUE(embedded->fileBytes.empty());
    EXPECT_EQ(embedded->texels.width, 2u);
    // Red and blue change places and alpha stays: 10 20 30 40 becomes 30 20 10 40.
    EXPECT_EQ(embedded->texels.pixels, (std::vector<uint8_t>{0x30, 0x20, 0x10, 0x40, 0x70, 0x60, 0x50, 0x80}));
}

TEST_F(BuiltInLoader, FileTheLibraryCannotReadGivesItsErrorAndNoScene)
{
    // A shell script that lies among the models: the file exists, so the failure comes from its
    // content and not from a missing path.
    const std::string path = Model("make_models.sh");
    EXPECT_FALSE(RunLoader(LoaderAssimp::MakeRecord(0), path, scene, log, progress));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].level, 2);
    EXPECT_EQ(log.messages[0].code, 0);
    EXPECT_FALSE(log.messages[0].text.empty());
}

TEST(AssimpLibrary, MissingAndUnloadableFilesGiveOneErrorNamingTheFile)
{
    // The two rows fail differently: the first path does not exist, while the second is a real
    // file that is no shared library.
    struct Case {
        std::string path;
        int32_t code;
        std::string text;
    } cases[] = {
        {"/no/such/libassimp.so.5", logLibraryMissing,
         "Can not find the dll file: \"/no/such/libassimp.so.5\"\n(Installation problem?)"},
        {win::FromHostPath(std::string(TSL_TEST_DATA) + "/models/cube.obj"), logLibraryNotLoadable,
         "Can not load the dll file: \"" + win::FromHostPath(std::string(TSL_TEST_DATA) + "/models/cube.obj") + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // An instance of its own, because a library already loaded answers true to any path, and
        // the one shared by the process may be loaded by earlier imports.
        AssimpLibrary library;
        MessageLog log;
        EXPECT_FALSE(library.Load(c.path, &log));
        EXPECT_FALSE(library.IsLoaded());
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].level, 2);
        EXPECT_EQ(log.messages[0].code, c.code);
        EXPECT_EQ(log.messages[0].text, c.text);
        EXPECT_FALSE(library.Load(c.path, nullptr));  // no log, no message
    }
    AssimpLibrary library;
    MessageLog log;
    ASSERT_TRUE(library.Load(AssimpLibrary::LibraryPath(), &log));
    // The path is a bad one on purpose: success and a still empty log show that it was not even
    // tried.
    EXPECT_TRUE(library.Load("/no/such/file", &log));  // loaded once, not again
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(library.Functions().getVersionMajor(), 5u);
}

}  // namespace

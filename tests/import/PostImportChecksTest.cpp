// The post-import checks on imported tiny models: unused vertices and scattered polygons,
// the transparency question and its inversion, missing textures found beside the model
// (whatever the case of their names) or asked for, embedded pictures not looked for, and
// the time log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "ImportFixture.h"
#include "LIB_ArchiCad/UIContext.h"
#include "foundation/Files.h"
#include "foundation/Paths.h"
#include "import/LoaderRegistry.h"
#include "import/MessageLog.h"
#include "import/PostImportChecks.h"
#include "import/SceneDocument.h"
#include "import/SceneOperations.h"
#include "libpart/te3d/ItemQueries.h"
#include "libpart/te3d/Scene.h"
#include "t3d/Material.h"
#include "t3d/Texture.h"
#include "tests/common/EmbeddedTextureModel.h"
#include "tests/common/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Imports tiny models, runs the document's checks on the scene and compares what changed with the
// alerts and events that were recorded. Models come from the test data or are written into a
// scratch folder that is created on first use and removed at the end. Alerts are answered from a
// queue, so an answer has to be queued before the checks run. The mesh findings are also tested
// directly, since at debug level zero the checks do not show them.
class PostImportChecksTest : public tsltest::ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        registry.LoadAll();
        document.loaders = &registry;
        // Takes away events left from before, so that a later count covers this test alone.
        archiCad::ui::UIContext::Get().TakeRecordedEvents();
    }
    void TearDown() override
    {
        // An empty path means that no model was written and there is no folder to remove.
        if (!scratch.empty()) fs::remove_all(scratch);
        ImportTest::TearDown();
    }
    // A failed import is recorded as a test failure but does not stop the caller, which may get
    // null back. Callers that go on to read the scene therefore assert on it themselves.
    te3d::Scene* Import(const std::string& path)
    {
        tutil::Guid guid;
        bool alreadyOpen = false;
        float seconds = 0;
        te3d::Scene* scene = document.ImportFile(path, true, guid, log, alreadyOpen, seconds, true, "");
        EXPECT_NE(scene, nullptr) << path;
        return scene;
    }
    // A tiny model written for this test: a header line, then the lines.
    std::string Write(const std::string& name, const std::string& lines)
    {
        // The first call makes the folder and later calls in the same test share it. The process
        // id keeps test runs that work side by side apart.
        if (scratch.empty()) {
            scratch = fs::temp_directory_path() / ("tsl-checks-" + std::to_string(::getpid()));
            fs::create_directories(scratch);
        }
        std::ofstream(scratch / name) << "tiny\n" << lines;
        return win::FromHostPath((scratch / name).string());
    }
    // Gives each triangle three vertices of its own, so there are three times as many vertices as
    // triangles. Two of the three positions repeat from triangle to triangle, but they remain
    // separate entries. Face indices start at 1: triangle 0 uses 1 2 3 and triangle 1 uses 4 5 6.
    static std::string LooseTriangles(int count)
    {
        std::string lines;
        for (int i = 0; i < count; ++i) lines += "v 0 0 " + std::to_string(i) + "\nv 1 0 0\nv 0 1 0\n";
        for (int i = 0; i < count; ++i)
            lines += "f " + std::to_string(3 * i + 1) + " " + std::to_string(3 * i + 2) + " " +
                     std::to_string(3 * i + 3) + "\n";
        return lines;
    }
    std::vector<float> Factors(const te3d::Scene& scene) const
    {
        std::vector<float> factors;
        for (const t3d::Material* material : te3d::GetMaterialChildren(&scene))
            factors.push_back(material->transparentFactor);
        return factors;
    }
    // The comparison adds 1 for an event of that name and 0 for another.
    size_t Events(const std::string& name) const
    {
        size_t n = 0;
        for (const auto& event : archiCad::ui::UIContext::Get().TakeRecordedEvents()) n += event.name == name;
        return n;
    }

    fs::path scratch;
    // The document keeps a pointer to the registry. Members are destroyed in reverse order, so
    // declaring the registry first lets it outlive the document.
    LoaderRegistry registry;
    SceneDocument document;
    MessageLog log;
};

TEST_F(PostImportChecksTest, MeshFindings)
{
    struct Case {
        std::string path;
        bool unused, separated;
    };
    // The first and third models both have three vertices per triangle, 27 on 9 and 24 on 8, yet
    // the smaller one is not reported. The size limit therefore lies between them. The unused
    // vertex is no sign of separated polygons: 9 vertices on 12 triangles is a ratio of 0.75.
    const Case cases[] = {
        {Model("loose_triangles.tiny"), false, true},            // 27 vertices on 9 triangles: ratio 3
        {Model("unused_vertex.tiny"), true, false},              // 8 of 9 vertices used on 12 triangles
        {Write("eight.tiny", LooseTriangles(8)), false, false},  // too small to judge
        {Model("transparent.tiny"), false, false},               // a closed cube: ratio 8 / 12
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        te3d::Scene* scene = Import(c.path);
        ASSERT_NE(scene, nullptr);
        const MeshFindings findings = FindMeshTrouble(*scene);
        EXPECT_EQ(findings.unusedVertices, c.unused);
        EXPECT_EQ(findings.separatedPolygons, c.separated);
    }
}

TEST_F(PostImportChecksTest, AtDebugLevelZeroTheMeshFindingsShowNothingAndChangeNothing)
{
    te3d::Scene* scene = Import(Model("unused_vertex.tiny"));
    ASSERT_NE(scene, nullptr);
    document.CheckAll(scene);
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
    // The finding is still there after the checks, so the mesh was not cleaned behind the user's
    // back.
    EXPECT_TRUE(FindMeshTrouble(*scene).unusedVertices);
}

TEST_F(PostImportChecksTest, MostlyInvisibleMaterialsAreInvertedWhenTheUserSaysSo)
{
    struct Case {
        std::string lines;
        bool asked;
        int16_t answer;
        std::vector<float> after;
    };
    const std::string face = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    // Two invisible materials against one visible bring up the question, one against one does not.
    // Inverting means 1 minus the factor, held at 0 from below: 0.5 stays 0.5, 1.0 becomes 0, and
    // 1.2 would give -0.2 but ends at 0. Answer 1 is the first button, "Yes - Invert", and answer
    // 2 leaves the values as they are.
    const Case cases[] = {
        {"material a 1.0\nmaterial b 1.0\nmaterial c 0.0\n", true, 1, {0.0f, 0.0f, 1.0f}},
        {"material a 1.0\nmaterial b 1.0\nmaterial c 0.0\n", true, 2, {1.0f, 1.0f, 0.0f}},
        {"material a 1.0\nmaterial b 0.0\n", false, 1, {1.0f, 0.0f}},
        // 0.5 counts for neither side but is inverted with the others; 1.2 counts as invisible.
        {"material a 0.5\nmaterial b 1.2\nmaterial c 1.0\nmaterial d 0.0\n", true, 1, {0.5f, 0.0f, 0.0f, 1.0f}},
    };
    // Numbers the files so that no case imports a path the document has already seen.
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Alerts are counted per case, so those of the case before have to go first.
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Install();
        host::StandInHost::Get().QueueAlertAnswer(c.answer);
        te3d::Scene* scene = Import(Write("materials" + std::to_string(file++) + ".tiny", c.lines + face));
        ASSERT_NE(scene, nullptr);
        document.CheckAll(scene);
        const std::vector<host::AlertRecord> alerts = host::StandInHost::Get().Alerts();
        ASSERT_EQ(alerts.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(alerts[0].title, "Tessaline - Transparency fix");
            EXPECT_EQ(alerts[0].smallText, "Would you like to Invert back the transparency values?");
            EXPECT_EQ(alerts[0].buttons[0], "Yes - Invert");
            EXPECT_EQ(alerts[0].buttons[1], "No");
        }
        // Compared in the unasked case too, where the factors must come out unchanged.
        EXPECT_EQ(Factors(*scene), c.after);
    }
}

TEST_F(PostImportChecksTest, ATextureBesideTheModelIsTakenAndAMissingOneAskedFor)
{
    te3d::Scene* scene = Import(Model("textures.tiny"));
    ASSERT_NE(scene, nullptr);
    host::StandInHost::Get().QueueAlertAnswer(2);  // "No" for the missing texture
    document.CheckAll(scene);

    std::vector<std::string> paths;
    for (t3d::Item* component : scene->components)
        if (auto* texture = dynamic_cast<t3d::Texture*>(component)) paths.push_back(texture->path[0]);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], tutil::JoinPath(tutil::ParentOf(scene->filePath), "checker.tga"));
    // Only the file name is compared, since the folder part of a texture that was not found is not
    // what this test is about.
    EXPECT_EQ(tutil::FileName(paths[1], false), "missing.tga");

    const std::vector<host::AlertRecord> alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Tessaline - WARNING");
    EXPECT_NE(alerts[0].largeText.find("missing.tga"), std::string::npos);
    // One event for two textures: the one that was found changed its path, the one refused did
    // not.
    EXPECT_EQ(Events("item_texture_changed"), 1u);
}

TEST_F(PostImportChecksTest, ATextureNamedInOtherLettersIsFoundAndAnEmbeddedOneIsNotLookedFor)
{
    // The model names CHECKER.TGA; the file beside it is checker.tga.
    te3d::Scene* cased = Import(Write("cased.tiny", "texture CHECKER.TGA\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    ASSERT_NE(cased, nullptr);
    // The picture is copied after the import, so it is the checks that find it and not the loader.
    // The folder exists by now because writing the model created it.
    std::filesystem::copy_file(std::string(TSL_TEST_DATA) + "/models/checker.tga", scratch / "checker.tga");
    document.CheckAll(cased);
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
    const std::vector<t3d::Texture*> textures = CollectTextures(*cased);
    ASSERT_EQ(textures.size(), 1u);
    const std::string found = textures[0]->path[0];
    // The stored path keeps the model's capitals instead of taking over the name on disk. The next
    // check shows that such a path still opens the file.
    EXPECT_EQ(found, tutil::JoinPath(tutil::ParentOf(cased->filePath), "CHECKER.TGA"));
    EXPECT_TRUE(tutil::FileCanBeOpened(found));

    tsltest::TempFolder temp;
    tsltest::WriteEmbeddedTextureGltf(temp, "painted.gltf", tsltest::SmallPng(temp));
    te3d::Scene* painted = Import(temp.Path("painted.gltf"));
    ASSERT_NE(painted, nullptr);
    document.CheckAll(painted);
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
    ASSERT_EQ(CollectTextures(*painted).size(), 1u);
    // An asterisk and an index is how Assimp names a picture embedded in the model. Looking for it
    // as a file would end in a question about a missing texture.
    EXPECT_EQ(CollectTextures(*painted)[0]->path[0], "*0");
}

TEST_F(PostImportChecksTest, ALibraryTextureTheLibraryLostIsFoundBesideTheModelAndWrittenAgain)
{
    te3d::Scene* scene = Import(Write("lost.tiny", "texture checker.tga\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    ASSERT_NE(scene, nullptr);
    std::filesystem::copy_file(std::string(TSL_TEST_DATA) + "/models/checker.tga", scratch / "checker.tga");
    // With at, a scene without textures throws and fails the test instead of reading past the end.
    t3d::Texture* texture = CollectTextures(*scene).at(0);
    texture->path = {"checker.tga", "C:\\gone\\checker.tga"};  // as a stored scene names it
    // Runs parallel to the paths: 1 marks the first as a library name, 0 the second as a file.
    // That second path leads to a folder that is gone, which leaves the copy beside the model to
    // be found.
    texture->pathSource = {1, 0};
    document.CheckAll(scene);
    EXPECT_EQ(texture->path[0], tutil::JoinPath(tutil::ParentOf(scene->filePath), "checker.tga"));
    // A file now, not the library's: the next part written puts it into the library again.
    EXPECT_EQ(texture->pathSource[0], 0);
}

// Path lists are stored as lists: a stored scene may bring them empty.
TEST_F(PostImportChecksTest, TexturesWithoutPathsArePassedOver)
{
    te3d::Scene* scene = Import(Model("textures.tiny"));
    ASSERT_NE(scene, nullptr);
    // This model would otherwise bring up the question about missing.tga and one change event.
    // Both lists are emptied together because their entries belong in pairs.
    for (t3d::Item* component : scene->components) {
        if (auto* texture = dynamic_cast<t3d::Texture*>(component)) {
            texture->path.clear();
            texture->pathSource.clear();
        }
    }
    document.CheckAll(scene);
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
    EXPECT_EQ(Events("item_texture_changed"), 0u);
}

TEST_F(PostImportChecksTest, CheckAllLogsItsTimeAndIgnoresNoScene)
{
    // Counts the lines that begin with the given text; rfind from position 0 matches at the start
    // or not at all. The log is shared, so it is read under its mutex.
    auto logged = [] {
        MessageLog::GlobalMutex().Lock();
        size_t n = 0;
        for (const LogMessage& message : MessageLog::Global().messages)
            n += message.text.rfind("CheckAll time: ", 0) == 0;
        MessageLog::GlobalMutex().Unlock();
        return n;
    };
    // Earlier tests in the same process may have left such lines, so the checks compare with this
    // count and not with zero.
    const size_t before = logged();
    // Without a scene the call returns without writing a time line.
    document.CheckAll(nullptr);
    EXPECT_EQ(logged(), before);
    document.CheckAll(Import(Model("loose_triangles.tiny")));
    EXPECT_EQ(logged(), before + 1);
}

}  // namespace

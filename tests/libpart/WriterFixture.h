// Shared set-up of the library-part writer tests: the stand-in host with an embedded
// library in a temporary folder, and a small scene: a textured box, and a second mesh
// with two materials placed by two rotated locators.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <fstream>
#include <string>

#include "Src/achost/HostText.h"
#include "foundation/Paths.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/LibPartBuilder.h"
#include "platform/standin/StandInHost.h"
#include "t3d/GeomPart.h"
#include "t3d/Locator.h"
#include "t3d/TexturePlacement.h"
#include "t3d/Transform.h"
#include "tclass/ClassInfo.h"
#include "tests/common/SceneClassRegistration.h"
#include "tests/common/TempFolder.h"

namespace tsltest {

class WriterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }
    // A fresh host whose one library, the embedded one, is the empty folder "Embedded".
    void ResetHost()
    {
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Install();
        // Both queues are emptied as well, so a test that calls ResetHost again midway starts
        // without old questions or unused answers.
        questions.clear();
        answers.clear();
        host::HostProject& project = host::HostProject::Get();
        project.libraries.push_back({achost::LocationFromPath(temp.Path("Embedded"))});
        // An index into the project's libraries: 0 is the entry pushed just above.
        project.embeddedLibrary = 0;
        // Removed before it is made again, so parts written before an earlier reset cannot pass
        // for new output. The project gets the folder through temp.Path, while the file system
        // calls use the path under temp.Host.
        std::filesystem::remove_all(temp.Host() + "/Embedded");
        std::filesystem::create_directories(temp.Host() + "/Embedded");
    }
    void SetUp() override
    {
        ResetHost();
        folders.saveLibTo = 0;
        folders.saveLibHasSubFolder = 1;
        folders.saveLibSubFolder = "%LibObjectName%";
        folders.saveTextureTo = 1;
        folders.saveTextureHasSubFolder = 1;
        folders.saveTextureSubFolder = "Texture";
    }
    void TearDown() override
    {
        // Undoes ResetHost in reverse order: the host is uninstalled first and its state cleared
        // after.
        host::StandInHost::Get().Uninstall();
        host::StandInHost::Get().Reset();
    }

    // The writer's name question answered from the queue, oldest first: a button and the
    // name as edited (empty: unchanged); with none queued the question counts as closed
    // otherwise (0).
    struct Question {
        NameQuestion question;
        std::string name;
    };
    // The callable keeps a pointer to this fixture, so it must not be called once the test is
    // over. With {1, "Stool"} queued it sets the name to Stool and returns 1; with {1, ""} it
    // returns 1 and leaves the name alone.
    AskName Answers()
    {
        return [this](const NameQuestion& question, std::string& name) -> int16_t {
            // Noted before an answer is applied, so Question::name holds the name as the writer
            // proposed it.
            questions.push_back({question, name});
            if (answers.empty()) return 0;
            // The pair is copied, not referenced, because pop_front destroys the queue's element
            // before the values are used.
            const auto [result, edited] = answers.front();
            answers.pop_front();
            if (!edited.empty()) name = edited;
            return result;
        };
    }

    // Goes through the components and returns the first Transform, or null if there is none.
    // AddLocator uses the result unchecked, so it relies on a new Locator already carrying one.
    static t3d::Transform* TransformOf(t3d::Locator& locator)
    {
        for (size_t i = 0; i < locator.ComponentCount(); ++i)
            if (auto* transform = dynamic_cast<t3d::Transform*>(locator.Component(i))) return transform;
        return nullptr;
    }
    t3d::Locator* AddLocator(t3d::ItemX& parent, const std::string& name, const tvect::V3<double>& position,
                             const tvect::V3<double>& rotation)
    {
        auto* locator = new t3d::Locator;
        locator->SetName(name);
        scene.AddComponent(locator);
        // The locator joins the scene whatever its parent is; this link alone says what it hangs
        // under, which may be the scene itself or another locator.
        t3d::ItemX::LinkSlots(&parent, "parent", locator, "children");
        t3d::Transform* transform = TransformOf(*locator);
        transform->position = position;
        transform->rotation = rotation;
        return locator;
    }
    te3d::Material* AddMaterial(const std::string& name, const tvect::V3<float>& diffuse)
    {
        auto* material = new te3d::Material;
        material->SetName(name);
        material->diffuse = diffuse;
        scene.AddComponent(material);
        return material;
    }
    te3d::Texture* AddTexture(te3d::Material& material, const std::string& path, float scaleX, float scaleY)
    {
        auto* texture = new te3d::Texture;
        texture->path[0] = path;
        scene.AddComponent(texture);
        auto* placement = new t3d::TexturePlacement;
        placement->scale = {scaleX, scaleY};
        // The placement belongs to the material while the texture belongs to the scene; the link
        // below joins them. The scale therefore goes with this use of the texture and not with the
        // texture.
        material.AddComponent(placement);
        t3d::ItemX::LinkSlots(placement, "TexturePlacement", texture, "Texture");
        return texture;
    }
    // The texture as texture writing leaves it once its file is in the library: the
    // library file's name in use, the former path kept.
    static void MarkWritten(t3d::Texture& texture)
    {
        // Both strings are worked out from the old path[0] before the assignment replaces it,
        // which is how the full path survives in path[1].
        texture.path = {tutil::FileName(texture.path[0], false), texture.path[0]};
        texture.pathSource = {1, 0};
    }
    // One box per material, polygon group i drawn with material i.
    te3d::Mesh* AddMesh(const std::string& name, const std::vector<te3d::Material*>& materials, bool withUv)
    {
        auto* mesh = new te3d::Mesh;
        mesh->SetName(name);
        scene.AddComponent(mesh);
        for (size_t i = 0; i < materials.size(); ++i) {
            const double x = 2.0 * static_cast<double>(i);
            // The boxes are one unit wide and start two units apart, so they never touch: box 0
            // spans x from 0 to 1, box 1 from 2 to 3. The last argument is the polygon group,
            // equal to the material's index.
            mesh->data.AddBox({x, 0, 0}, {x + 1, 0.5, 0.25}, static_cast<int16_t>(i));
            // Parts are added in the order of the groups, so part i carries the material of group
            // i; another order would swap the materials.
            auto* part = new t3d::GeomPart;
            mesh->AddComponent(part);
            part->SetMaterial(materials[i]);
        }
        if (withUv) {
            auto* uv = mesh->data.AddMap<t3d::Map_UV_i>(t3d::MapDomain::Corner);
            uv->values = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // One index per corner, counting 0, 1, 2, 3 and starting again, so each run of four
            // corners goes round the unit square.
            for (size_t c = 0; c < mesh->data.corners.size(); ++c) uv->indices.push_back(static_cast<uint32_t>(c % 4));
            mesh->data.uvMap = uv;
        }
        // Called last, when the boxes, parts and any UV map are all in place.
        mesh->Rebuild();
        return mesh;
    }
    static void Place(t3d::Locator& locator, te3d::Mesh& mesh)
    {
        // The slot is added only if missing, so placing a second mesh with the same locator does
        // not add another "Geometry" slot.
        if (!locator.FindDestSlot("Geometry")) locator.AddDestSlot("Geometry");
        t3d::ItemX::LinkSlots(&locator, "Locator", &mesh, "Geometry");
    }

    // The small scene of the golden texts.
    void BuildScene(int16_t saveMode)
    {
        // The names, numbers and order of creation here feed the golden texts; changing one of
        // them can mean writing those files anew.
        scene.SetName("Chair");
        auto* settings = new te3d::LibraryObject;
        settings->saveMode = saveMode;
        settings->author = "Author";
        settings->description = "A chair";
        settings->keywords = "seat";
        scene.AddComponent(settings);
        te3d::Material* wood = AddMaterial("Wood", {0.6f, 0.4f, 0.2f});
        // The texture is marked as already written, though no wood.png is created here; only its
        // path strings matter to the scene.
        MarkWritten(*AddTexture(*wood, temp.Path("wood.png"), 2.0f, 0.5f));
        te3d::Material* red = AddMaterial("Red", {1, 0, 0});
        te3d::Material* blue = AddMaterial("Blue", {0, 0, 1});
        te3d::Mesh* box = AddMesh("Box", {wood}, true);
        te3d::Mesh* pair = AddMesh("Pair", {red, blue}, false);
        t3d::Locator* boxLocator = AddLocator(scene, "BoxLocator", {0, 0, 0}, {0, 0, 0});
        Place(*boxLocator, *box);
        // 1.5707963267948966 is half of pi, a quarter turn about z in radians.
        t3d::Locator* pairLocator = AddLocator(scene, "PairLocator", {1, 2, 0}, {0, 0, 1.5707963267948966});
        Place(*pairLocator, *pair);
        // Hangs under PairLocator, not the scene, so its place and turn come on top of the
        // parent's. Both locators show the same mesh, Pair.
        t3d::Locator* tilted = AddLocator(*pairLocator, "Tilted", {0, 0, 1}, {0.5, 0, 0});
        Place(*tilted, *pair);
    }

    static std::string ReadText(const std::string& hostPath)
    {
        // Binary mode keeps carriage returns as they are in the file. A file that cannot be opened
        // reads as an empty text.
        std::ifstream in(hostPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Script texts compare with line feeds alone.
    static std::string Lf(std::string text)
    {
        std::string out;
        // Only a carriage return directly before a line feed is dropped: "a\r\nb\rc" becomes
        // "a\nb\rc".
        for (size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
        return out;
    }
    // Compares with tests/data/libpart/<name>; TSL_UPDATE_GOLDENS=1 writes the file instead.
    static void ExpectGolden(const std::string& name, const std::string& text)
    {
        const std::string path = std::string(TSL_TEST_DATA) + "/libpart/" + name;
        // Only the variable's presence is tested, not its value. When it is set nothing is
        // compared, so such a run says nothing about the text.
        if (std::getenv("TSL_UPDATE_GOLDENS")) {
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path, std::ios::binary) << text;
            return;
        }
        EXPECT_EQ(text, ReadText(path)) << "golden text " << name;
    }

    // GoogleTest makes a new fixture object for each test, so the scene starts fresh each time;
    // ResetHost does not empty it.
    te3d::Scene scene;
    TempFolder temp;
    PartFolderSettings folders;
    // Each entry is the button's result and then the edited name; Answers takes them from the
    // front.
    std::deque<std::pair<int16_t, std::string>> answers;
    std::vector<Question> questions;
};

}  // namespace tsltest

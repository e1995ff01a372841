// Texture writing: files copied or converted into the texture folder, registered and
// pointed at; the overwrite-or-rename answers; hostile names kept inside the folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "WriterFixture.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/TextureWriting.h"

namespace {

class TextureWritingTest : public tsltest::WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        scene.SetName("Chair");
    }
    te3d::Texture* Source(const std::string& fileName)
    {
        temp.WriteBytes("model/" + fileName, "bytes of " + fileName);
        auto* texture = new te3d::Texture;
        texture->path[0] = temp.Path("model\\" + fileName);
        scene.AddComponent(texture);
        textures.push_back(texture);
        return texture;
    }
    // A library file of that name is already loaded.
    static void Taken(const std::string& name)
    {
        host::HostLibraryPart part;
        part.typeID = APILib_PictID;
        part.fileName = part.documentName = name;
        host::HostProject::Get().libraryParts.push_back(part);
    }
    std::string Folder() const { return temp.Host() + "/Embedded/Texture"; }
    std::vector<std::string> Written() const
    {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Folder(), error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<t3d::Texture*> textures;
};

TEST_F(TextureWritingTest, FilesAreCopiedRegisteredAndPointedAtTgaBecomesPng)
{
    te3d::Texture* plain = Source("wood.jpg");
    const std::string tga = std::string(TSL_TEST_DATA) + "/models/checker.tga";
    auto* converted = new te3d::Texture;
    converted->path[0] = win::FromHostPath(tga);
    scene.AddComponent(converted);
    textures.push_back(converted);
    te3d::Texture* library = Source("library.png");
    library->pathSource[0] = 1;

    ASSERT_TRUE(LibraryPartWriter::WriteTextures(scene, folders, textures, true, Answers()));
    EXPECT_EQ(Written(), (std::vector<std::string>{"checker.png", "wood.jpg"}));
    EXPECT_EQ(ReadText(Folder() + "/wood.jpg"), "bytes of wood.jpg");
    EXPECT_EQ(ReadText(Folder() + "/checker.png").substr(1, 3), "PNG");
    EXPECT_EQ(plain->path, (std::vector<std::string>{"wood.jpg", temp.Path("model\\wood.jpg")}));
    EXPECT_EQ(plain->pathSource, (std::vector<int16_t>{1, 0}));
    EXPECT_EQ(converted->path[0], "checker.png");
    EXPECT_EQ(library->path[0], temp.Path("model\\library.png"));
    EXPECT_EQ(host::HostProject::Get().registeredFiles.size(), 2u);
    EXPECT_TRUE(questions.empty());
}

TEST_F(TextureWritingTest, AnswersDecideWhatIsWrittenAndWhetherToAskAgain)
{
    struct Case {
        std::vector<int16_t> answers;
        std::vector<std::string> written;
        size_t questions;
        bool result;
    } cases[] = {
        {{1, 1, 1}, {"a.png", "b.png", "c.png"}, 3, true}, {{2, 1, 2}, {"b.png"}, 3, false},
        {{3}, {"a.png", "b.png", "c.png"}, 1, true},       {{4}, {}, 1, false},
        {{0, 0, 0}, {"a.png", "b.png", "c.png"}, 3, true},
    };
    for (const Case& c : cases) {
        ResetHost();
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            Source(name);
            Taken(name);
        }
        answers.clear();
        for (int16_t answer : c.answers) answers.emplace_back(answer, "");
        EXPECT_EQ(LibraryPartWriter::WriteTextures(scene, folders, textures, true, Answers()), c.result)
            << c.answers[0];
        EXPECT_EQ(Written(), c.written) << c.answers[0];
        ASSERT_EQ(questions.size(), c.questions) << c.answers[0];
        EXPECT_EQ(questions[0].question.idName, "createLibraryObject");
        EXPECT_EQ(questions[0].question.title, "Tessaline - Texture Name already exists in Library");
        EXPECT_TRUE(questions[0].question.several);
        // Skipped textures point at the library name too.
        for (t3d::Texture* texture : textures) EXPECT_EQ(texture->pathSource[0], 1);
        for (t3d::Texture* texture : textures) scene.RemoveComponent(texture);
        textures.clear();
    }
}

TEST_F(TextureWritingTest, EditedNameIsUsedAndASingleTextureAsksWithoutSeveral)
{
    te3d::Texture* texture = Source("a.png");
    Taken("a.png");
    answers.emplace_back(1, "renamed.png");
    ASSERT_TRUE(LibraryPartWriter::WriteTextures(scene, folders, textures, true, Answers()));
    EXPECT_EQ(Written(), (std::vector<std::string>{"renamed.png"}));
    EXPECT_EQ(texture->path[0], "renamed.png");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_FALSE(questions[0].question.several);
    EXPECT_EQ(questions[0].name, "a.png");
}

TEST_F(TextureWritingTest, HostileNamesNeverLeaveTheTextureFolder)
{
    // Names as a model file may give them, and as an answer may edit them.
    Source("..png");
    Source("a:b*?<>|.png");
    auto* drive = new te3d::Texture;
    temp.WriteBytes("C:evil.png", "drive");
    drive->path[0] = temp.Path("C:evil.png");
    scene.AddComponent(drive);
    textures.push_back(drive);
    Source("edited.png");
    Taken("edited.png");
    // An answer that hands back a path: the writer makes the name safe again.
    answers.emplace_back(1, "..\\..\\escape.png");
    ASSERT_TRUE(LibraryPartWriter::WriteTextures(scene, folders, textures, true, Answers()));
    EXPECT_EQ(Written(), (std::vector<std::string>{"Cevil.png", "ab.png", "escape.png", "png"}));
    for (t3d::Texture* texture : textures) {
        EXPECT_EQ(texture->path[0].find_first_of("\\/:"), std::string::npos) << texture->path[0];
        EXPECT_NE(texture->path[0].rfind('.', 0), 0u) << texture->path[0];
    }
    EXPECT_FALSE(std::filesystem::exists(temp.Host() + "/escape.png"));
    EXPECT_FALSE(std::filesystem::exists(temp.Host() + "/Embedded/escape.png"));

    struct {
        const char* name;
        const char* safe;
    } names[] = {{"..", ""}, {".", ""}, {"  . x.png", "x.png"}, {"dir\\..\\x.png", "x.png"}, {"a\nb.png", "ab.png"}};
    for (const auto& n : names) EXPECT_EQ(te3d::SafeTextureFileName(n.name), n.safe) << n.name;
}

TEST_F(TextureWritingTest, FolderFollowsThePreferencesAndAnUnusableOneIsReported)
{
    folders.saveTextureTo = 2;
    folders.saveTextureCustomFolder = temp.Path("Custom");
    folders.saveTextureSubFolder = "%LibObjectName%";
    te3d::Texture* texture = Source("a.png");
    ASSERT_TRUE(LibraryPartWriter::WriteTextures(scene, folders, textures, false, Answers()));
    EXPECT_TRUE(std::filesystem::exists(temp.Host() + "/Custom/Chair/a.png"));
    EXPECT_EQ(texture->path[0], temp.Path("model\\a.png"));

    folders.saveTextureTo = 1;
    host::HostProject::Get().embeddedLibrary = -1;
    EXPECT_FALSE(LibraryPartWriter::WriteTextures(scene, folders, textures, true, Answers()));
    const auto alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].smallText, "Please check your Texture Folder settings!");
    EXPECT_EQ(texture->pathSource[0], 0);
}

}  // namespace

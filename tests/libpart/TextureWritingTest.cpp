// Texture writing: files copied or converted into the texture folder, embedded pictures
// written out, registered and pointed at; one model's equal file names kept apart; the
// overwrite-or-rename answers; hostile names kept inside the folder; a model with an
// embedded texture written as a part that names only what the library holds.
#include <gtest/gtest.h>

#include <filesystem>

#include "WriterFixture.h"
#include "import/LoaderAssimp.h"
#include "import/MessageLog.h"
#include "import/RunLoader.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/TextureWriting.h"
#include "libpart/te3d/TextureImages.h"
#include "platform/standin/LibraryPartFile.h"
#include "t3d/EmbeddedImage.h"
#include "tests/common/EmbeddedTextureModel.h"
#include "tests/common/FullDisk.h"
#include "tests/common/TinyPng.h"

namespace {

// The helpers add each texture to the scene and to the list handed to WriteTextures. The order in
// which a test calls them is the order in which file names are given out.
class TextureWritingTest : public tsltest::WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        scene.SetName("Chair");
    }
    // The picture's content is made from the name with its folder, so a/wood.png and b/wood.png
    // differ in their bytes. A test can thus tell which source ended up under which library name.
    te3d::Texture* Source(const std::string& fileName)
    {
        temp.WriteBytes("model/" + fileName, tsltest::TinyPng(fileName));
        auto* texture = new te3d::Texture;
        texture->path[0] = temp.Path("model\\" + fileName);
        scene.AddComponent(texture);
        textures.push_back(texture);
        return texture;
    }
    // The picture is shared, so several textures can hold the same one under different references.
    te3d::Texture* Embedded(const std::string& reference, std::shared_ptr<const t3d::EmbeddedImage> picture)
    {
        auto* texture = new te3d::Texture;
        texture->path[0] = reference;
        texture->embedded = std::move(picture);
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
        // Only the entry is added and no file is created, so Written() still lists just what the
        // writer made.
        host::HostProject::Get().libraryParts.push_back(part);
    }
    std::string Folder() const { return temp.Host() + "/Embedded/Texture"; }
    std::vector<std::string> Written() const
    {
        std::vector<std::string> names;
        // With an error code a missing folder gives an empty list and no exception, which the
        // tests that write nothing rely on.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Folder(), error))
            names.push_back(entry.path().filename().string());
        // Directory order is not defined, so the names are sorted. The sort goes by bytes, which
        // puts capitals before small letters.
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
    // Source 1 marks the texture as a library file already. The writer must neither copy it nor
    // change its path, although its source file exists.
    library->pathSource[0] = 1;

    ASSERT_TRUE(LibraryPartWriter::WriteTextures(scene, folders, textures, true, Answers()));
    EXPECT_EQ(Written(), (std::vector<std::string>{"checker.png", "wood.jpg"}));
    EXPECT_EQ(ReadText(Folder() + "/wood.jpg"), tsltest::TinyPng("wood.jpg"));
    EXPECT_EQ(ReadText(Folder() + "/checker.png").substr(1, 3), "PNG");
    // The library name takes the first place and the former path moves to the second with source
    // 0, so the original file can still be found.
    EXPECT_EQ(plain->path, (std::vector<std::string>{"wood.jpg", temp.Path("model\\wood.jpg")}));
    EXPECT_EQ(plain->pathSource, (std::vector<int16_t>{1, 0}));
    EXPECT_EQ(converted->path[0], "checker.png");
    EXPECT_EQ(library->path[0], temp.Path("model\\library.png"));
    // Two of the three textures are registered, since the library one was not written.
    EXPECT_EQ(host::HostProject::Get().registeredFiles.size(), 2u);
    EXPECT_TRUE(questions.empty());
}

TEST_F(TextureWritingTest, ATextureThatIsNoPictureIsNeverCopied)
{
    // A model may name any readable file as its texture (map_Kd /etc/hostname): only a
    // picture is copied into the library.
    temp.WriteBytes("secret.txt", "not for the library");
    // Both paths lead to the same text file, the second by a detour through the model folder.
    for (const std::string& path : {temp.Path("secret.txt"), temp.Path("model\\..\\secret.txt")}) {
        auto* texture = new te3d::Texture;
        texture->path[0] = path;
        scene.AddComponent(texture);
        textures.push_back(texture);
    }
    te3d::Texture* picture = Source("wood.png");
    LibraryPartWriter::WriteTextures(scene, folders, textures, true, Answers());
    EXPECT_EQ(Written(), (std::vector<std::string>{"wood.png"}));
    EXPECT_EQ(host::HostProject::Get().registeredFiles.size(), 1u);
    // A refused texture keeps its source, so it does not claim to be a library file.
    EXPECT_EQ(textures[0]->pathSource[0], 0);  // left as the model had it
    EXPECT_EQ(picture->pathSource[0], 1);
}

TEST_F(TextureWritingTest, ATgaNamedFileOfAnotherFormatWritesNothing)
{
    // A 16-bit PNM that stb_image 2.27 decodes by reading past its buffer: it must never
    // become a PNG in the library.
    te3d::Texture* texture = Source("scan.tga");
    // Source has already put a PNG under this name. Replacing its bytes leaves a texture whose
    // name promises a TGA while its content is something else.
    temp.WriteBytes("model/scan.tga", "P626 544 544-A");

    LibraryPartWriter::WriteTextures(scene, folders, textures, true, Answers());
    EXPECT_TRUE(Written().empty());
    EXPECT_TRUE(host::HostProject::Get().registeredFiles.empty());
    // The texture still points at the model's file, because no library file exists for it to name.
    EXPECT_EQ(texture->path[0], temp.Path("model\\scan.tga"));
}

TEST_F(TextureWritingTest, EqualFileNamesFromDifferentFoldersGetFreeNumberedNames)
{
    Taken("wood_4.png");
    te3d::Texture* a = Source("a/wood.png");
    te3d::Texture* b = Source("b/wood.png");
    te3d::Texture* d = Source("d/WOOD.PNG");  // one name with wood.png on the library's file system
    te3d::Texture* c = Source("c/wood.png");
    // The file of a, named in other letters: the same picture, written once.
    te3d::Texture* again = Source("a/wood.png");
    again->path[0] = temp.Path("MODEL\\A\\WOOD.png");

    // The names are given out in the order a, b, d, c. a takes wood.png and b takes wood_2.png. d
    // clashes although its letters differ in case, and becomes WOOD_3.PNG in its own spelling. c
    // would be wood_4.png, but a loaded library file has that name, so it moves on to wood_5.png.
    ASSERT_TRUE(LibraryPartWriter::WriteTextures(scene, folders, textures, true, Answers()));
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Written(), (std::vector<std::string>{"WOOD_3.PNG", "wood.png", "wood_2.png", "wood_5.png"}));
    EXPECT_EQ(a->path[0], "wood.png");
    EXPECT_EQ(b->path[0], "wood_2.png");
    EXPECT_EQ(d->path[0], "WOOD_3.PNG");
    EXPECT_EQ(c->path[0], "wood_5.png");  // wood_4.png is another part's
    EXPECT_EQ(again->path[0], "wood.png");
    EXPECT_EQ(again->pathSource[0], 1);
    EXPECT_EQ(ReadText(Folder() + "/wood.png"), tsltest::TinyPng("a/wood.png"));
    EXPECT_EQ(ReadText(Folder() + "/wood_2.png"), tsltest::TinyPng("b/wood.png"));
    // Five textures give four files, as the last one shares the file of a.
    EXPECT_EQ(host::HostProject::Get().registeredFiles.size(), 4u);
}

TEST_F(TextureWritingTest, EmbeddedPicturesAreWrittenAsFilesOfTheirOwn)
{
    auto png = std::make_shared<t3d::EmbeddedImage>();
    png->fileName = "painted_texture0.png";
    // The bytes only begin like a PNG and could not be decoded. Finding them unchanged in the
    // library shows that an embedded file is written as it is, without encoding it again.
    const std::string bytes = "\x89PNG\r\n\x1a\n and the rest";
    png->fileBytes.assign(bytes.begin(), bytes.end());
    auto raw = std::make_shared<t3d::EmbeddedImage>();
    raw->fileName = "..\\..\\raw.png";  // a name from the model
    // This picture has texels and no file bytes, so the writer has to encode it. The test
    // therefore compares the decoded pixels and not the bytes.
    raw->texels.width = 2;
    raw->texels.height = 1;
    raw->texels.channels = 4;
    raw->texels.pixels = {255, 0, 0, 255, 0, 0, 255, 128};
    te3d::Texture* first = Embedded("*0", png);
    te3d::Texture* second = Embedded("*1", raw);
    te3d::Texture* shared = Embedded("textures\\painted.png", png);  // the same picture by name
    Source("painted_texture0.png");                                  // a file of the same name

    ASSERT_TRUE(LibraryPartWriter::WriteTextures(scene, folders, textures, true, Answers()));
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Written(), (std::vector<std::string>{"painted_texture0.png", "painted_texture0_2.png", "raw.png"}));
    EXPECT_EQ(ReadText(Folder() + "/painted_texture0.png"), bytes);
    // The embedded picture came first in the list and took the plain name, so the file of the same
    // name gets number 2.
    EXPECT_EQ(ReadText(Folder() + "/painted_texture0_2.png"), tsltest::TinyPng("painted_texture0.png"));
    t3d::Image read;
    ASSERT_TRUE(te3d::LoadFileViaHost(read, win::FromHostPath(Folder() + "/raw.png"), false));
    EXPECT_EQ(read.pixels, raw->texels.pixels);
    // The model's reference is kept in the second place, just as the path of a copied file is.
    EXPECT_EQ(first->path, (std::vector<std::string>{"painted_texture0.png", "*0"}));
    EXPECT_EQ(first->pathSource, (std::vector<int16_t>{1, 0}));
    EXPECT_EQ(second->path[0], "raw.png");
    EXPECT_EQ(shared->path[0], "painted_texture0.png");
    // Four textures give three files: the first and the shared one hold the same picture object
    // and so get one file.
    EXPECT_EQ(host::HostProject::Get().registeredFiles.size(), 3u);
}

// A copied file, an embedded picture and a TGA turned PNG, each written over onto a disk
// that fills up: the files written before stay whole, no temporary file is left, and
// every texture file not written is named.
TEST_F(TextureWritingTest, TextureFilesWrittenOntoAFullDiskLeaveTheOldFilesAndAreNamed)
{
    Source("wood.jpg");
    auto picture = std::make_shared<t3d::EmbeddedImage>();
    picture->fileName = "painted.png";
    const std::string bytes = "\x89PNG\r\n\x1a\n the first picture";
    picture->fileBytes.assign(bytes.begin(), bytes.end());
    Embedded("*0", picture);
    auto* converted = new te3d::Texture;
    converted->path[0] = win::FromHostPath(std::string(TSL_TEST_DATA) + "/models/checker.tga");
    scene.AddComponent(converted);
    textures.push_back(converted);
    // The first run creates the old files. With false the textures keep pointing at their sources,
    // so the runs below start from the same sources and write over the same names.
    ASSERT_TRUE(LibraryPartWriter::WriteTextures(scene, folders, textures, false, {}));
    const std::vector<std::string> names = {"checker.png", "painted.png", "wood.jpg"};
    ASSERT_EQ(Written(), names);
    std::vector<std::string> old;
    for (const std::string& name : names) old.push_back(ReadText(Folder() + "/" + name));

    // The copied file and the embedded picture get new content, so a write that went through after
    // all would show up as a difference from the old text.
    temp.WriteBytes("model/wood.jpg", tsltest::TinyPng("the second wood.jpg"));
    picture->fileBytes.push_back('!');
    // With no bytes left a write fails at once. With five it can begin and then break off, which
    // is the case that could leave a cut-off file behind.
    for (const int64_t bytesLeft : {int64_t{0}, int64_t{5}}) {
        const tsltest::FullDisk full(bytesLeft);
        std::vector<std::string> notWritten;
        LibraryPartWriter::WriteTextures(scene, folders, textures, false, {}, &notWritten);
        // The names are sorted to match the list above, which is in a different order from the
        // textures.
        std::sort(notWritten.begin(), notWritten.end());
        EXPECT_EQ(notWritten, names) << bytesLeft;
        EXPECT_EQ(Written(), names) << bytesLeft;
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(ReadText(Folder() + "/" + names[i]), old[i]) << names[i] << " " << bytesLeft;
    }
}

TEST_F(TextureWritingTest, AModelWithAnEmbeddedTextureBecomesAPartThatNamesOnlyWhatTheLibraryHolds)
{
    const std::string png = tsltest::SmallPng(temp);
    tsltest::WriteEmbeddedTextureGltf(temp, "models/painted.gltf", png);
    MessageLog log;
    LoaderProgressState progress;
    ASSERT_TRUE(RunLoader(LoaderAssimp::MakeRecord(0), temp.Path("models\\painted.gltf"), scene, log, progress));
    // The name decides where the part is written: the script is read back below from
    // Embedded/painted/painted.tlp.
    scene.SetName("painted");
    auto* settings = new te3d::LibraryObject;
    settings->saveMode = 2;  // "gdl+tessaline": the script holds the GDL body
    scene.AddComponent(settings);
    // A second material whose texture file is nowhere: its part names no file for it.
    te3d::Material* stone = AddMaterial("stone", {0.5f, 0.5f, 0.5f});
    AddTexture(*stone, temp.Path("models\\stone.jpg"), 1, 1);
    std::vector<t3d::Texture*> all;
    // One texture was made by the loader and the other by AddTexture, so both are collected from
    // the scene's components. The cast passes over materials, settings and whatever else is no
    // texture.
    for (t3d::Item* item : scene.components)
        if (auto* texture = dynamic_cast<t3d::Texture*>(item)) all.push_back(texture);
    ASSERT_EQ(all.size(), 2u);

    // The textures have to be written before the part, because this call replaces their paths with
    // the library names that the script then quotes. The missing stone.jpg does not make it fail.
    ASSERT_TRUE(LibraryPartWriter::WriteTextures(scene, folders, all, true, Answers()));
    API_LibPart record;
    ASSERT_TRUE(LibraryPartWriter::CreateLibraryObject(scene, record, folders, te3d::detailFull, nullptr));
    EXPECT_EQ(Written(), (std::vector<std::string>{"painted_texture0.png"}));
    EXPECT_EQ(ReadText(Folder() + "/painted_texture0.png"), png);

    host::LibraryPartFile part;
    part.Read(temp.Host() + "/Embedded/painted/painted.tlp");
    const host::LibraryPartSection* script = part.Find(HostCode("3DSC"), 0);
    ASSERT_NE(script, nullptr);
    const std::string text(script->data.begin(), script->data.end());
    ASSERT_NE(text.find("DEFINE TEXTURE"), std::string::npos) << text;
    EXPECT_NE(text.find("\"painted_texture0.png\""), std::string::npos);
    EXPECT_EQ(text.find("stone.jpg"), std::string::npos);
    // The first and the last match are at the same place, so the script defines exactly one
    // texture even though two materials have one.
    EXPECT_EQ(text.find("DEFINE TEXTURE"), text.rfind("DEFINE TEXTURE"));  // one texture only
}

TEST_F(TextureWritingTest, AnswersDecideWhatIsWrittenAndWhetherToAskAgain)
{
    // Answer 1 writes the file and 2 skips it. Answer 3 writes this file and all that follow
    // without asking again, and 4 skips them in the same way. The result is false as soon as one
    // texture was skipped: 2, 1, 2 writes only b.png after three questions and returns false.
    struct Case {
        std::vector<int16_t> answers;
        std::vector<std::string> written;
        size_t questions;
        bool result;
    } cases[] = {
        {{1, 1, 1}, {"a.png", "b.png", "c.png"}, 3, true},
        {{2, 1, 2}, {"b.png"}, 3, false},
        {{3}, {"a.png", "b.png", "c.png"}, 1, true},
        {{4}, {}, 1, false},
        // Closing the question skips, as "Skip" does.
        {{-1, 1, 0}, {"b.png"}, 3, false},
    };
    for (const Case& c : cases) {
        // The expected files and question counts are those of a single case, so nothing from the
        // case before may remain.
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
        // This one is fatal because the lines below read the first question.
        ASSERT_EQ(questions.size(), c.questions) << c.answers[0];
        EXPECT_EQ(questions[0].question.idName, "createLibraryObject");
        EXPECT_EQ(questions[0].question.title, "Tessaline - Texture Name already exists in Library");
        EXPECT_TRUE(questions[0].question.several);
        // Skipped textures point at the library name too.
        for (t3d::Texture* texture : textures) EXPECT_EQ(texture->pathSource[0], 1);
        // The scene lives through all cases, so the textures of this one are taken out before the
        // next case adds its own.
        for (t3d::Texture* texture : textures) scene.RemoveComponent(texture);
        textures.clear();
    }
}

TEST_F(TextureWritingTest, EditedNameIsUsedAndASingleTextureAsksWithoutSeveral)
{
    te3d::Texture* texture = Source("a.png");
    Taken("a.png");
    // An answer consists of the button and the name as the user left it. The new name is free, so
    // one question is enough.
    answers.emplace_back(1, "renamed.png");
    ASSERT_TRUE(LibraryPartWriter::WriteTextures(scene, folders, textures, true, Answers()));
    EXPECT_EQ(Written(), (std::vector<std::string>{"renamed.png"}));
    EXPECT_EQ(texture->path[0], "renamed.png");
    ASSERT_EQ(questions.size(), 1u);
    // Only one texture is in the list, so the question does not offer to treat several alike.
    EXPECT_FALSE(questions[0].question.several);
    EXPECT_EQ(questions[0].name, "a.png");
}

TEST_F(TextureWritingTest, ASkippedTextureNamesTheLibrarysFileNotANameEditedBeforeSkipping)
{
    te3d::Texture* texture = Source("a.png");
    Taken("a.png");
    answers.emplace_back(2, "typed.png");
    EXPECT_FALSE(LibraryPartWriter::WriteTextures(scene, folders, textures, true, Answers()));
    EXPECT_TRUE(Written().empty());
    // The typed name is dropped along with the copy. Using it would point the texture at
    // typed.png, which the library does not have, while a.png is there.
    EXPECT_EQ(texture->path[0], "a.png");
    EXPECT_EQ(texture->pathSource[0], 1);
}

TEST_F(TextureWritingTest, HostileNamesNeverLeaveTheTextureFolder)
{
    // Names as a model file may give them, and as an answer may edit them.
    Source("..png");
    Source("a:b*?<>|.png");
    auto* drive = new te3d::Texture;
    temp.WriteBytes("C:evil.png", tsltest::TinyPng("drive"));
    drive->path[0] = temp.Path("C:evil.png");
    scene.AddComponent(drive);
    textures.push_back(drive);
    Source("edited.png");
    // This is the only name that clashes, so the single answer queued below goes to this texture.
    Taken("edited.png");
    // An answer that hands back a path: the writer makes the name safe again.
    answers.emplace_back(1, "..\\..\\escape.png");
    ASSERT_TRUE(LibraryPartWriter::WriteTextures(scene, folders, textures, true, Answers()));
    // Forbidden characters are dropped and not replaced, so C:evil.png becomes Cevil.png. Leading
    // dots go as well, which leaves png of ..png, and of the edited path only the last part
    // remains.
    EXPECT_EQ(Written(), (std::vector<std::string>{"Cevil.png", "ab.png", "escape.png", "png"}));
    for (t3d::Texture* texture : textures) {
        EXPECT_EQ(texture->path[0].find_first_of("\\/:"), std::string::npos) << texture->path[0];
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that no name begins with a dot.
        EXPECT_NE(texture->path[0].rfind('.', 0), 0u) << texture->path[0];
    }
    // The answer climbs two levels from Embedded/Texture, which would end in the temporary folder.
    // The next line checks the level in between.
    EXPECT_FALSE(std::filesystem::exists(temp.Host() + "/escape.png"));
    EXPECT_FALSE(std::filesystem::exists(temp.Host() + "/Embedded/escape.png"));

    // Only the part after the last separator counts, then leading blanks and dots are cut and
    // control characters removed. Nothing may be left, as with "..", so a caller has to expect an
    // empty name.
    struct {
        const char* name;
        const char* safe;
    } names[] = {{"..", ""}, {".", ""}, {"  . x.png", "x.png"}, {"dir\\..\\x.png", "x.png"}, {"a\nb.png", "ab.png"}};
    for (const auto& n : names) EXPECT_EQ(te3d::SafeTextureFileName(n.name), n.safe) << n.name;
}

TEST_F(TextureWritingTest, FolderFollowsThePreferencesAndAnUnusableOneIsReported)
{
    // Value 2 selects the custom folder. The subfolder is a naming template filled in with the
    // scene's name, so the file goes to Custom/Chair.
    folders.saveTextureTo = 2;
    folders.saveTextureCustomFolder = temp.Path("Custom");
    folders.saveTextureSubFolder = "%LibObjectName%";
    te3d::Texture* texture = Source("a.png");
    ASSERT_TRUE(LibraryPartWriter::WriteTextures(scene, folders, textures, false, Answers()));
    EXPECT_TRUE(std::filesystem::exists(temp.Host() + "/Custom/Chair/a.png"));
    // With false the file is written, but the texture keeps its path to the model's file.
    EXPECT_EQ(texture->path[0], temp.Path("model\\a.png"));

    folders.saveTextureTo = 1;
    // Value 1 selects the embedded library, and this makes that library unavailable, so no folder
    // can be found.
    host::HostProject::Get().embeddedLibrary = -1;
    EXPECT_FALSE(LibraryPartWriter::WriteTextures(scene, folders, textures, true, Answers()));
    const auto alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].smallText, "Please check your Texture Folder settings!");
    // A failed call leaves the texture as it was, so it does not refer to a library file that was
    // never written.
    EXPECT_EQ(texture->pathSource[0], 0);
}

}  // namespace

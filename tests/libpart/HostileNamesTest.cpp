// Names taken from a model or a stored scene, and sub-folder rules read from stored
// preferences, never lead the part or its textures out of the library folder: the writer
// refuses a part name that is no single file name and a sub-folder that climbs out, and
// says why.
#include <gtest/gtest.h>

#include <filesystem>

#include "WriterFixture.h"
#include "import/MessageLog.h"
#include "libpart/LibraryPartWriter.h"
#include "tests/common/TinyPng.h"

namespace {

class HostileNamesTest : public tsltest::WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        BuildScene(0);
        folders.saveTextureTo = 0;  // beside the part
        folders.saveTextureHasSubFolder = 1;
        folders.saveTextureSubFolder = "%LibObjectName%_Tex";
        temp.WriteBytes("model/wood.png", tsltest::TinyPng("wood"));
        auto* texture = new te3d::Texture;
        texture->path[0] = temp.Path("model\\wood.png");
        scene.AddComponent(texture);
        textures.push_back(texture);
    }
    // Every file and folder of the test's folder that is neither the model's nor inside the
    // library.
    std::vector<std::string> Outside() const
    {
        std::vector<std::string> outside;
        const std::filesystem::path library = std::filesystem::path(temp.Host()) / "Embedded";
        const std::filesystem::path model = std::filesystem::path(temp.Host()) / "model";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Host())) {
            const std::filesystem::path path = std::filesystem::weakly_canonical(entry.path());
            const std::string text = path.string();
            if (text.rfind(library.string(), 0) != 0 && text.rfind(model.string(), 0) != 0) outside.push_back(text);
        }
        return outside;
    }
    static std::string LastError()
    {
        std::string error;
        MessageLog::GlobalMutex().Lock();
        for (const LogMessage& message : MessageLog::Global().messages)
            if (message.level == logError) error = message.text;
        MessageLog::GlobalMutex().Unlock();
        return error;
    }

    std::vector<t3d::Texture*> textures;
};

TEST_F(HostileNamesTest, ANameThatIsNoSingleFileNameIsRefusedAndNothingLeavesTheLibrary)
{
    const struct Case {
        std::string name;
        std::string reason;  // empty: the part is written
        std::string folder;  // the part's folder in the library, where its textures went too
    } cases[] = {
        {"Chair", "", "Chair"},
        {"..", "is made of dots and spaces only", ""},
        {". .", "is made of dots and spaces only", ""},
        {"../Out", "holds a path separator", "Out"},
        {"..\\..\\Out", "holds a path separator", "Out"},
        {"Sub/../../Out", "holds a path separator", "Out"},
        {"/abs/Out", "holds a path separator", "Out"},
        {"\\\\server\\share\\Out", "holds a path separator", "Out"},
        {"C:\\Windows\\Out", "holds a drive or stream colon", "Out"},
        {"C:Out", "holds a drive or stream colon", "COut"},
        {"Out\x01", "holds a control character", "Out"},
        {"Out\nLine", "holds a control character", "OutLine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::StandInHost::Get().Reset();
        ResetHost();
        scene.SetName(c.name);
        LibraryPartWriter::WriteTextures(scene, folders, textures, false, Answers());
        API_LibPart record;
        const bool written = LibraryPartWriter::CreateLibraryObject(scene, record, folders, te3d::detailFull, nullptr);
        EXPECT_EQ(written, c.reason.empty());
        EXPECT_EQ(Outside(), std::vector<std::string>{});
        // A name with no safe form names no folder: its textures go straight into the library's.
        const std::string place = c.folder.empty() ? "_Tex" : c.folder + "/" + c.folder + "_Tex";
        EXPECT_TRUE(std::filesystem::exists(temp.Host() + "/Embedded/" + place + "/wood.png")) << place;
        if (c.reason.empty()) continue;
        const auto alerts = host::StandInHost::Get().Alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "Tessaline - ERROR");
        EXPECT_NE(alerts[0].largeText.find("can not be saved"), std::string::npos) << alerts[0].largeText;
        EXPECT_NE(alerts[0].smallText.find("Its name " + c.reason), std::string::npos) << alerts[0].smallText;
        EXPECT_NE(LastError().find("was not saved: its name " + c.reason), std::string::npos) << LastError();
        EXPECT_TRUE(host::LibPartBuilder::Get().overwriteAtCreate.empty()) << "the host was never asked";
    }
}

TEST_F(HostileNamesTest, ASubFolderRuleThatClimbsOutIsRefusedWithItsReason)
{
    const struct Case {
        std::string rule;
        bool refused;
        std::string part;  // where the part is written, under the library
    } cases[] = {
        {"Parts\\%LibObjectName%", false, "Parts/Chair/Chair.tlp"},
        {"..\\Out", true, ""},
        {"Parts\\..\\..\\Out", true, ""},
        {"%LibObjectName%/../..", true, ""},
        {"Parts\\...\\Out", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        ResetHost();
        scene.SetName("Chair");
        folders.saveLibSubFolder = c.rule;
        EXPECT_EQ(LibraryPartWriter::PartExists(scene, folders), false);
        EXPECT_EQ(LibraryPartWriter::WriteTextures(scene, folders, textures, false, Answers()), !c.refused);
        API_LibPart record;
        EXPECT_EQ(LibraryPartWriter::CreateLibraryObject(scene, record, folders, te3d::detailFull, nullptr),
                  !c.refused);
        EXPECT_EQ(Outside(), std::vector<std::string>{});
        if (!c.refused) {
            EXPECT_TRUE(std::filesystem::exists(temp.Host() + "/Embedded/" + c.part));
            continue;
        }
        const auto alerts = host::StandInHost::Get().Alerts();
        ASSERT_EQ(alerts.size(), 2u) << "the textures, then the part";
        for (const auto& alert : alerts) {
            EXPECT_EQ(alert.largeText, "Tessaline can not save the file into the Import Folder");
            EXPECT_NE(alert.smallText.find("holds a \"..\" folder"), std::string::npos) << alert.smallText;
        }
    }
    // The texture sub-folder rule is checked the same way.
    ResetHost();
    folders.saveLibSubFolder = "%LibObjectName%";
    folders.saveTextureSubFolder = "..\\..\\Textures";
    EXPECT_FALSE(LibraryPartWriter::WriteTextures(scene, folders, textures, false, Answers()));
    const auto alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].largeText, "Tessaline can not save the file into the Texture Folder");
    EXPECT_EQ(Outside(), std::vector<std::string>{});
}

}  // namespace

// The GDL body that a batch-imported part is written with follows the host's detail level
// as the shell sets it: the full part keeps the model's texture coordinates, the schematic
// part is the plain bounding box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "EditorFixture.h"
#include "Src/Globals.h"
#include "Src/OpenCommands.h"
#include "platform/host/AddOnInterface.h"
#include "platform/standin/LibraryPartFile.h"

namespace {

class GdlBodyDetailLevel : public tsltest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        plugin::Globals::Instance().libraryDefaults.saveMode = 1;  // "gdl": the body is the whole 3D script
    }
    void TearDown() override
    {
        plugin::Globals::Instance().libraryDefaults.saveMode = 0;
        plugin::Globals::Instance().SetDetailLevelAC(0, false);
        EditorTest::TearDown();
    }
    // The 3D script of the part that the batch import writes for the test cube.
    std::string BatchImported3DScript(const std::string& name)
    {
        const std::filesystem::path models = std::string(TSL_TEST_DATA) + "/models";
        const std::filesystem::path folder = folder_ / name;
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(models / "cube.obj", folder / (name + ".obj"));
        for (const char* file : {"cube.mtl", "checker.tga"}) std::filesystem::copy_file(models / file, folder / file);
        host::HostOpenDialog::Get().QueueChoice({win::FromHostPath((folder / (name + ".obj")).string())});
        plugin::CmdBatchImport();
        const std::vector<std::string> names = host::StandInHost::Get().LibraryPartNames();
        const auto at = std::find(names.begin(), names.end(), name);
        if (at == names.end()) return "<no part>";
        host::LibraryPartFile part;
        if (!part.Read(host::StandInHost::Get().LibraryPartPath(static_cast<int32_t>(at - names.begin()) + 1)))
            return "<unreadable part>";
        const host::LibraryPartSection* script = part.Find(HostCode("3DSC"), 0);
        return script ? std::string(script->data.begin(), script->data.end()) : "<no 3D script>";
    }
    static size_t Count(const std::string& text, const std::string& piece)
    {
        size_t n = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
        return n;
    }
};

TEST_F(GdlBodyDetailLevel, BatchImportWritesTheBodyOfTheHostsDetailLevel)
{
    plugin::Globals::Instance().SetDetailLevelAC(0, false);
    const std::string full = BatchImported3DScript("full");
    EXPECT_EQ(full.rfind("MUL _sclX,_sclY,_sclZ", 0), 0u) << full;
    EXPECT_GT(Count(full, "PGON{2} "), 0u) << full;

    plugin::Globals::Instance().SetDetailLevelAC(2, false);
    const std::string schematic = BatchImported3DScript("schematic");
    EXPECT_EQ(Count(schematic, "PGON{2} "), 0u) << schematic;
    EXPECT_EQ(Count(schematic, "PGON 4,0,-1,"), 6u) << schematic;
    EXPECT_EQ(Count(schematic, "VERT "), 8u);
    EXPECT_EQ(Count(schematic, ",262144\r\n"), 12u);  // the box's edges, all sharp and shown
}

}  // namespace

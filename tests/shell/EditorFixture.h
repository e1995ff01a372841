// Test helpers of the editor commands run in the test's own process: classes numbered,
// a reset stand-in host whose project's embedded library is a fresh folder, a fresh
// Documents folder, and the scene document with its loaders.
#pragma once

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/ClassRegistration.h"
#include "Src/Globals.h"
#include "import/FileImport.h"
#include "import/SceneDocument.h"
#include "platform/gs/UniString.h"
#include "platform/standin/HostOpenDialog.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/StandInHost.h"
#include "platform/win/WinFiles.h"
#include "tclass/ClassInfo.h"
#include "tests/common/TempFolder.h"
#include "vulkan/scene/ActiveScene.h"

namespace tsltest {

class EditorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        plugin::RegisterClasses();
        ASSERT_TRUE(tclass::ClassInfo::NumberAll(0, 0));
    }
    void SetUp() override
    {
        std::filesystem::create_directories(Library());
        setenv("TSL_DOCUMENTS_FOLDER", (folder_ / "Documents").c_str(), 1);
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Install();
        host::StandInHost::Get().SetLibraryFolder(Library().string());
        host::HostProject& project = host::HostProject::Get();
        project.libraries.push_back({IO::Location(GS::UniString::FromUtf8(Library().string()))});
        project.embeddedLibrary = 0;
        importProgressOpen = false;
        plugin::Globals::Instance().StartDocument();
        archiCad::ui::UIContext::Get().TakeRecordedEvents();
    }
    void TearDown() override
    {
        // The commands that end in the editor palette opened it.
        archiCad::ui::UIContext::Get().CloseAllDialogs();
        plugin::Globals::Instance().StopDocument();
        tegl::SetActiveScene(tegl::MainActiveScene(), nullptr);
        importProgressOpen = false;
        host::StandInHost::Get().Uninstall();
        host::StandInHost::Get().Reset();
    }

    std::filesystem::path Library() const { return folder_ / "Library"; }
    // A fixture of tests/data/models as the program's path.
    static std::string Model(const std::string& name)
    {
        return win::FromHostPath(std::string(TSL_TEST_DATA) + "/models/" + name);
    }
    // A file that no loader can read, with the extension of a real format.
    std::string DamagedModel(const std::string& name) const
    {
        const std::filesystem::path path = folder_ / name;
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs("this is not a model\n\x01\x02\x03", file);
        std::fclose(file);
        return win::FromHostPath(path.string());
    }
    static std::vector<std::string> EventNames()
    {
        std::vector<std::string> names;
        for (const auto& event : archiCad::ui::UIContext::Get().TakeRecordedEvents()) names.push_back(event.name);
        return names;
    }
    static SceneDocument& Document() { return plugin::Globals::Instance().Document(); }

    tsltest::TempFolder temp_;
    std::filesystem::path folder_ = temp_.Host();
};

}  // namespace tsltest

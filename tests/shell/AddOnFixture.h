// Test helpers: an add-on build loaded from its shared library as the host loads it, and
// a fixture with a fresh Documents folder and a reset stand-in host holding the add-on's
// resources. Each load of a build starts from its static initialisation again.
#pragma once

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/AddOnEntry.h"
#include "platform/host/ModuleLibrary.h"
#include "platform/standin/HostRegistrations.h"
#include "platform/standin/ResourceFile.h"
#include "platform/standin/StandInHost.h"
#include "tests/common/TempFolder.h"

namespace tsltest {

class LoadedAddOn {
public:
    explicit LoadedAddOn(int version)
    {
        const std::string path = std::string(TSL_ADDON_DIR) + "/tessaline_" + std::to_string(version) + ".so";
        module_ = host::LoadModule(path);
        if (!module_) return;
        getExported_ =
            reinterpret_cast<GetExportedFuncAddrsProc>(host::ModuleFunction(module_, GetExportedFuncAddrsName));
        setImported_ =
            reinterpret_cast<SetImportedFuncAddrsProc>(host::ModuleFunction(module_, SetImportedFuncAddrsName));
        if (getExported_) getExported_(1, reinterpret_cast<GSPtr>(&funcs));
    }
    ~LoadedAddOn()
    {
        if (module_) host::FreeModule(module_);
    }
    LoadedAddOn(const LoadedAddOn&) = delete;
    LoadedAddOn& operator=(const LoadedAddOn&) = delete;

    bool Loaded() const { return module_ && getExported_ && setImported_; }
    GSErrCode GetExported(GSPtr record) const { return getExported_(1, record); }
    void GiveTable(const HostFunctionTable& table) const { setImported_(1, &table); }
    void GiveHostTable() const { GiveTable(HostFunctions()); }
    // RegisterInterface and Initialize, as the host calls them after CheckEnvironment.
    void Start() const
    {
        API_EnvirParams envir;
        envir.applicationCode = 1;
        ASSERT_EQ(funcs.checkEnvironment(&envir), APIAddon_Normal);
        ASSERT_EQ(funcs.registerInterface(), NoError);
        ASSERT_EQ(funcs.initialize(), NoError);
    }

    API_ExportedFuncs funcs{};

private:
    host::Module* module_ = nullptr;
    GetExportedFuncAddrsProc getExported_ = nullptr;
    SetImportedFuncAddrsProc setImported_ = nullptr;
};

// A fresh Documents folder for the add-on and a stand-in host with nothing registered.
class AddOnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TSL_DOCUMENTS_FOLDER", documents_.c_str(), 1);
        host::ResourceFile resources;
        std::string error;
        ASSERT_TRUE(resources.Read(TSL_RESOURCE_FILE, error)) << error;
        host::StandInHost::Get().Reset();
        host::HostRegistrations::Get().Reset();
        host::HostRegistrations::Get().SetResources(resources);
        host::StandInHost::Get().Install();
        host::HostRegistrations::Get().Install();
    }
    void TearDown() override { host::StandInHost::Get().Uninstall(); }

    std::filesystem::path DataFolder() const { return std::filesystem::path(documents_) / "Tessaline"; }
    std::filesystem::path PreferencesFile(const std::string& tag = "VO26") const
    {
        return DataFolder() / ("Tessaline." + tag + ".PREFS");
    }
    void WritePreferences(const std::string& members) const
    {
        std::filesystem::create_directories(DataFolder());
        std::ofstream(PreferencesFile(), std::ios::binary) << "Globals=Globals\r\n{\r\n" << members << "}";
    }
    std::string ReadFile(const std::filesystem::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    tsltest::TempFolder temp_;
    std::string documents_ = temp_.Host();
};

}  // namespace tsltest

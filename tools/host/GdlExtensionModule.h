// The GDL extension module as the host loads it from the installation folder: the module
// of the add-on's host version, its function table, and its unloading.
#pragma once

#include <string>

#include "platform/host/GdlExtensionInterface.h"
#include "platform/host/ModuleLibrary.h"

namespace tessaline_host {

class GdlExtensionModule {
public:
    GdlExtensionModule() = default;
    ~GdlExtensionModule();
    GdlExtensionModule(const GdlExtensionModule&) = delete;
    GdlExtensionModule& operator=(const GdlExtensionModule&) = delete;

    // Loads "tessaline_GDL_<version>.gdx" of the folder (a Linux path); false with the
    // reason naming the file when it is missing, cannot be loaded or serves no table.
    bool Load(const std::string& folder, int hostVersion, std::string& error);
    // Loads the module of the highest version in the folder, as the host loads the
    // extensions of its installation without an add-on; false with the reason when the
    // folder holds none or it cannot be loaded.
    bool LoadNewest(const std::string& folder, std::string& error);
    // The module's path, once loaded.
    const std::string& Path() const { return path_; }
    const GDLExtensionFunctions* Functions() const { return functions_; }

private:
    host::Module* module_ = nullptr;
    std::string path_;
    const GDLExtensionFunctions* functions_ = nullptr;
};

}  // namespace tessaline_host

// Loading the GDL extension module through the platform's module calls.
#include "tools/host/GdlExtensionModule.h"

#include <filesystem>

namespace tessaline_host {

GdlExtensionModule::~GdlExtensionModule() { host::FreeModule(module_); }

bool GdlExtensionModule::Load(const std::string& folder, int hostVersion, std::string& error)
{
    const std::string path = (std::filesystem::path(folder) / host::GdlExtensionFileName(hostVersion)).string();
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        error = "no GDL extension " + path;
        return false;
    }
    module_ = host::LoadModule(path);
    const auto get =
        reinterpret_cast<GetGDLExtensionFunctionsProc>(host::ModuleFunction(module_, GetGDLExtensionFunctionsName));
    functions_ = get ? get(kGDLExtensionInterfaceVersion) : nullptr;
    if (!functions_ || !functions_->open || !functions_->output || !functions_->close || !functions_->failure) {
        error = "the GDL extension " + path + (module_ ? " serves no function table" : " cannot be loaded");
        functions_ = nullptr;
        return false;
    }
    return true;
}

}  // namespace tessaline_host

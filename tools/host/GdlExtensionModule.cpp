// Loading the GDL extension module through the platform's module calls.
#include "tools/host/GdlExtensionModule.h"

#include <algorithm>
#include <filesystem>

namespace tessaline_host {

// The table's functions live in the module, so a pointer taken from Functions() must not be used
// after this.
GdlExtensionModule::~GdlExtensionModule() { host::FreeModule(module_); }

bool GdlExtensionModule::Load(const std::string& folder, int hostVersion, std::string& error)
{
    const std::string path = (std::filesystem::path(folder) / host::GdlExtensionFileName(hostVersion)).string();
    std::error_code code;
    // With the error_code overload a path that cannot be examined counts as missing instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, code)) {
        error = "no GDL extension " + path;
        return false;
    }
    module_ = host::LoadModule(path);
    const auto get =
        reinterpret_cast<GetGDLExtensionFunctionsProc>(host::ModuleFunction(module_, GetGDLExtensionFunctionsName));
    functions_ = get ? get(kGDLExtensionInterfaceVersion) : nullptr;
    // These are the four functions GdlEngineCallbacks calls without testing them one by one, so a
    // table lacking any is refused here.
    if (!functions_ || !functions_->open || !functions_->output || !functions_->close || !functions_->failure) {
        error = "the GDL extension " + path + (module_ ? " serves no function table" : " cannot be loaded");
        // Functions() then stays null after a failure, while module_ keeps its handle for the
        // destructor.
        functions_ = nullptr;
        return false;
    }
    path_ = path;
    return true;
}

bool GdlExtensionModule::LoadNewest(const std::string& folder, std::string& error)
{
    const std::string prefix = "tessaline_GDL_", suffix = ".gdx";
    int newest = -1;
    std::error_code code;
    // A folder that cannot be opened yields no entries here, and so ends in the "no GDL extension
    // module" message below.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, code)) {
        // Prefix and suffix take 18 characters, so a name needs at least 19 to hold a digit, which
        // also keeps the substr below in range.
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // Four digits at most keep std::stoi from overflowing. Versions compare as numbers, so 27
        // beats 9, which a text comparison would order the other way.
        if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        newest = std::max(newest, std::stoi(digits));
    }
    if (newest < 0) {
        error = "no GDL extension module in " + folder;
        return false;
    }
    return Load(folder, newest, error);
}

}  // namespace tessaline_host

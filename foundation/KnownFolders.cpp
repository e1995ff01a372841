// Known folders through the platform's module and shell-folder calls.
#include "foundation/KnownFolders.h"

#include "foundation/Paths.h"
#include "platform/win/WinModule.h"

namespace tutil {

namespace {

constexpr win::DWORD kModulePathUnits = 2048;

std::string ShellFolder(int folder) {
    char path[win::MAX_PATH];
    if (win::FAILED(win::SHGetFolderPathA(nullptr, folder, nullptr, win::SHGFP_TYPE_CURRENT, path))) return std::string();
    return path;
}

}  // namespace

std::string ModulePath(bool folderOnly) {
    // Any function of ours finds the module we are linked into, without holding it.
    win::HMODULE module = nullptr;
    if (!win::GetModuleHandleExA(win::GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | win::GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<const void*>(&ModulePath), &module)) {
        return std::string();
    }
    char path[kModulePathUnits];
    if (win::GetModuleFileNameA(module, path, kModulePathUnits) == 0) return std::string();
    return folderOnly ? ParentOf(path) : std::string(path);
}

std::string ModuleFolder() { return ModulePath(true); }

std::string DocumentsFolder() { return ShellFolder(win::CSIDL_PERSONAL); }

std::string FontsFolder() { return ShellFolder(win::CSIDL_FONTS); }

}  // namespace tutil

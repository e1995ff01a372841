// The add-on's folders through the platform's module and shell-folder calls.
#include "foundation/InstallationFolders.h"

#include <mutex>

#include "foundation/Files.h"
#include "foundation/Paths.h"
#include "platform/win/WinModule.h"

namespace tutil {

namespace {

// Finds the add-on's own module on disk and derives the installation paths from it; Documents and
// Fonts come from the shell. ModuleFolder and DevelopmentFolder feed ChooseAssetsFolder, and
// GetAssetsFolder keeps that one answer for the plug-in, icon and preview paths.
// SetDevelopmentFolder therefore has to run before the first of those paths is asked for: a later
// call changes what DevelopmentFolder returns, but not the folder already kept.
constexpr win::DWORD kModulePathUnits = 2048;

// A development build's module lies in a subsystem folder of a build folder at the top
// of the source tree, which holds the assets.
constexpr const char* kDebugDevelopmentFolder = "..\\..";

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

std::mutex developmentMutex;
std::string namedDevelopmentFolder;  // guarded by developmentMutex

std::string ShellFolder(int folder)
{
    char path[win::MAX_PATH];
    // SHGFP_TYPE_CURRENT asks for the folder's present location, so a Documents folder the user
    // has moved is still found.
    if (win::FAILED(win::SHGetFolderPathA(nullptr, folder, nullptr, win::SHGFP_TYPE_CURRENT, path))) return {};
    return path;
}

bool HoldsInstallation(const std::string& folder)
{
    return FolderExists(JoinPath(folder, "assets")) || FolderExists(JoinPath(folder, "plugins"));
}

std::string FindAssetsFolder()
{
    const std::string moduleFolder = ModuleFolder();
    return ChooseAssetsFolder(moduleFolder, DevelopmentFolder(moduleFolder));
}

std::string InstallationFolder()
{
    std::string folder;
    GetAssetsFolder(folder);
    return folder;
}

}  // namespace

std::string ModulePath(bool folderOnly)
{
    // Any function of ours finds the module we are linked into, without holding it.
    win::HMODULE module = nullptr;
    if (!win::GetModuleHandleExA(
            win::GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | win::GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<const void*>(&ModulePath), &module)) {
        // Going on with a null module would make GetModuleFileNameA name the process's executable
        // instead of the add-on.
        return {};
    }
    char path[kModulePathUnits];
    if (win::GetModuleFileNameA(module, path, kModulePathUnits) == 0) return {};
    return folderOnly ? ParentOf(path) : std::string(path);
}

std::string ModuleFolder() { return ModulePath(true); }

std::string DocumentsFolder() { return ShellFolder(win::CSIDL_PERSONAL); }

std::string FontsFolder() { return ShellFolder(win::CSIDL_FONTS); }

std::string GetDataFolder() { return JoinPath(DocumentsFolder(), "Tessaline"); }

void GetAssetsFolder(std::string& folder)
{
    static std::once_flag once;
    static std::string found;
    // Threads arriving during the first search wait for it to finish. If the search throws, the
    // flag stays unset and the next call searches again.
    std::call_once(once, [] { found = FindAssetsFolder(); });
    folder = found;
}

void SetDevelopmentFolder(const std::string& folder)
{
    const std::lock_guard lock(developmentMutex);
    namedDevelopmentFolder = folder;
}

std::string DevelopmentFolder(const std::string& moduleFolder)
{
    {
        const std::lock_guard lock(developmentMutex);
        // The returned copy is made while the lock is still held, so a concurrent
        // SetDevelopmentFolder cannot change the text halfway.
        if (!namedDevelopmentFolder.empty()) return namedDevelopmentFolder;
    }
    if (!kDebugBuild || moduleFolder.empty()) return {};
    // A module folder "D:\src\build\Debug" gives "D:\src".
    return NormalizePath(JoinPath(moduleFolder, kDebugDevelopmentFolder), true, false);
}

std::string ChooseAssetsFolder(const std::string& moduleFolder, const std::string& developmentFolder)
{
    if (HoldsInstallation(moduleFolder)) return moduleFolder;
    // The module's folder is also the last resort, so a non-empty answer does not prove that
    // assets or plug-ins lie there.
    return !developmentFolder.empty() && FolderExists(developmentFolder) ? developmentFolder : moduleFolder;
}

std::string PluginsFolder() { return JoinPath(InstallationFolder(), "plugins"); }

std::string PreviewAssetPath(const std::string& fileName)
{
    return JoinPath(JoinPath(InstallationFolder(), "assets/preview"), fileName);
}

std::string GetIconPath(const std::string& fileName)
{
    return JoinPath(JoinPath(InstallationFolder(), "assets/icon"), fileName);
}

std::string PreviewScenePath() { return PreviewAssetPath("sphere.fbx"); }

}  // namespace tutil

// Where the add-on finds its folders: its own module, the user's Documents and the Fonts
// folders, its data folder in Documents, and the installation folder beside the module
// with the loader plug-ins and the assets. Failures give the empty text; nothing here
// creates a folder.
#pragma once

#include <string>

namespace tutil {

std::string ModulePath(bool folderOnly);
std::string ModuleFolder();
std::string DocumentsFolder();
std::string FontsFolder();

// The add-on's data folder: Documents joined with "Tessaline".
std::string GetDataFolder();

// The installation folder, where the "assets" and "plugins" folders lie: the module's
// folder when it holds either; else the development folder when there is one and it
// exists; else the module's folder. Found once per process.
void GetAssetsFolder(std::string& folder);
// The development folder the settings file names, looked in when the module's folder
// holds no installation. The shell sets it at start, before the first GetAssetsFolder.
void SetDevelopmentFolder(const std::string& folder);
// The development folder GetAssetsFolder falls back to: the one the settings file names;
// else, in debug builds only, the folder two levels above the module's; else none. A
// release add-on never takes loader plug-ins or assets from outside its installation.
std::string DevelopmentFolder(const std::string& moduleFolder);
// GetAssetsFolder's choice for the module's and the development folder (empty: none).
std::string ChooseAssetsFolder(const std::string& moduleFolder, const std::string& developmentFolder);
// A file of the "assets/icon" folder of the installation folder.
std::string GetIconPath(const std::string& fileName);
// The "plugins" folder of the installation folder.
std::string PluginsFolder();
// A file of the "assets/preview" folder of the installation folder.
std::string PreviewAssetPath(const std::string& fileName);
// The sphere that material previews are drawn on.
std::string PreviewScenePath();

}  // namespace tutil

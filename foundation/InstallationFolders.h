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
// folder when it holds either; else the development folder, two levels above the
// module's, when it exists; else the module's folder. Found once per process.
void GetAssetsFolder(std::string& folder);
// The "plugins" folder of the installation folder.
std::string PluginsFolder();
// A file of the "assets/preview" folder of the installation folder.
std::string PreviewAssetPath(const std::string& fileName);
// The sphere that material previews are drawn on.
std::string PreviewScenePath();

}  // namespace tutil

// Paths inside the installation folder: the loader plug-ins and the preview assets.
#pragma once

#include <string>

namespace plugin {

// The "plugins" folder of the installation folder.
std::string PluginsFolder();
// A file of the "assets/preview" folder of the installation folder.
std::string PreviewAssetPath(const std::string& fileName);
// The sphere that material previews are drawn on.
std::string PreviewScenePath();

}  // namespace plugin

// The installation folder: where the "assets" and "plugins" folders of the add-on lie.
#pragma once

#include <string>

// The add-on module's folder when it holds an "assets" or a "plugins" folder; else the
// development folder, two levels above the module's, when it exists; else the module's
// folder. Found once per process.
void GetAssetsFolder(std::string& folder);

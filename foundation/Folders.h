// Folder creation and listing.
#pragma once

#include <string>
#include <vector>

namespace tutil {

// Creates the folders of `relativePath` under the existing `base`, one level at a time;
// stops at the first that cannot be made (those made before stay).
bool CreateFolders(const std::string& base, const std::string& relativePath);
// Creates the folder and every missing folder above it; true also when it exists.
bool CreateFolderPath(const std::string& path);
// Names (not paths) of the entries of `folder` matching a wildcard pattern such as "*.svg":
// folder names, then file names, as the flags ask; each list sorted without regard to
// ASCII case when `sorted`. A folder that cannot be searched gives an empty list.
std::vector<std::string> ListFolder(const std::string& folder, const std::string& pattern, bool sorted, bool files,
                                    bool folders);

}  // namespace tutil

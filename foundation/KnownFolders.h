// The add-on's own file and folder, and the user's Documents and the Fonts folders.
// Failures give the empty text.
#pragma once

#include <string>

namespace tutil {

std::string ModulePath(bool folderOnly);
std::string ModuleFolder();
std::string DocumentsFolder();
std::string FontsFolder();

}  // namespace tutil

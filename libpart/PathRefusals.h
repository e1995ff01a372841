// The writer's own last check where a name taken from a model or a stored scene, or a
// sub-folder rule, joins a library folder's path: what would lead out of the folder is
// refused, the user told and the reason logged.
#pragma once

#include <string>

namespace PathRefusals {

// True (after the error alert and the log line) when the part's name is no single file
// name inside its folder.
bool RefusePartName(const std::string& name);
// True (after the error alert) when the expanded sub-folder climbs out of its folder;
// `settingsKind` names the settings to check ("Import Folder", "Texture Folder").
bool RefuseSubFolder(const std::string& subFolder, const std::string& settingsKind);
// True (after the log line) when the texture's file name is no single file name.
bool RefuseTextureName(const std::string& name);

}  // namespace PathRefusals

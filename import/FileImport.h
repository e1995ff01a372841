// The file import pipeline (SceneDocument::ImportFile, with the scene document) and the
// check that keeps the active scene's name usable as a file name.
#pragma once

#include <string>
#include <vector>

class LoaderRegistry;
class MessageLog;
class SceneDocument;

namespace te3d {
class Scene;
}

// True while an import or a batch import has the host's process window open; an import
// that finds it set leaves the window to its owner. UI thread only.
extern bool importProgressOpen;

// The open-file dialog of the open command, titled "Tessaline - Import": a first filter
// "All Formats" with every extension of the registry's table, then one filter per
// extension. The chosen path replaces the list's contents; false when none was chosen.
bool ChooseImportFile(const LoaderRegistry& registry, std::vector<std::string>& paths);

// The open command's import of one chosen file into the editor, up to the palette: the
// file imported with progress; a scene without errors in the log becomes the active
// scene, is checked when it was not open already, gets a snapshot when the 3D view can
// render one, and "camera_fitToAll" is posted. Otherwise the scene, if any, is closed
// and none returned; the log tells why.
te3d::Scene* OpenModelFile(SceneDocument& document, const std::string& path, MessageLog& log,
                           const std::string& picturePath);

namespace LibraryObjectName {

// Drops the characters a file name may not hold from the active scene's name, telling
// the user; true when the name was changed. False without an active scene.
bool Check(SceneDocument& document);

}  // namespace LibraryObjectName

// The commands that bring a scene into the editor (open a model file, import the host
// selection, re-edit a placed part, the batch import into library parts) and the steps
// they share: activating a scene, showing the editor palette, the file choice.
#pragma once

#include <string>
#include <vector>

struct API_Element;

namespace te3d {
class Scene;
}
namespace lib {
class GDLSceneCache;
}

namespace plugin {

// The host's open dialog "Tessaline - Import" with one filter per registered format and
// "All Formats"; the chosen paths, none on cancel.
std::vector<std::string> ChooseImportFile(bool multiple);

// The editor's scene: the previous active scene deselected and the scene made active
// when it was not, the device's active scene, the scene marked selected.
void ActivateScene(te3d::Scene* scene);

// True when the file is open in the editor; otherwise the error box told why.
bool OpenFileInEditor(const std::string& path, const std::string& thumbnailPath);
// True when a file was chosen and opened.
bool CmdOpenFile();
// Imports every chosen file straight into a library part; the active scene is kept.
void CmdBatchImport();
void CmdImportFromHost();
// True when the scene made from the part's stored scene is active in the editor.
bool OpenLibraryPartInEditor(te3d::Scene* storedScene, API_Element element);
// The GDL handler's entry of the one library part selected in the host, with the part's
// name as key and the element's record; null for any other selection or before start.
lib::GDLSceneCache* SelectedPartEntry(std::string& key, API_Element& element);
// The one library part selected in the host, when the GDL handler holds its stored
// scene, opened in the editor; false when there is none.
bool CmdEditSelectedPart();

// Opens the editor palette ("Tessaline") and, with wait, waits for its initialisation.
// The palette's dialog, or null when it could not open.
void* ShowEditorWindow(bool wait);
void ShowV1ModeUnavailable();

// The message box texts of a failed import, built from the log's first error.
std::string ImportErrorDetails(int32_t code, const std::string& text);

}  // namespace plugin

// The add-on's one scene document with its loader registry and GDL handler: made when the
// host initialises the add-on, reached by the editor commands, and by the GDL handler
// through the scene source and the bridge record.
#pragma once

class LoaderRegistry;
class SceneDocument;

namespace plugin {

// Loads the loaders, makes the document, installs its scene look-up for the GDL handler
// and puts the handler into the bridge record. A second start keeps what exists.
void StartEditorDocument();
// Takes the handler out of the bridge record and deletes the scenes. UI thread.
void StopEditorDocument();

// Valid between start and stop.
SceneDocument& EditorDocument();
LoaderRegistry& EditorLoaders();

}  // namespace plugin

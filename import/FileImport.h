// The file import pipeline (SceneDocument::ImportFile, with the scene document) and the
// check that keeps the active scene's name usable as a file name.
#pragma once

class SceneDocument;
namespace te3d {
class Scene;
}

// True while an import or a batch import has the host's process window open; an import
// that finds it set leaves the window to its owner. UI thread only.
extern bool importProgressOpen;

namespace LibraryObjectName {

// Drops the characters a file name may not hold from the active scene's name, telling
// the user; true when the name was changed. False without an active scene.
bool Check(SceneDocument& document);
// The same for the given scene; false without one.
bool Check(te3d::Scene* scene);

}  // namespace LibraryObjectName

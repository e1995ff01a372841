// The shell's answers to the view's scene widgets: the open command, the text box, the
// object name check and the loader names.
#pragma once

namespace plugin {

void InstallSceneCommands();
void RemoveSceneCommands();

}  // namespace plugin

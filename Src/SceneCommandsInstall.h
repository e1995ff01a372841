// The shell's answers to the view's scene widgets: the open command, the text and number
// boxes, the object name check and the loader names; and the shell's facts that the view's
// developer panels show: the scene counts, the update checks' time and the pixel-test folder.
#pragma once

#include <string>

namespace plugin {

void InstallSceneCommands();
// The commands and the facts go back to their empty defaults.
void RemoveSceneCommands();
void InstallShellFacts(const std::string& pixelTestFolder);

}  // namespace plugin

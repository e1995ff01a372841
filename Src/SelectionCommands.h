// Selection commands of the editor: clear the selection of the current selection mode.
#pragma once

// By the preference selectionMode: 0 item, 1 material, 2 vertex, 3 edge, 4 polygon.
void CmdSelectNone();
// Deselect every locator (or material) component of the active scene and select the scene.
void CmdDeselectLocators();
void CmdDeselectMaterials();

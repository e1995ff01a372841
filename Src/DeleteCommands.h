// Deletion commands of the editor over the active scene's selection.
#pragma once

// The selected locators, all their sub-locators, and the geometry only they use.
void CmdDeleteSelectedItems();
void CmdDeleteSelectedMaterials();
void CmdDeleteSelectedTextures();

// The vertex commands of the editor: delete or merge the selected vertices of the meshes
// below the selected locators, each recorded as one undo group.
#pragma once

// "CMD: Vertex Delete": every selected live vertex goes, with its edges and their polygons.
void CmdVertexDelete();
// "CMD: Vertex Merge": per mesh, all selected live vertices become the lowest-numbered one.
void CmdVertexMerge();

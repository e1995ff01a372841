// The checks after a file import that SceneDocument::CheckAll runs. The mesh check only
// informs (developers see its findings); the texture and transparency checks change the
// scene after asking the user.
#pragma once

namespace te3d {
class Scene;
}

struct MeshFindings {
    bool unusedVertices = false;     // a vertex that no edge uses
    bool separatedPolygons = false;  // many more vertices than a connected mesh has
};

// Looks at the scene's direct meshes of more than 8 polygon records.
MeshFindings FindMeshTrouble(const te3d::Scene& scene);

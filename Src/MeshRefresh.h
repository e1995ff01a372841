// Bringing a changed mesh into the 3D views: its display buffers are dropped, so every view
// derives them again from the mesh data at its next frame.
#pragma once

namespace te3d {
class Mesh;
}

namespace plugin {

// Under the device lock, which the views hold while they draw the buffers.
void RefreshMeshInViews(te3d::Mesh& mesh);

}  // namespace plugin

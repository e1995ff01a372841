// Dropping a changed mesh's display buffers and asking the views for a frame.
#include "Src/MeshRefresh.h"

#include "Src/Globals.h"
#include "libpart/te3d/Mesh.h"
#include "vulkan/MainDevice.h"
#include "vulkan/scene/DeviceLock.h"

namespace plugin {

void RefreshMeshInViews(te3d::Mesh& mesh)
{
    tutil::ScopedLock lock(tgl::DeviceLock());
    for (te3d::DisplayBufferSet& set : mesh.displaySets) te3d::Mesh::ReleaseDisplayBuffers(set);
    if (tegl::TVulkan* device = Globals::Instance().vulkan.get()) device->RedrawWindows();
}

}  // namespace plugin

// The uniform blocks a view fills for each frame; the descriptor sources of the view's
// blocks read them from the view's record.
#pragma once

#include "vulkan/scene/GpuBlock.h"

namespace tgl {

struct ViewUniformBlocks {
    te3d::GpuBlock matrices3D;  // tegl::Uniform_Matrices3D
    te3d::GpuBlock settings;    // tegl::Uniform_Settings
    te3d::GpuBlock viewSize;    // tegl::Uniform_ViewSize
};

}  // namespace tgl

// Test support: the shared device's overlay painter drawing into a 2D and a 3D block of
// its own, at the frame defaults of UI scale 1, with what the blocks hold read back from
// their mapped memory. The painter's state is the shared device's, so the fixture leaves
// it unset again.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/vulkan/TestDevice.h"
#include "vulkan/OverlayBlock.h"
#include "vulkan/TVView.h"

namespace tsltest {

template <typename T>
std::vector<T> Written(const te3d::GpuBlock& block)
{
    std::vector<T> out(std::min<size_t>(block.usedCount, block.byteSize / sizeof(T)));
    if (!out.empty() && block.mapped) std::memcpy(out.data(), block.mapped, out.size() * sizeof(T));
    return out;
}

class PainterTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(tegl::CreateOverlayBlock(block2D, vulkan->gpu, sizeof(tegl::Overlay2DVertex), 4096, 8192));
        ASSERT_TRUE(tegl::CreateOverlayBlock(block3D, vulkan->gpu, sizeof(tegl::Overlay3DVertex), 4096, 8192));
        vulkan->uiScale = 1;
        vulkan->currentAtlas = vulkan->GetFontAtlas(1);
        vulkan->gpu.changeFlags = 0;  // a new atlas asks the views to rebuild
        vulkan->ResetDrawingState();
        vulkan->overlay2D = &block2D;
        vulkan->overlay3D = &block3D;
        vulkan->currentView = nullptr;
    }
    void TearDown() override
    {
        if (vulkan) {
            vulkan->overlay2D = vulkan->overlay3D = nullptr;
            vulkan->currentView = nullptr;
            vulkan->currentAtlas = nullptr;
            tegl::ReleaseOverlayBlock(block2D);
            tegl::ReleaseOverlayBlock(block3D);
            vulkan->gpu.changeFlags = 0;
        }
        DeviceTest::TearDown();
    }
    std::vector<tegl::Overlay2DVertex> Vertices2D() const { return Written<tegl::Overlay2DVertex>(block2D.vertices); }
    std::vector<uint32_t> Indices2D() const { return Written<uint32_t>(block2D.indices); }
    std::vector<tegl::Overlay3DVertex> Vertices3D() const { return Written<tegl::Overlay3DVertex>(block3D.vertices); }
    std::vector<uint32_t> Indices3D() const { return Written<uint32_t>(block3D.indices); }

    tegl::OverlayBlock block2D, block3D;
};

// A view of the size looking down -z from the origin: scene point (x, y, -d) lands at
// (cx + x / (d s), cy - y / (d s)) with s the pixel factor.
inline void LookDownZ(tgl::TVView& view, uint32_t width, uint32_t height, float pixelFactor)
{
    view.Resize(width, height);
    view.viewTransform = {};
    view.pixels = {float(width) / 2, float(height) / 2, pixelFactor, 1.0f, 0.5f};
}

}  // namespace tsltest

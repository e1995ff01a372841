// The view's per-frame uniform data: matrices, shading settings and view size.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "t3d/Scene.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"
#include "vulkan/scene/ShaderBlocks.h"

namespace tegl {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Copies the three colour components as they stand; alpha is stored beside them and not multiplied
// in.
void SetColour(float out[4], const float rgb[3], float alpha)
{
    std::copy(rgb, rgb + 3, out);
    out[3] = alpha;
}

// (0, 0, d) turned about x by the first angle, then about z by the second minus 270 degrees.
tvect::V3<float> SunPosition(double firstDegrees, double secondDegrees)
{
    const float a = static_cast<float>(firstDegrees) / kDegreesPerRadian;
    const float b = static_cast<float>(secondDegrees - 270.0) / kDegreesPerRadian;
    const float d = 100000.0f;
    const tvect::V3<float> p{0.0f, -d * std::sin(a), d * std::cos(a)};
    return {p.x * std::cos(b) - p.y * std::sin(b), p.x * std::sin(b) + p.y * std::cos(b), p.z};
}

}  // namespace

// A block smaller than the data is left unwritten, and kChangeEntryWritten is raised on the device
// unless GaveUp answers true for this block. The index tells the blocks apart there: 0 matrices, 1
// settings, 2 view size.
void TVView::WriteUniform(te3d::GpuBlock& block, const void* data, uint32_t size, size_t which)
{
    block.usedCount = 1;
    if (block.byteSize < size) {
        if (!GaveUp(which)) device->gpu.changeFlags |= te3d::kChangeEntryWritten;
        return;
    }
    block.EnsureMapped();
    if (block.mapped) std::memcpy(block.mapped, data, size);
}

void TVView::UpdateMatrices(const ExtraBounds& extra)
{
    Uniform_Matrices3D m;
    const t3d::Scene* scene = Device().activeScene.activeScene;
    // Minimum x, y, z, then maximum x, y, z. The scene's bounds can only widen it: extra x from 2
    // to 5 and scene x from 0 to 4 give 0 to 5.
    float box[6] = {extra.min[0], extra.min[1], extra.min[2], extra.max[0], extra.max[1], extra.max[2]};
    if (scene && !scene->bounds.IsEmpty()) {
        const double low[3] = {scene->bounds.min.x, scene->bounds.min.y, scene->bounds.min.z};
        const double high[3] = {scene->bounds.max.x, scene->bounds.max.y, scene->bounds.max.z};
        for (int i = 0; i < 3; ++i) {
            box[i] = std::min(box[i], static_cast<float>(low[i]));
            box[i + 3] = std::max(box[i + 3], static_cast<float>(high[i]));
        }
    }
    // A minimum x above the maximum x marks a box that nothing has filled. With no box to fit the
    // clip planes to, the depth-biased matrix is a plain copy of the projection.
    if (scene && box[0] <= box[3]) {
        UpdateClipPlanes(box, box, m.proj, 0.0f, m.proj_depthBiased);
    } else {
        UpdateProjection(m.proj);
        std::copy(std::begin(m.proj), std::end(m.proj), m.proj_depthBiased);
    }
    const std::array<float, 16> view = viewTransform.ToMatrix44();
    std::copy(view.begin(), view.end(), m.view);
    // The view transform takes world points to view space, so the translation of its inverse is
    // the eye in world coordinates.
    const tvect::V3<float> eye = tvect::Transformf::InverseOf(viewTransform).t;
    m.viewPos[0] = eye.x;
    m.viewPos[1] = eye.y;
    m.viewPos[2] = eye.z;
    WriteUniform(blocks.matrices3D, &m, sizeof m, 0);
}

void TVView::UpdateUniforms()
{
    // Stepped first, so that what it changes in the view already counts for the matrices and the
    // light below.
    animation.Step(*this);
    UpdateMatrices(ExtraBounds{});

    const ViewEditorSettings& editor = EditorViewSettings();
    Uniform_Settings s;
    SetColour(s.colorOverlay, editor.colorOfSelection, 0.7f);
    SetColour(s.colorOverlayWeak, editor.colorOfSelectionChild, 0.5f);
    SetColour(s.colorHovered, editor.colorOfHighlight, 0.4f);
    std::copy(editor.lightColor, editor.lightColor + 3, s.lightColor);
    tvect::V3<float> light;
    if (page && page->useACSun) {
        HostSun& sun = SharedHostSun();
        // Held over both reads, so that azimuth and altitude come from the same update.
        tutil::ScopedLock hold(sun.lock);
        light = SunPosition(sun.azimuth, sun.altitude);
    } else {
        // A point far out on the view's own z axis, taken back to world space: the light turns
        // with the camera.
        light = tvect::Transformf::InverseOf(viewTransform).Apply({0.0f, 0.0f, 100000.0f});
    }
    s.lightPos[0] = light.x;
    s.lightPos[1] = light.y;
    s.lightPos[2] = light.z;
    s.isDoubleSidedShading = page ? page->isDoubleSidedShading : 0;
    s.isSpecularDisabled = page ? page->isSpecularDisabled : 0;
    WriteUniform(blocks.settings, &s, sizeof s, 1);

    Uniform_ViewSize size;
    size.size[0] = width;
    size.size[1] = height;
    WriteUniform(blocks.viewSize, &size, sizeof size, 2);
}

}  // namespace tegl

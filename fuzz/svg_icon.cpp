// Fuzz target of the icon reader: any bytes are drawn or refused without reading or
// writing out of bounds and within the icon's bound on points, and the painter's 2D state
// is as it was before, whatever the document held. The painter is the add-on's device
// started without a driver, drawing into overlay blocks of plain memory.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "view/SvgIcon.h"
#include "vulkan/MainDevice.h"

namespace {

constexpr uint32_t kVertexCapacity = 1 << 16, kIndexCapacity = 1 << 18;

struct Painter {
    Painter()
    {
        // No driver: the device stays without Vulkan; only its painter is used.
        setenv("VK_ICD_FILENAMES", "/nonexistent/icd.json", 1);
        setenv("VK_DRIVER_FILES", "/nonexistent/icd.json", 1);
        setenv("TSL_DOCUMENTS_FOLDER", "/tmp", 1);
        device = new tegl::TVulkan();  // lives for the process, as in the add-on
        Give(block2D.vertices, vertices, sizeof(tegl::Overlay2DVertex), kVertexCapacity);
        Give(block2D.indices, indices, sizeof(uint32_t), kIndexCapacity);
        device->overlay2D = &block2D;
    }
    static void Give(te3d::GpuBlock& block, std::vector<uint8_t>& memory, uint32_t elementSize, uint32_t capacity)
    {
        memory.resize(size_t{elementSize} * capacity);
        block.mapped = memory.data();
        block.elementSize = elementSize;
        block.byteSize = elementSize * capacity;
    }

    tegl::TVulkan* device = nullptr;
    tegl::OverlayBlock block2D;
    std::vector<uint8_t> vertices, indices;
};

struct State {
    tvect::V4<float> fill, stroke, text;
    float lineWidth, strokeAlign, miterLimit, curveTolerance;
    int32_t linePattern, capRule;
    tvect::Transformf transform2D;
    bool operator==(const State&) const = default;
};

State StateOf(const tegl::TVulkan& p)
{
    return {p.fillColor,  p.strokeColor,    p.textColor,   p.lineWidth, p.strokeAlign,
            p.miterLimit, p.curveTolerance, p.linePattern, p.capRule,   p.transform2D};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Painter painter;
    tegl::TVulkan& device = *painter.device;
    device.ResetDrawingState();
    tegl::ClearOverlayBlock(painter.block2D);
    const State before = StateOf(device);
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    // The scale, and with it the curve tolerance, follows the input's length, so that the
    // shipped icons stay seeds as they are: 0.5 to 4, as the controls' 1.7 to 3.9 and more.
    const float scale = 0.5f + float(size % 8) * 0.5f;
    const SvgIcon::Status status = SvgIcon::Draw(device, document, {3, 4}, scale, 0.75f);
    if (!(StateOf(device) == before)) std::abort();
    if (status != SvgIcon::Status::Drawn && status != SvgIcon::Status::TooComplex &&
        painter.block2D.vertices.usedCount != 0)
        std::abort();  // a refused document draws nothing
    const auto* written = reinterpret_cast<const tegl::Overlay2DVertex*>(painter.vertices.data());
    const uint32_t count = std::min(painter.block2D.vertices.usedCount, kVertexCapacity);
    for (uint32_t i = 0; i < count; ++i)
        if (!std::isfinite(written[i].x) || !std::isfinite(written[i].y)) std::abort();
    return 0;
}

// The debug panel: its template, its values and its drawing, and the table of sample counts.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "foundation/Guid.h"
#include "foundation/NumberText.h"
#include "libpart/te3d/Scene.h"
#include "tclass/ClassInfo.h"
#include "view/DiagnosticWidgets.h"
#include "view/FormatNumber.h"
#include "view/OverlayDrawing.h"
#include "view/OverlayWidgetView.h"
#include "view/ShellFacts.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"
#include "vulkan/Texture.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/Window.h"

namespace tegl {

namespace {

// The single column stop handed to the layout, where the text after a "\f" begins.
constexpr float kColumn = 92.0f;

// One line per line of the panel; "\f" starts the second column, "@" is the next value.
constexpr const char* kTemplate =
    "{sb}{blue}GPU\n"
    "{s}{blue}Vulkan\f@\n"
    "{255,0,255}GPU\f@\n"
    "{blue}GPU (Vulkan)\f@\n"
    "Vulk.Warnings/Errors\f@ / @\n"
    "{s}{red}@\n"
    "{sb}{blue}VIEW\n"
    "{s}{blue}Guid\f@\n"
    "View Status\f@\n"
    "Keyboard Focus\f@\n"
    "{255,0,255}Antialias\f@\n"
    "{blue}W x H\f@ x @\n"
    "W x H (ui)\f@ x @\n"
    "Display Scale\f@\n"
    "X / Y (mouse)\f@ / @\n"
    "X / Y (mouse ui)\f@ / @\n"
    "Near / Far\f@ / @\n"
    "\n"
    "{sb}{blue}MEMORY\n"
    "{s}{blue}FontTexture W x H\f@ x @ / @\n"
    "TypeInfo all(key) / bits\f@(@) / 32\n"
    "Scenes Opened / GDL\f@ / @\n"
    "Materials\f@ / @\n"
    "Textures\f@ / @\n"
    "General2d (verts)\f@ / @\n"
    "General2d (indices)\f@ / @\n"
    "General3d (verts)\f@ / @\n"
    "General3d (indices)\f@ / @\n"
    "\n"
    "{sb}{blue}PERFORMANCE\n"
    "{s}{blue}Time\f@s\n"
    "{255,0,255}FPS\f@\n"
    "{blue}Frame Number\f@\n"
    "CPU / GPU(%)\f@ / @\n"
    "Buffer Index\f@\n"
    "\n"
    "{sb}{blue}VIEW SCAN\n"
    "{s}{blue}ScannedId\f@\n"
    "   dist from center\f@\n"
    "Scanned worldPos\f@\n"
    "Scanned screenPos\f@\n"
    "{255,0,255}Scan FPS\f@\n"
    "{blue}Scan Number\f@\n"
    "\n"
    "{sb}{blue}SERVER time\n"
    "{s}{blue}Update checking\f@sec\n";

// The call is looked up with a null instance because it is a global command that works before an
// instance exists. Without a loader the result is 0, which the panel shows as 0.0.0.
uint32_t InstanceVersion()
{
    const tgl::VulkanCalls& vk = tgl::Vk();
    if (!vk.vkGetInstanceProcAddr) return 0;
    const auto enumerate = reinterpret_cast<PFN_vkEnumerateInstanceVersion>(
        vk.vkGetInstanceProcAddr(VK_NULL_HANDLE, "vkEnumerateInstanceVersion"));
    uint32_t version = 0;
    // A loader of Vulkan 1.0 has no such call; its instances are 1.0.
    if (!enumerate || enumerate(&version) != VK_SUCCESS) return VK_API_VERSION_1_0;
    return version;
}

// The used part (never more than the room) and the room of a block.
void AppendUse(std::vector<std::string>& out, const te3d::GpuBlock& block)
{
    // An element size of 0 gives a capacity of 0 instead of a division by zero. A block of 1000
    // bytes with elements of 32 has room for 31, so a used count of 40 is shown as 31 / 31.
    const uint32_t capacity = block.elementSize ? block.byteSize / block.elementSize : 0;
    out.push_back(tutil::UIntToText(std::min(block.usedCount, capacity)));
    out.push_back(tutil::UIntToText(capacity));
}

// Takes the codes of ViewActivity; its 2 is handled by the default branch.
std::string ActivityText(int32_t activity)
{
    switch (activity) {
    case 1: return "Active";
    case 0: return "Passive";
    default: return "Drag&Drop";
    }
}

// Two different misses are told apart: a widget is hovered but gave no point, or there is no
// widget at all. The point keeps 4 decimals, with a dot as the decimal point because commas part
// the coordinates.
std::string HitText(const PickHit& hit, bool hovered)
{
    if (!hit.IsHit()) return hovered ? "<invalid>" : "<invalid>   (no widget found)";
    return tutil::FormatNumber(hit.x, 4, '.', false, false) + "," + tutil::FormatNumber(hit.y, 4, '.', false, false) +
           "," + tutil::FormatNumber(hit.z, 4, '.', false, false);
}

std::string ScreenHitText(const TVView& view, const PickHit& hit)
{
    if (!hit.IsHit()) return "<invalid>";
    const tvect::V3f q =
        view.viewTransform.Apply({static_cast<float>(hit.x), static_cast<float>(hit.y), static_cast<float>(hit.z)});
    const float k = q.z * view.pixels.pixelFactor;
    const float x = q.x / k + view.pixels.halfWidth, y = view.pixels.halfHeight - q.y / k;
    return FormatNumber(x, 4, '.', false, false) + "," + FormatNumber(y, 4, '.', false, false) + "," +
           FormatNumber(q.z, 4, '.', false, false);
}

}  // namespace

// For example, 8409095 is (2 << 22) + (5 << 12) + 7 and reads "2.5.7".
std::string VulkanVersionText(uint32_t version)
{
    return tutil::UIntToText(version >> 22) + "." + tutil::UIntToText((version >> 12) & 0x3FFu) + "." +
           tutil::UIntToText(version & 0xFFFu);
}

// The drag is tested first, so a drag over the view reports 2 even while the pointer also counts
// as inside.
int32_t ViewActivity(const TVView& view)
{
    constexpr int32_t kDragOver = 2;
    if (view.mouseState == kDragOver) return 2;
    return view.pointerInside != 0 ? 1 : 0;
}

// The position in this table is the meaning of the saved index: 0 is "Off" and 3 is "8x".
// Reordering the entries or inserting one would change what existing pages show. The table is not
// freed, so pointers to its entries stay usable during shutdown too.
const tclass::EnumTable& Widget_DebugInfo::SampleCountLabels()
{
    // Built once, whichever thread asks first; kept to the end of the process.
    static const tclass::EnumTable* table = new tclass::EnumTable{
        {"off", "Off", ""}, {"2x", "2x", ""}, {"4x", "4x", ""}, {"8x", "8x", ""}, {"16x", "16x", ""}};
    return *table;
}

const tclass::EnumEntry* Widget_DebugInfo::SampleCountLabelAt(const tclass::EnumTable& table, int32_t index)
{
    // The index is a saved page value: one outside the table names nothing.
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return nullptr;
    // The pointer refers into the caller's table and holds as long as that table does.
    return &table[static_cast<size_t>(index)];
}

const TaggedText& Widget_DebugInfo::Layout(float lineHeight)
{
    // The static is built by the first call, so the line height of that call stays in force and a
    // different one passed later has no effect.
    static const TaggedText layout({kColumn}, lineHeight, kTemplate);
    return layout;
}

// The values are matched to the "@" signs of kTemplate by position alone, 53 of each. A line added
// to the template needs its value pushed at the same place here, and each branch must push as many
// values as its alternative, or all later figures move to the wrong label.
std::vector<std::string> Widget_DebugInfo::Values(TVView& view)
{
    TVulkan& device = view.Device();
    WidgetRegistry& registry = view.registry;
    std::vector<std::string> out;
    const VkPhysicalDeviceProperties& properties = device.device.properties;
    out.push_back(VulkanVersionText(InstanceVersion()));
    // The name as the driver reports it, cut at its terminator or at the array's end.
    const char* name = properties.deviceName;
    out.emplace_back(name, strnlen(name, VK_MAX_PHYSICAL_DEVICE_NAME_SIZE));
    out.push_back(VulkanVersionText(properties.apiVersion));

    const std::vector<std::string>& warnings = device.instance.warnings;
    const std::vector<std::string>& errors = device.instance.errors;
    out.push_back(tutil::SizeToText(warnings.size()));
    out.push_back(tutil::SizeToText(errors.size()));
    // The latest error takes precedence over the latest warning. One value is pushed in all three
    // cases, which keeps the following slots in step.
    out.push_back(!errors.empty() ? "Error: " + errors.back() : !warnings.empty() ? "Warning: " + warnings.back() : "");

    out.push_back(tutil::GuidToString(view.viewId));
    out.push_back(ActivityText(ViewActivity(view)));
    // A view without a page or a window counts as not focused.
    out.push_back(view.page && view.page->window && view.page->window->HasFocus() ? "YES" : "NO");
    const tclass::EnumEntry* samples =
        view.page ? SampleCountLabelAt(SampleCountLabels(), view.page->AASamples) : nullptr;
    // Covers both a view without a page and a saved index outside the table.
    out.push_back(samples ? samples->label : "<unknown>");
    out.push_back(tutil::FloatToText(view.width));
    out.push_back(tutil::FloatToText(view.height));
    out.push_back(tutil::FloatToText(view.logicalWidth));
    out.push_back(tutil::FloatToText(view.logicalHeight));
    out.push_back(tutil::FloatToText(view.uiScale));
    const float mouseX = view.mouse.currentPosition[0], mouseY = view.mouse.currentPosition[1];
    out.push_back(tutil::FloatToText(mouseX));
    out.push_back(tutil::FloatToText(mouseY));
    // The same position in overlay units, to compare with the logical size above.
    out.push_back(tutil::FloatToText(mouseX / view.uiScale));
    out.push_back(tutil::FloatToText(mouseY / view.uiScale));
    out.push_back(tutil::FloatToText(view.nearPlane));
    out.push_back(tutil::FloatToText(view.farPlane));

    const tgl::FontAtlas* atlas = device.currentAtlas;
    out.push_back(tutil::UIntToText(atlas ? atlas->width : 0));
    out.push_back(tutil::UIntToText(atlas ? atlas->nextRowY : 0));
    out.push_back(tutil::UIntToText(atlas ? atlas->height : 0));
    // Fills "@(@) / 32": the sum of both bit counts first, then the first count alone in the
    // brackets.
    out.push_back(tutil::UIntToText(uint32_t(tclass::ClassInfo::bits) + uint32_t(tclass::ClassInfo::leafBits)));
    out.push_back(tutil::UIntToText(tclass::ClassInfo::bits));
    const ShellFacts& facts = InstalledShellFacts();
    // The shell's callbacks may be unset; the counts then come from a default SceneCounts, and the
    // update time further down is 0.
    const SceneCounts counts = facts.sceneCounts ? facts.sceneCounts() : SceneCounts{};
    out.push_back(tutil::SizeToText(counts.opened));
    out.push_back(tutil::SizeToText(counts.library));
    // The cast is unchecked, so the device's active scene has to be a te3d::Scene or null.
    auto* scene = static_cast<te3d::Scene*>(device.activeScene.activeScene);
    if (scene) {
        AppendUse(out, scene->materialBlock);
        const tgl::TexturePool* pool = scene->texturePool.get();
        out.push_back(tutil::SizeToText(pool ? pool->usedCount : 0));
        out.push_back(tutil::SizeToText(pool ? pool->capacity : 0));
    } else {
        // Four zeros stand for the pairs of materials and textures that the other branch pushes.
        out.insert(out.end(), {"0", "0", "0", "0"});
    }
    AppendUse(out, view.list2D.vertices);
    AppendUse(out, view.list2D.indices);
    AppendUse(out, view.list3D.vertices);
    AppendUse(out, view.list3D.indices);

    // Nanoseconds to seconds, divided in double and narrowed afterwards, so that a large count
    // loses no digits before the division: 2500000000 gives 2.5.
    out.push_back(tutil::FloatToText(static_cast<float>(static_cast<double>(registry.frameTime) / 1e9)));
    out.push_back(tutil::FloatToText(view.framesPerSecond));
    out.push_back(tutil::UIntToText(view.frameCounter));
    const float r = view.cpuShare;
    // Adding a half before the cut rounds to the nearest percent, which holds for shares from 0 to
    // 1: 0.256 gives 26 here and 74 on the next line.
    out.push_back(tutil::IntToText(static_cast<int32_t>(r * 100.0f + 0.5f)));
    out.push_back(tutil::IntToText(static_cast<int32_t>((1.0f - r) * 100.0f + 0.5f)));
    out.push_back(tutil::UIntToText(view.frameIndex));

    const uint32_t id = registry.hoverId;
    // Both 0 and kNoReading mean that the picking found nothing.
    out.push_back(id != 0 && id != kNoReading ? tutil::UIntToText(id) : "0 <found nothing>");
    // The straight distance between the pointer and the picked place: (103, 104) against (100,
    // 100) gives 5.
    out.push_back(tutil::FloatToText(
        std::hypot(registry.cursorPos[0] - registry.hitPos[0], registry.cursorPos[1] - registry.hitPos[1])));
    const bool hovered = registry.GetHoveredWidget() != nullptr;
    const PickHit hit = registry.HoveredHitPoint();
    out.push_back(HitText(hit, hovered));
    out.push_back(ScreenHitText(view, hit));
    out.push_back(tutil::FloatToText(view.pickRate));
    out.push_back(tutil::IntToText(view.pickCounter));
    out.push_back(tutil::FloatToText(facts.updateCheckSeconds ? facts.updateCheckSeconds() : 0.0f));
    return out;
}

// Adds the overlay pass to the flags already there; hidden overlays leave them as they are.
void Widget_DebugInfo::Register()
{
    const TVView* view = OverlayViewOf(*this);
    if (view && OverlaysShown(*view)) passFlags |= PassFlag(kPassOverlay);
}

// The panel has no part in picking, so it leaves the picking pass at once. The values are gathered
// anew at each drawing, while the parsed layout is reused.
void Widget_DebugInfo::Draw()
{
    TVView* view = OverlayViewOf(*this);
    if (!view || registry->pickingPass || registry->mode != kPassOverlay) return;
    TVulkan& painter = view->Device();
    const TaggedText& layout = Layout(painter.smallTextSize);
    const float g = view->overlayMargin;
    tvect::V2f extent;
    // The panel starts at the overlay margin and 20 units below it. The measured extent is
    // required by the call and not used further.
    painter.DrawTaggedText(extent, layout, {g, g + 20.0f}, Values(*view), {}, false);

    const StateGuardOf<48> colours(painter.fillColor, painter.strokeColor, painter.textColor);
    painter.strokeColor = {0.0f, 0.0f, 0.0f, 1.0f};
    // A mark at the view's centre: a circle of just four segments, turned by an eighth of a turn,
    // comes out as a small upright square.
    DrawCircleSegments(painter, true, false, {view->logicalWidth / 2.0f, view->logicalHeight / 2.0f}, 3.0f, 4,
                       std::numbers::pi_v<float> / 4.0f);
}

}  // namespace tegl

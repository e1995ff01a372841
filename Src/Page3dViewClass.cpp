// The 3D view page's class: its descriptor (actions, the variables in their saved order, the
// field of view the options page edits), its construction and its display-mode and
// sample-count tables.
#include <array>

#include "Src/DebugMode.h"
#include "Src/Globals.h"
#include "Src/Page3dView.h"
#include "Src/Page3dViewCameras.h"
#include "Src/PageLayoutSources.h"
#include "foundation/DeveloperSwitches.h"
#include "foundation/Guid.h"
#include "resources/layouts/ui_Page3dView_LAYOUT.h"
#include "tclass/MemberOffset.h"
#include "view/ViewWindow.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

namespace {

// The offset of a member of the page's variable record inside the page.
#define TSL_VIEW_VARIABLE(member) TCLASS_OFFSET(Page3dView, variables.member)

tclass::Dress* Keyed(tclass::Dress* member, int16_t key)
{
    member->key = key;
    return member;
}

// Samples of each AASamples index; index 0 (and any other value) is one sample.
constexpr std::array<int32_t, 7> kSampleCounts = {1, 2, 4, 8, 16, 32, 64};

}  // namespace

Page3dView::Dress::Dress()
{
    // Made here, not at namespace scope: the add-on registers its classes during its
    // static start, before this file's statics may exist.
    const tclass::EnumTable cameraNames = {
        {"top", "Top", ""},           {"bottom", "Bottom", ""}, {"front", "Front", ""},
        {"back", "Back", ""},         {"left", "Left", ""},     {"right", "Right", ""},
        {"persp", "Perspective", ""}, {"ortho", "Ortho", ""},   {"floor", "Floor", ""}};
    const tclass::EnumTable sampleNames = {
        {"off", "Off", ""}, {"2x", "2x", ""}, {"4x", "4x", ""}, {"8x", "8x", ""}, {"16x", "16x", ""}};
    // The block keeps the page's name, "UIPage=3dView", by which the palette's layout reader
    // finds the page records.
    Keyed(AddSlot("options"), kKeyOptions);
    Keyed(AddSlot("thumbnail"), kKeyThumbnail);
    Keyed(AddSlot("fitAll"), kKeyFitAll);
    Keyed(AddSlot("fitSelected"), kKeyFitSelected);
    Keyed(AddEnumMember("viewCam", TSL_VIEW_VARIABLE(viewCam), cameraNames), kKeyViewCam);
    // Its entries come from the display-mode table (FillDisplayModes).
    AddEnumMember("displayOptions", TSL_VIEW_VARIABLE(displayOptions), {});
    Keyed(AddFloatBinding("FOV", 1), kKeyFieldOfView);
    Keyed(AddBoolVar("showModelInfo", TSL_VIEW_VARIABLE(showModelInfo)), 6);
    Keyed(AddBoolVar("showGrid", TSL_VIEW_VARIABLE(showGrid)), 7);
    Keyed(AddBoolVar("showAxis", TSL_VIEW_VARIABLE(showAxis)), 8);
    Keyed(AddBoolVar("showTriangleInfo", TSL_VIEW_VARIABLE(showTriangleInfo)), 9);
    Keyed(AddBoolVar("useCustomColorBackground", TSL_VIEW_VARIABLE(useCustomColorBackground)), 11);
    Keyed(AddFloat3Var("customColorBackground", TSL_VIEW_VARIABLE(customColorBackground)), kKeyCustomColorBackground);
    AddBoolVar("showSpeedIndicator", TSL_VIEW_VARIABLE(showSpeedIndicator));
    AddBoolVar("showVertexIdForSelected", TSL_VIEW_VARIABLE(showVertexIdForSelected));
    AddStringVar("filterVertexIds", TSL_VIEW_VARIABLE(filterVertexIds));
    AddBoolVar("showEdgeIdForSelected", TSL_VIEW_VARIABLE(showEdgeIdForSelected));
    AddStringVar("filterEdgeIds", TSL_VIEW_VARIABLE(filterEdgeIds));
    AddBoolVar("useACSun", TSL_VIEW_VARIABLE(useACSun));
    AddBoolVar("showACEdges", TSL_VIEW_VARIABLE(showACEdges));
    AddBoolVar("isDoubleSidedShading", TSL_VIEW_VARIABLE(isDoubleSidedShading));
    AddBoolVar("isSpecularDisabled", TSL_VIEW_VARIABLE(isSpecularDisabled));
    AddEnumMember("AASamples", TSL_VIEW_VARIABLE(AASamples), sampleNames);
    AddInt32Var("debug_3DMultiDraw", TSL_VIEW_VARIABLE(debug_3DMultiDraw));
    AddBoolVar("debug_alwaysRedraw", TSL_VIEW_VARIABLE(debug_alwaysRedraw));
    AddBoolVar("showDebugInfo", TSL_VIEW_VARIABLE(showDebugInfo));
    AddBoolVar("showNodes", TSL_VIEW_VARIABLE(showNodes));
    AddBoolVar("showSelectionInfo", TSL_VIEW_VARIABLE(showSelectionInfo));
    AddBoolVar("showPixelTest", TSL_VIEW_VARIABLE(showPixelTest));
    AddInt16Var("test_origoHighlightMode", TSL_VIEW_VARIABLE(test_origoHighlightMode));
    AddInt16Var("test_upVectorMode", TSL_VIEW_VARIABLE(test_upVectorMode));
}

#undef TSL_VIEW_VARIABLE

void Page3dView::RegisterAtStartUp() { RegisterClass("3dView", tutil::Guid{}); }

Page3dView::Page3dView(std::string pageName, std::string pageTitle)
    : PageClass(std::move(pageName), std::move(pageTitle))
{
    // The page's defaults, which differ from those of a view without a page.
    variables.viewCam = tegl::kCameraTop;
    variables.showModelInfo = false;
    variables.showGrid = false;
    variables.showAxis = false;
    camera = DefaultViewCamera();
    presets.fill(DefaultViewCamera());
    // Normal mode looks through the presets; developer mode keeps them default.
    if (GetDebugLevel() == 0)
        for (int16_t viewCam = 0; viewCam < tegl::kCameraPresetCount; ++viewCam)
            SetPreset(presets[viewCam], viewCam, 600.0f);
    FillDisplayModes(plugin::IsDebugMode());
    root.SetRect(0, 0, 400, 300);
    if (tclass::ClassDress* dress = StaticClassInfo().dress) bindables.AddClass(dress);
    SetPageLayoutSources(*this, "Page3dView", ui_Page3dView_LAYOUT);
    LoadLayout();
    if (!plugin::IsDebugMode()) SetControlVisible("GROUP_DG", false);
    bindables.AddInstance(this);
}

Page3dView::~Page3dView() = default;

void Page3dView::FillDisplayModes(bool debugMode)
{
    tclass::ClassDress* dress = StaticClassInfo().dress;
    if (!dress) return;
    const auto* member = dynamic_cast<const tclass::VarDress*>(dress->FindMember("displayOptions"));
    if (!member) return;
    const plugin::Globals& globals = plugin::Globals::Instance();
    const size_t listed = debugMode ? globals.displayModes.size()
                                    : std::min<size_t>(globals.standardDisplayModeCount, globals.displayModes.size());
    tclass::EnumTable entries;
    for (size_t i = 0; i < listed; ++i)
        entries.push_back({tutil::GuidToString(globals.displayModes[i].guid), globals.displayModes[i].name, ""});
    // The descriptor owns its tables; the member only points at its own one.
    for (auto& table : dress->enumTables)
        if (table.get() == member->enumTable) *table = std::move(entries);
}

int32_t Page3dView::SampleCountFromIndex() const
{
    const int16_t index = variables.AASamples;
    return index >= 1 && index < static_cast<int16_t>(kSampleCounts.size()) ? kSampleCounts[index] : 1;
}

bool Page3dView::ApplySampleCount()
{
    tegl::Window* window = Window();
    if (!window) return false;
    const int32_t requested = SampleCountFromIndex();
    int32_t actual = requested;
    window->SetSampleCount(requested, actual);
    if (actual == requested) return true;
    for (size_t index = 0; index < kSampleCounts.size(); ++index) {
        if (kSampleCounts[index] != actual) continue;
        tutil::ScopedLock lock(tgl::DeviceLock());  // the view thread reads it while it draws
        variables.AASamples = static_cast<int16_t>(index);
    }
    return false;
}

}  // namespace ui

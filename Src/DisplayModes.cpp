// The display-mode list of the global state, and the renderer's records of it.
#include "Src/Globals.h"

namespace plugin {

tegl::ViewDisplayMode ToViewDisplayMode(const DisplayMode& mode)
{
    tegl::ViewDisplayMode view;
    view.drawSolid = mode.idPass != 0;
    view.drawWire = mode.wirePass != 0;
    view.drawEdges = mode.edgePass != 0;
    view.drawPoints = mode.pointPass != 0;
    view.solidVariant = static_cast<uint32_t>(mode.shadingType);
    view.edgeVariant = static_cast<uint32_t>(mode.edgeVariant);
    view.showOverlays = mode.showWidgets != 0;
    view.backgroundKind = mode.background;
    view.useDetailLevel = mode.useDetailLevel;
    view.showSelection = mode.meshFlagA != 0;
    view.showHover = mode.meshFlagB != 0;
    view.showElementHover = mode.meshFlagC != 0;
    return view;
}

const DisplayMode* Globals::FindDisplayMode(const tutil::Guid& guid) const
{
    for (const DisplayMode& mode : displayModes)
        if (mode.guid == guid) return &mode;
    return nullptr;
}

void Globals::InstallViewSettings()
{
    tegl::ViewEditorSettings& view = tegl::EditorViewSettings();
    // By index, as the 3D view pages list them in their "displayOptions".
    view.displayModes = viewDisplayModes;
    view.dragged = &dragRecord;
}

const tegl::ViewDisplayMode* Globals::FindViewDisplayMode(const tutil::Guid& guid) const
{
    for (size_t i = 0; i < displayModes.size() && i < viewDisplayModes.size(); ++i)
        if (displayModes[i].guid == guid) return &viewDisplayModes[i];
    return nullptr;
}

void Globals::BuildDisplayModes()
{
    displayModes.clear();
    // Every mode starts from the default record; only the fields that differ are set.
    auto add = [this](const char* name, DisplayModeSlot slot) -> DisplayMode& {
        DisplayMode& mode = displayModes.emplace_back();
        mode.name = name;
        mode.guid = displayModeGuids[slot];
        return mode;
    };
    add("Shaded", kShaded);
    DisplayMode* mode = &add("Floor", kFloor);
    mode->shadingType = 1;
    mode->edgePass = 1;
    mode->useDetailLevel = 0;
    mode->background = 2;
    standardDisplayModeCount = displayModes.size();

    mode = &add("Floor no Contour (Debug)", kFloorNoContour);
    *mode = {mode->name, mode->guid, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 2};
    mode = &add("EdgeIDs (Debug)", kEdgeIds);
    *mode = {mode->name, mode->guid, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 2, 0};
    mode = &add("Thumbnail (Debug)", kThumbnail);
    *mode = {mode->name, mode->guid, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    mode = &add("Thumbnail Floor (Debug)", kThumbnailFloor);
    *mode = {mode->name, mode->guid, 1, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    mode = &add("ScanIds (Debug)", kScanIds);
    *mode = {mode->name, mode->guid, 3, 0, 1, 0, 0, 0, 1, 1, 1, 1, 2, 0};

    // "Depth (Debug)" is "Shaded" drawn with the depth variant of the solid pass.
    DisplayMode depth;
    for (const DisplayMode& other : displayModes)
        if (other.guid == displayModeGuids[kShaded]) depth = other;
    depth.name = "Depth (Debug)";
    depth.guid = displayModeGuids[kDepth];
    depth.shadingType = 4;
    displayModes.push_back(depth);

    // Kept in place when the list is built again, so that the renderer's pointers stay valid.
    viewDisplayModes.resize(displayModes.size());
    for (size_t i = 0; i < displayModes.size(); ++i) viewDisplayModes[i] = ToViewDisplayMode(displayModes[i]);
}

}  // namespace plugin

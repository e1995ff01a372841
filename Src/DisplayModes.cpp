// The display-mode list of the global state.
#include "Src/Globals.h"

namespace plugin {

namespace {

enum GuidSlot { kShaded, kDepth, kFloor, kFloorNoContour, kEdgeIds, kThumbnail, kThumbnailFloor, kScanIds };

}  // namespace

void Globals::BuildDisplayModes()
{
    displayModes.clear();
    // Every mode starts from the default record; only the fields that differ are set.
    auto add = [this](const char* name, GuidSlot slot) -> DisplayMode& {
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
}

}  // namespace plugin

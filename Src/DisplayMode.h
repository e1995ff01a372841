// plugin::DisplayMode: one entry of the display-mode list, telling the renderer which
// passes to draw and how.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Guid.h"
#include "view/ViewDisplayMode.h"

namespace plugin {

struct DisplayMode {
    std::string name;
    tutil::Guid guid{};
    int32_t shadingType = 0;  // index of the solid pipeline variant
    int32_t edgeVariant = 0;  // added to the first pipeline of the edge family
    int32_t idPass = 2;
    int32_t edgePass = 0;
    int32_t wirePass = 2;
    int32_t pointPass = 2;
    uint8_t showWidgets = 1;
    uint8_t meshFlagA = 1;       // item and material selection modes
    uint8_t meshFlagB = 1;       // vertex, edge and polygon selection modes
    uint8_t meshFlagC = 1;       // meshes in part mode 1
    uint8_t useDetailLevel = 2;  // non-zero: the display buffers of detailLevelTS
    int32_t background = 1;      // 1 3D-view colour, 2 floor colour, other none
};

// The record the renderer draws with: the pass values become switches, and the three mesh
// flags its selection, hover and element-hover switches.
tegl::ViewDisplayMode ToViewDisplayMode(const DisplayMode& mode);

}  // namespace plugin

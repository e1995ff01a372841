// The four display modes the pictures are drawn in, with the fields the add-on's display-mode
// table gives them (the shell installs its own records; these tests render without the
// shell): no overlays, selection or hover; solid variants 0 shaded, 1 the floor's flat fills,
// 2 white; the edge-id picture's edges drawn as their ids.
#pragma once

#include "view/Snapshot.h"

namespace viewtest {

inline tegl::ViewDisplayMode PictureMode(uint32_t solidVariant, bool drawEdges, uint32_t edgeVariant,
                                         int32_t backgroundKind)
{
    tegl::ViewDisplayMode mode;
    mode.drawSolid = true;
    mode.solidVariant = solidVariant;
    mode.drawEdges = drawEdges;
    mode.edgeVariant = edgeVariant;
    mode.showOverlays = false;
    mode.backgroundKind = backgroundKind;
    mode.showSelection = mode.showHover = mode.showElementHover = false;
    return mode;
}

inline const tegl::ViewDisplayMode kEdgeIdsMode = PictureMode(2, true, 1, 0);

// Puts the four modes into the snapshot settings.
inline void InstallPictureModes(tegl::SnapshotSettings& settings)
{
    static const tegl::ViewDisplayMode thumbnail = PictureMode(0, false, 0, 0);
    static const tegl::ViewDisplayMode thumbnailFloor = PictureMode(1, true, 0, 0);
    static const tegl::ViewDisplayMode floorNoContour = PictureMode(1, false, 0, 2);
    settings.thumbnail = &thumbnail;
    settings.thumbnailFloor = &thumbnailFloor;
    settings.edgeIds = &kEdgeIdsMode;
    settings.floorNoContour = &floorNoContour;
}

}  // namespace viewtest

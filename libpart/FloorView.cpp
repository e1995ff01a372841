// The installed floor view.
#include "libpart/FloorView.h"

#include "libpart/te3d/Scene.h"

namespace lib {

namespace {

// Keeps one renderer pointer for the whole program, null until InstallFloorView sets it;
// RenderFloorView empties the contour, then calls the renderer or returns the scene's own image.
FloorViewRenderer& Installed()
{
    static FloorViewRenderer renderer = nullptr;
    return renderer;
}

}  // namespace

void InstallFloorView(FloorViewRenderer renderer) { Installed() = renderer; }

const t3d::Image& RenderFloorView(te3d::Scene& scene, tegl::FloorContour& contour)
{
    contour.Clear();
    return Installed() ? Installed()(scene, contour) : scene.floorImage;
}

}  // namespace lib

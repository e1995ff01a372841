// The floor view the library-part writer draws the part's plan symbol from: it renders the
// scene's floor picture as seen from above and fills the contour. The 3D view sits above
// this library, so the shell installs it at start; without one the floor picture stays as
// the scene holds it and the contour empty.
#pragma once

#include "libpart/te3d/FloorContour.h"
#include "t3d/Image.h"

namespace te3d {
class Scene;
}

namespace lib {

using FloorViewRenderer = const t3d::Image& (*)(te3d::Scene& scene, tegl::FloorContour& contour);

void InstallFloorView(FloorViewRenderer renderer);
// The installed floor view's picture; the scene's floor image when none is installed.
const t3d::Image& RenderFloorView(te3d::Scene& scene, tegl::FloorContour& contour);

}  // namespace lib

// The mesh widget's share of the floor picture's contour: its edges projected through the
// view that drew the edge-id picture.
#include "libpart/te3d/FloorContour.h"
#include "libpart/te3d/Mesh.h"
#include "view/MeshWidget.h"
#include "view/TVView.h"

namespace tegl {

void Widget_Mesh::DrawThumbnail(int32_t kind, void* thumbnailTarget)
{
    const TVView* view = View();
    if (kind != 0 || !thumbnailTarget || !registry || registry->mode != 4 || !view || !mesh || !displaySet) return;
    const tvect::Transformf combined = tvect::Transformf::Combine(FloatPlacement(), view->viewTransform);
    const float projection[3] = {view->pixels.halfWidth, view->pixels.halfHeight, view->pixels.pixelFactor};
    mesh->ProjectContourEdges(*displaySet, combined, projection, *static_cast<FloorContour*>(thumbnailTarget));
}

}  // namespace tegl

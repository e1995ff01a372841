// The projection of scene points into the view's overlay units.
#include "view/TVView.h"

namespace tegl {

tvect::V3f TVView::ProjectToScreen(const tvect::V3f& point) const
{
    const tvect::V3f q = viewTransform.Apply(point);
    const float k = q.z * logical.pixelFactor;
    return {q.x / k + logical.halfWidth, logical.halfHeight - q.y / k, q.z};
}

}  // namespace tegl

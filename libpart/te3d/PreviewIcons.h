// Preview icons of materials, textures and scenes: pictures framed, composited over a
// faint background and turned into host icons.
#pragma once

#include <cstdint>
#include <memory>

#include "t3d/Image.h"

namespace DG {
class Icon;
}

namespace te3d {

// Composites a four-channel image in place over a solid colour (components 0 to 1); the
// alpha becomes at least minimumAlpha. Other images are left as they are.
void CompositeOverColour(t3d::Image& image, float red, float green, float blue, float minimumAlpha);
// The picture scaled by nearest sample so that its longer side is size − 2 × margin,
// padded with transparent pixels to a square and framed by the margin, over a faint black.
t3d::Image FramedPreviewPicture(const t3d::Image& picture, uint32_t size, uint32_t margin);
// A host icon of a four-channel or grey picture (rows bottom to top); empty for others.
std::unique_ptr<DG::Icon> IconFromPicture(const t3d::Image& picture);

}  // namespace te3d

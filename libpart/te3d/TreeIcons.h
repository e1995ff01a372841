// The picture steps of the item list's scene and texture icons.
#pragma once

#include <cstdint>

#include "t3d/Image.h"

namespace te3d {

// Four 8-bit channels from one (grey), two (grey and alpha), three (opaque colour) or four;
// an image of any other shape comes back empty.
t3d::Image WidenToFourChannels(const t3d::Image& image);
// The image centred on a square of fully transparent black plus `margin` on every side:
// of a difference d between the sides, d/2 before and the rest after.
t3d::Image SquaredWithMargins(const t3d::Image& image, uint32_t margin);
// A four-channel copy with every alpha × 0.4, rounded; other images unchanged.
t3d::Image Dimmed(const t3d::Image& image);

}  // namespace te3d

// The picture steps of the item list's scene and texture icons.
#pragma once

#include <cstdint>

#include "t3d/Image.h"

namespace te3d {

class Texture;

// Four 8-bit channels from one (grey), two (grey and alpha), three (opaque colour) or four;
// an image of any other shape comes back empty.
t3d::Image WidenToFourChannels(const t3d::Image& image);
// The image centred on a square of fully transparent black plus `margin` on every side:
// of a difference d between the sides, d/2 before and the rest after.
t3d::Image SquaredWithMargins(const t3d::Image& image, uint32_t margin);
// A four-channel copy with every alpha × 0.4, rounded; other images unchanged.
t3d::Image Dimmed(const t3d::Image& image);
// The texture's picture of its icons: its image (loaded when needed) scaled so that its
// longer side is size − 2 × (margin + 1), widened to four channels by its channel count,
// framed by one pixel of faint black and centred on a transparent square with `margin`
// more on every side; an opaque red square of `size` when there is no image to show.
t3d::Image TexturePicture(Texture& texture, uint32_t size, uint32_t margin);

}  // namespace te3d

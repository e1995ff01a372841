// A view's frame as a picture: the view drawn off-screen through the device's picking
// target at its whole size, and written as a PNG file. What a person would see in the
// view's window, for the tests' failure pictures and for the host program.
#pragma once

#include <string>

#include "t3d/Image.h"

namespace tgl {

class RenderTarget;
class TVView;

// The target's read rectangle as last copied, as RGBA rows (Image::FromPixels: cropped to
// the pixels of non-zero alpha, rows turned bottom first, when asked); empty when nothing
// was read.
void ReadTargetPixels(const RenderTarget& target, bool cropToAlpha, bool flipRows, t3d::Image& image);

// The view's frame as opaque RGBA; an empty image when the view draws nothing now or has
// no size. Takes the device lock.
t3d::Image CaptureViewFrame(TVView& view);
// Writes the frame to the PNG file; false when there is no frame or it cannot be written.
bool SaveViewFrame(TVView& view, const std::string& path);

}  // namespace tgl

// A view's frame as a picture: the view drawn off-screen through the device's picking
// target at its whole size, and written as a PNG file. What a person would see in the
// view's window, for the tests' failure pictures and for the host program.
#pragma once

#include <string>

#include "t3d/Image.h"

namespace tgl {

class TVView;

// The view's frame as opaque RGBA; an empty image when the view draws nothing now or has
// no size. Takes the device lock.
t3d::Image CaptureViewFrame(TVView& view);
// Writes the frame to the PNG file; false when there is no frame or it cannot be written.
bool SaveViewFrame(TVView& view, const std::string& path);

}  // namespace tgl

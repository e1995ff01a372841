// The part's 2D drawing ('2DDR'), its contour lines, placed where the 2D script's
// FRAGMENT2 statements put it, as the host draws it in the plan.
#pragma once

#include <string>

#include "platform/standin/GdlScriptRecording.h"
#include "platform/standin/LibraryPartFile.h"

namespace tessaline_host {

// Adds the lines of the part's drawing to the plan's recording once per FRAGMENT2 that
// places them (ALL, or fragment 1 where lines lie). False, with the reason, for a drawing
// that cannot be read; a part without drawing has no lines.
bool PlaceDrawingLines(const host::LibraryPartFile& file, host::GdlScriptRecorder& plan, std::string& error);

}  // namespace tessaline_host

// Placing a part's 2D drawing in its plan.
#include "tools/host/PartDrawingLines.h"

#include <vector>

#include "platform/host/AddOnInterface.h"
#include "platform/standin/PartDrawing2D.h"

namespace tessaline_host {

// Copies the contour lines of the part's 2D drawing into the plan's recording, moved by the
// placement of each fragment that shows them. The 2D script must have run before, since its run
// fills `plan.fragments`.
bool PlaceDrawingLines(const host::LibraryPartFile& file, host::GdlScriptRecorder& plan, std::string& error)
{
    const host::LibraryPartSection* section = file.Find(HostCode("2DDR"), 0);
    if (section == nullptr) return true;
    std::vector<host::DrawingLine> lines;
    const host::DrawingRead read = host::DrawingFromBytes(section->data.data(), section->data.size(), lines);
    if (read != host::DrawingRead::ok) {
        error = std::string("2D drawing: ") + host::DrawingReadReason(read);
        // Left before any line is added, so the plan stays as the script drew it.
        return false;
    }
    for (const gdl::Fragment2D& fragment : plan.fragments) {
        // Fragment 2 without ALL adds nothing.
        if (!fragment.all && fragment.fragment != 1) continue;
        for (const host::DrawingLine& line : lines) {
            const gdl::Point a = fragment.placement.Apply({line.begin[0], line.begin[1], 0});
            const gdl::Point b = fragment.placement.Apply({line.end[0], line.end[1], 0});
            plan.recording.lines2D.push_back({a.x, a.y, b.x, b.y, line.pen});
        }
    }
    return true;
}

}  // namespace tessaline_host

// The importer's use of a loader: create it from its record, hand it the filled
// callback table, open, count, load and close, and keep the unit scale and up-axis
// that the file's format fixes in the scene's coordinate conversion.
#pragma once

#include <string>

struct LoaderProgressState;
struct LoaderRecord;
class MessageLog;

namespace te3d {
class Scene;
}

// False when the record makes no loader or the loader could not open the file; the
// loader's messages are in the log. A format that fixes no unit scale leaves the
// conversion at scale 1 (the file's own unit), one that fixes no up-axis leaves its
// orientation as it was.
bool RunLoader(const LoaderRecord& record, const std::string& path, te3d::Scene& scene, MessageLog& log,
               LoaderProgressState& progress);

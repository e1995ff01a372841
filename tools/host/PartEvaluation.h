// The host program as the GDL engine: every library part of the library folder drawn in
// 3D through the GDL extension's road (the bridge file, the bridge record, the add-on's
// GDL handler), with what was drawn written as OBJ and summed up.
#pragma once

#include <string>

namespace tessaline_host {

// Writes "<part>.obj" per part and "summary.txt" into the folder and prints the summary;
// a part whose drawing made the add-on write to the host's session report (a damaged
// stored scene) is marked "(damaged)".
// False when no part could be drawn, or a file could not be written.
bool EvaluateLibraryParts(const std::string& bridgeFolder, const std::string& outFolder);

}  // namespace tessaline_host

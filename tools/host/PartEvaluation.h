// The host program as the GDL engine: every library part of the library folder drawn in
// 3D through the GDL extension module (which reaches the add-on's GDL handler through the
// bridge file and record), with what was drawn written as OBJ and summed up.
#pragma once

#include <string>

#include "platform/host/GdlExtensionInterface.h"

namespace tessaline_host {

// Writes "<part>.obj" per part and "summary.txt" into the folder and prints the summary;
// a part whose drawing made the add-on write to the host's session report (a damaged
// stored scene) is marked "(damaged)".
// False when no part could be drawn (the extension's reason is printed), or a file could
// not be written.
bool EvaluateLibraryParts(const GDLExtensionFunctions& extension, const std::string& outFolder);

}  // namespace tessaline_host

// The host program as the GDL engine: every library part of the library folder drawn by
// running its scripts, whose OPEN/OUTPUT/CLOSE reach the GDL extension module (and through
// the bridge file and record the add-on's GDL handler), with what was drawn written as OBJ
// (3D) and SVG (2D) and summed up.
#pragma once

#include <string>

#include "platform/host/GdlExtensionInterface.h"

namespace tessaline_host {

// Writes "<part>.obj" and "<part>.svg" per part, "<part>.preview.png" and
// "<part>.floor.png" for the pictures it holds, and "summary.txt" into the folder and
// prints the summary; a part whose drawing made the add-on write to the host's session
// report (a damaged stored scene) is marked "(damaged)". `extension` may be null (no
// module loaded): the scripts' OPEN fails and they draw their own fallback.
// False when the library holds no part, a part's script fails to read or run (printed
// with the part, the script, its line and column), the add-on leaves an OUTPUT
// unanswered, or a file could not be written (a picture that does not decode is printed
// and named so in the summary, but the part is still drawn).
bool EvaluateLibraryParts(const GDLExtensionFunctions* extension, const std::string& outFolder);

}  // namespace tessaline_host

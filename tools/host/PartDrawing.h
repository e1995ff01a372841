// One library part drawn as the host's GDL engine draws it: its parameter script run
// first (its PARAMETERS and the add-on's parameter answers change the values the others
// start with), then its 2D and its 3D script with the part's parameters and the globals
// they read. The add-on's answers to the scripts' OUTPUT go into the same recording as
// the scripts' own statements.
#pragma once

#include <string>
#include <vector>

#include "platform/host/GdlExtensionInterface.h"
#include "platform/standin/GdlScriptRecording.h"
#include "tools/host/PartScripts.h"

namespace tessaline_host {

struct PartDrawing {
    host::GdlScriptRecorder plan, model;  // the 2D and the 3D result
    // "<script>:<line>:<column>: <reason>" per script that failed to read or run.
    std::vector<std::string> errors;
    // OUTPUT statements the add-on left unanswered.
    int unanswered = 0;
};

// `extension` may be null: no GDL extension module is loaded and every OPEN fails.
void DrawPart(const PartScripts& scripts, const PartParameters& parameters, const std::string& fileName,
              const GDLExtensionFunctions* extension, PartDrawing& drawing);

}  // namespace tessaline_host

// Runs a read GDL script: its statements in order, with the caller's parameters and
// globals as the starting variables, the extension and host calls through `callbacks`
// and everything drawn and defined through `output`.
#pragma once

#include <variant>

#include "platform/host/gdl/Callbacks.h"
#include "platform/host/gdl/Error.h"
#include "platform/host/gdl/Output.h"
#include "platform/host/gdl/Script.h"
#include "platform/host/gdl/Value.h"

namespace gdl {

struct RunResult {
    Values variables;  // the parameters and the script's variables at its end
};

// The first failure stops the run; what was output before it stays output.
std::variant<RunResult, Error> Run(const Script& script, const Values& parameters, Callbacks& callbacks,
                                   Output& output);

}  // namespace gdl

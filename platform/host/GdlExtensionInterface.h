// The GDL extension module as the host's GDL engine calls it. The module is a shared
// library in the installation folder beside the add-on, loaded by the host (never by the
// add-on); its one export answers a table of plain C functions. A script reaches it
// through its channel statements:
//   channel = OPEN ("tessaline_GDL", "nofile", "MODE = RO")  -> open (name matched by the engine)
//   OUTPUT channel, 0, 0, "name", value, ...                 -> output (the expressions after the channel)
//   CLOSE channel                                            -> close
// The scripts' REQUEST ("Name_of_macro", ...) is the engine's own request: it answers the
// part's file name and does not reach the module. Every function may be called from any
// thread; none throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host/GdlOutput.h"
#include "platform/host/HostRecords.h"

extern "C" {

// One evaluated expression of a GDL statement, as the engine holds it. `kind` is
// GDLArg_Integer, GDLArg_Real or GDLArg_Text (GdlQuery.h); `text` is UTF-8 and used only
// for a text, `integer` and `real` only for their kinds.
struct GDLExtensionValue {
    int32_t kind = GDLArg_Integer;
    int32_t integer = 0;
    double real = 0.0;
    const char* text = nullptr;
};

// What the engine hands along with an OUTPUT statement: its output interface for the
// script being run, the placed part's transformation (null: identity) and the six request
// values of the call (pens, default material and the 2D values, in the add-on's order).
struct GDLExtensionCall {
    const GDLOutputInterface* output = nullptr;
    const TRANMAT* transformation = nullptr;
    int16_t requestValues[6] = {};
};

struct GDLExtensionFunctions {
    // The name that the scripts' OPEN gives as its first argument.
    const char* name;
    // OPEN's file name and parameter text. Answers a channel (0 or more), or -1 when the
    // add-on cannot be reached (not loaded, no or no trusted bridge file); the scripts then
    // take their own fallback branch.
    int32_t (*open)(const char* fileName, const char* parameters);
    // OUTPUT on an open channel with the statement's expressions after the channel: the
    // record and field numbers, then the name/value pairs. Answers the add-on's answer (0
    // answered or nothing to answer, 1 not answered), or -1 for an unknown channel or an
    // argument list that does not fit.
    int32_t (*output)(int32_t channel, const GDLExtensionValue* values, size_t count, const GDLExtensionCall* call);
    // CLOSE; an unknown channel is ignored.
    void (*close)(int32_t channel);
    // Why the latest open or output of the calling thread failed; empty after a success.
    const char* (*failure)();
};

// The module's export: the table for the interface version asked, or null when the module
// does not serve it.
using GetGDLExtensionFunctionsProc = const GDLExtensionFunctions* (*)(uint32_t interfaceVersion);
}

constexpr uint32_t kGDLExtensionInterfaceVersion = 1;
constexpr const char* GetGDLExtensionFunctionsName = "GetGDLExtensionFunctions";

namespace host {

// "tessaline_GDL_<version>.gdx", the module of the add-on build for that host version.
inline std::string GdlExtensionFileName(int hostVersion)
{
    return "tessaline_GDL_" + std::to_string(hostVersion) + ".gdx";
}

}  // namespace host

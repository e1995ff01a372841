// Running a part's three scripts.
#include "tools/host/PartDrawing.h"

#include <cstring>

#include "platform/gs/UniString.h"
#include "platform/host/gdl/Run.h"
#include "platform/standin/GdlRecording.h"
#include "tools/host/GdlEngineCallbacks.h"

namespace tessaline_host {

namespace {

// GLOB_SCRIPT_TYPE as the add-on reads it, and GLOB_CONTEXT of the view drawn.
struct ScriptKind {
    // Handed to the parser with the script's text; it is the "<script>" that starts an error's
    // text.
    const char* name;
    host::GdlOutputRecorder::Request request;
    double scriptType, context;
};
// The parameter script shares context 2 with the 2D script; only the script type, 5 against 2,
// tells the two runs apart.
constexpr ScriptKind kParameterScript = {"parameter script", host::GdlOutputRecorder::requestParameters, 5, 2};
constexpr ScriptKind k2DScript = {"2D script", host::GdlOutputRecorder::request2D, 2, 2};
constexpr ScriptKind k3DScript = {"3D script", host::GdlOutputRecorder::request3D, 3, 3};

constexpr int32_t kTextParameter = 12;

// A name that fills all 32 characters has no terminating zero, so the length is bounded.
std::string RecordName(const API_AddParType& record) { return std::string(record.name, strnlen(record.name, 32)); }

// A, B and every record by name (ZZYZX among them), with the globals no script changes.
gdl::Values PartValues(const PartParameters& parameters)
{
    gdl::Values values;
    values["A"] = parameters.a;
    values["B"] = parameters.b;
    for (const API_AddParType& record : parameters.records) {
        if (record.typeID == kTextParameter) {
            // The buffer starts as zeros, so a copied text of up to 256 units still ends in the
            // zero that the string is read up to.
            char16_t text[257] = {};
            std::memcpy(text, record.value_uStr, sizeof record.value_uStr);
            values[RecordName(record)] = GS::UniString(text).ToUtf8();
        } else {
            values[RecordName(record)] = record.value_real;
        }
    }
    // Set after the records, so these two stay empty even if a record bears the same name.
    values["GLOB_MODPAR_NAME"] = std::string();
    values["GLOB_INTGUID"] = std::string();
    return values;
}

// Reads and runs one script into `recorder`; false with the error added when it fails.
bool RunScript(const ScriptKind& kind, const std::string& text, gdl::Values values, const std::string& fileName,
               const GDLExtensionFunctions* extension, host::GdlScriptRecorder& recorder, PartDrawing& drawing)
{
    auto script = gdl::Script::Parse(kind.name, text);
    if (const gdl::Error* error = std::get_if<gdl::Error>(&script)) {
        drawing.errors.push_back(error->Text());
        return false;
    }
    // `values` is this run's own copy, so the type and context set here do not reach the next
    // script.
    values["GLOB_SCRIPT_TYPE"] = kind.scriptType;
    values["GLOB_CONTEXT"] = kind.context;
    // Declared before the callbacks, which take what BeginInto answers, so that it outlives them.
    host::GdlOutputRecorder engineOutput;
    GdlEngineCallbacks callbacks(extension, fileName, engineOutput.BeginInto(kind.request, recorder.recording));
    const auto result = gdl::Run(std::get<gdl::Script>(script), values, callbacks, recorder);
    // Added before the result is looked at, so a script that stops halfway still counts its
    // unanswered statements.
    drawing.unanswered += callbacks.unanswered;
    if (const gdl::Error* error = std::get_if<gdl::Error>(&result)) {
        const std::string reason = callbacks.Failure().empty() ? "" : " (" + callbacks.Failure() + ")";
        drawing.errors.push_back(error->Text() + reason);
        return false;
    }
    return true;
}

}  // namespace

void DrawPart(const PartScripts& scripts, const PartParameters& parameters, const std::string& fileName,
              const GDLExtensionFunctions* extension, PartDrawing& drawing)
{
    gdl::Values values = PartValues(parameters);
    host::GdlScriptRecorder parameterRun;
    // When the parameter script fails, its partial results are dropped, and the other two scripts
    // still run with the part's stored values.
    if (RunScript(kParameterScript, scripts.parameterScript, values, fileName, extension, parameterRun, drawing)) {
        for (const auto& [name, value] : parameterRun.parameters) values[name] = value;
        // The add-on's answers come second and win over a PARAMETERS statement for the same name.
        // They name a record by its index from 0; an index outside the records is skipped.
        for (const auto& [index, value] : parameterRun.recording.parameterValues)
            if (index >= 0 && static_cast<size_t>(index) < parameters.records.size())
                values[RecordName(parameters.records[index])] = value;
    }
    // The answer is not needed: a failed 2D script leaves its error in `drawing`, and the 3D
    // script runs all the same.
    RunScript(k2DScript, scripts.script2D, values, fileName, extension, drawing.plan, drawing);
    RunScript(k3DScript, scripts.script3D, values, fileName, extension, drawing.model, drawing);
}

}  // namespace tessaline_host

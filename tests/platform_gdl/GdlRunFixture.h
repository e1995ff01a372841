// Test helpers for the GDL interpreter: an extension whose OPEN answers a set channel
// (negative: not loaded) and that keeps every call, and one call that reads and runs a
// script into the stand-in recorder.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/host/gdl/Run.h"
#include "platform/standin/GdlScriptRecording.h"

namespace tsltest {

// Stands in for the add-on side of a script run and offers one call that reads and runs a script.
// A test first sets the answers in a ScriptRun's extension, then calls RunScript, then looks at
// what was kept: the calls the script made, the drawing in `output`, and either the final
// variables or the error. Each run needs a fresh ScriptRun, because the recorded lists only grow
// and nothing here clears an earlier error.
class FakeExtension : public gdl::Callbacks {
public:
    struct OutputCall {
        int32_t channel;
        gdl::Value record, field;
        std::vector<gdl::Value> values;
    };

    int32_t openAnswer = -1;
    // With false, the script's OUTPUT statement ends the run with an error.
    bool outputAccepted = true;
    std::vector<gdl::Value> requestAnswer;
    std::optional<gdl::Value> libraryGlobal;

    std::vector<std::string> opened;  // "filter|file|parameters"
    std::vector<OutputCall> outputs;
    std::vector<int32_t> closed;
    std::vector<std::string> requests;

    int32_t Open(const std::string& filter, const std::string& fileName, const std::string& parameters) override
    {
        opened.push_back(filter + "|" + fileName + "|" + parameters);
        return openAnswer;
    }
    bool Output(int32_t channel, const gdl::Value& record, const gdl::Value& field,
                const std::vector<gdl::Value>& values) override
    {
        outputs.push_back({channel, record, field, values});
        return outputAccepted;
    }
    void Close(int32_t channel) override { closed.push_back(channel); }
    std::vector<gdl::Value> Request(const std::string& name, const gdl::Value&, size_t) override
    {
        requests.push_back(name);
        return requestAnswer;
    }
    std::optional<gdl::Value> LibraryGlobal(const std::string&, const std::string&) override { return libraryGlobal; }
};

struct ScriptRun {
    host::GdlScriptRecorder output;
    FakeExtension extension;
    gdl::Values variables;
    std::optional<gdl::Error> error;
    // Tells the two kinds of failure apart: an error with `parsed` still false came from reading
    // the script, an error with it true came from running it.
    bool parsed = false;
};

// Reads and runs `text` as script "test.gdl"; `run.error` holds the first failure.
inline void RunScript(ScriptRun& run, const std::string& text, const gdl::Values& parameters = {},
                      const std::string& name = "test.gdl")
{
    auto script = gdl::Script::Parse(name, text);
    if (auto* error = std::get_if<gdl::Error>(&script)) {
        run.error = *error;
        return;
    }
    // Set before the run, so that it also holds when running fails.
    run.parsed = true;
    auto result = gdl::Run(std::get<gdl::Script>(script), parameters, run.extension, run.output);
    if (auto* error = std::get_if<gdl::Error>(&result))
        run.error = *error;
    else
        run.variables = std::get<gdl::RunResult>(result).variables;
}

// A variable that is missing or holds text gives -12345, so a comparison with the expected number
// fails instead of the lookup throwing.
inline double Number(const gdl::Values& values, const std::string& name)
{
    const auto found = values.find(name);
    return found != values.end() && std::holds_alternative<double>(found->second) ? std::get<double>(found->second)
                                                                                  : -12345.0;
}

}  // namespace tsltest

// The host program's GDL engine side of a script run: OPEN, OUTPUT and CLOSE go to the GDL
// extension module whose name the script opens (none loaded: OPEN fails and the script
// takes its own fallback branch), each OUTPUT handing the extension the engine's output
// interface of the request being drawn; REQUEST ("Name_of_macro") answers the part's file
// name, as the engine does without asking any extension.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/GdlExtensionInterface.h"
#include "platform/host/gdl/Callbacks.h"

namespace tessaline_host {

class GdlEngineCallbacks final : public gdl::Callbacks {
public:
    // `extension` may be null (no module loaded); `output` is the interface the extension's
    // OUTPUT draws through.
    GdlEngineCallbacks(const GDLExtensionFunctions* extension, std::string partFileName,
                       const GDLOutputInterface& output);

    int32_t Open(const std::string& filter, const std::string& fileName, const std::string& parameters) override;
    bool Output(int32_t channel, const gdl::Value& record, const gdl::Value& field,
                const std::vector<gdl::Value>& values) override;
    void Close(int32_t channel) override;
    std::vector<gdl::Value> Request(const std::string& name, const gdl::Value& argument, size_t variables) override;
    std::optional<gdl::Value> LibraryGlobal(const std::string& object, const std::string& name) override;

    // Why the latest OPEN or OUTPUT failed; empty when none did.
    const std::string& Failure() const { return failure_; }
    // OUTPUT statements the add-on did not answer (its answer was neither 0 nor a failure).
    int unanswered = 0;

private:
    const GDLExtensionFunctions* extension_;
    std::string partFileName_;
    const GDLOutputInterface& output_;
    std::string failure_;
};

}  // namespace tessaline_host

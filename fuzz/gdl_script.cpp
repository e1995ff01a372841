// Fuzz target of the stand-in host's GDL interpreter, which reads the scripts of part
// files: any bytes, read as a script and run, must give a recording or an error with its
// position, never a crash, a hang or a read out of bounds. The first byte says whether
// OPEN answers a channel (so OUTPUT and CLOSE run) and which script type the run is.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/host/gdl/Run.h"
#include "platform/standin/GdlScriptRecording.h"

namespace {

// The extension and the host: OPEN answers channel 0 or refuses, the rest accepts.
class Extension final : public gdl::Callbacks {
public:
    explicit Extension(bool opens) : opens_(opens) {}
    int32_t Open(const std::string&, const std::string&, const std::string&) override { return opens_ ? 0 : -1; }
    bool Output(int32_t, const gdl::Value&, const gdl::Value&, const std::vector<gdl::Value>&) override { return true; }
    void Close(int32_t) override {}
    std::vector<gdl::Value> Request(const std::string&, const gdl::Value&, size_t) override
    {
        return {gdl::Value(std::string("part.tlp"))};
    }
    std::optional<gdl::Value> LibraryGlobal(const std::string&, const std::string&) override { return std::nullopt; }

private:
    bool opens_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const uint8_t options = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto script = gdl::Script::Parse("fuzz.gdl", text);
    if (std::holds_alternative<gdl::Error>(script)) return 0;
    static const int kScriptTypes[] = {5, 2, 3, 1};
    const gdl::Values parameters = {{"A", 1.0},
                                    {"B", 1.0},
                                    {"ZZYZX", 1.0},
                                    {"GLOB_SCRIPT_TYPE", static_cast<double>(kScriptTypes[(options >> 1) & 3])},
                                    {"GLOB_CONTEXT", 2.0}};
    Extension extension((options & 1) != 0);
    host::GdlScriptRecorder output;
    gdl::Run(std::get<gdl::Script>(script), parameters, extension, output);
    return 0;
}

// Fuzz target of the add-on's OUTPUT entry, as the GDL extension calls it with a part
// script's argument list and text table. The first byte picks the request (parameter
// script, 2D, 3D, or an output with neither marker), whether the cache is keyed by file
// name, whether the engine gives its query interface, whether the text table is missing,
// whether the call is made twice (the second answer comes from the cache entry), and
// which small scene the part holds; the rest decodes as GdlArgumentBytes.h says: kinds,
// integers, reals, texts and text indexes that may lie outside the table. Whatever the
// arguments, the entry must answer without a crash, a read out of bounds or a leak, and
// what the engine records must hold together.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Src/ClassRegistration.h"
#include "fuzz/FuzzScenes.h"
#include "fuzz/GdlArgumentBytes.h"
#include "fuzz/GdlFuzzHost.h"
#include "libpart/GdlHandler.h"
#include "libpart/GdlOutput.h"
#include "libpart/GdlOutputCallback.h"
#include "platform/standin/GdlRecording.h"
#include "tclass/ClassInfo.h"

namespace {

std::vector<fuzzscenes::NamedScene>& Scenes()
{
    static std::vector<fuzzscenes::NamedScene> scenes;
    return scenes;
}

// The evaluation's values as the engine would answer them: the script parameters by
// name and index, and the part's GUID.
const host::GdlQueryTable& Query()
{
    static const host::GdlQueryTable table = [] {
        host::GdlQueryTable made;
        int32_t index = 0;
        for (const auto& [name, type] : gdlfuzz::ScriptParameters())
            made.Set(name, {type == APIParT_Integer ? GDLArg_Integer : GDLArg_Real, 1.5, ""}, index++);
        made.Set("GLOB_INTGUID", {GDLArg_Text, 0, "{A0000000-0000-0000-0000-000000000001}"});
        return made;
    }();
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    plugin::RegisterClasses();
    tclass::ClassInfo::NumberAll(0, 0);
    gdlfuzz::InstallHost();
    Scenes() = fuzzscenes::Scenes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const uint8_t options = data[0];
    const gdlbytes::Arguments call = gdlbytes::Decode(data + 1, size - 1);
    static constexpr host::GdlOutputRecorder::Request requests[] = {
        host::GdlOutputRecorder::requestParameters, host::GdlOutputRecorder::request2D,
        host::GdlOutputRecorder::request3D, host::GdlOutputRecorder::requestParameters};
    const bool unmarked = (options & 3) == 3;
    const bool byFileName = (options & 4) != 0;
    const bool withQuery = (options & 8) != 0;
    const bool withoutTexts = (options & 16) != 0;
    const int calls = (options & 32) != 0 ? 2 : 1;
    // Past the first scene, which is empty: box, materials, locator tree, two locators.
    gdlfuzz::SourceScene() = Scenes()[1 + (options >> 6)].second.get();

    lib::TessalineGDLHandler handler;
    host::GdlOutputRecorder recorder;
    const TRANMAT identity = GdlOutput::IdentityTransformation();
    for (int i = 0; i < calls; ++i) {
        GDLOutputInterface& output = recorder.Begin(requests[options & 3], withQuery ? &Query() : nullptr);
        if (unmarked) output.parameterSetter = nullptr;
        GdlOutputCallback(&handler, call.arguments.data(), call.arguments.size(),
                          withoutTexts ? nullptr : call.texts.data(), call.texts.size(), &output, &identity, 11, 2, 0,
                          9, 15, 16, byFileName);
        gdlfuzz::Require(gdlfuzz::RecordingHoldsTogether(recorder.recording));
    }
    handler.Clear();
    gdlfuzz::SourceScene() = nullptr;
    return 0;
}

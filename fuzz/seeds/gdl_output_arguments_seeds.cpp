// Seeds of the OUTPUT entry: the argument lists the written parameter, 2D and 3D scripts
// pass (see tests/data/libpart/*/parameters.gdl, 2d.gdl and 3d.gdl) for each parameter the
// parameter script reacts to, and the host program's 3D evaluation call.
#include <string>
#include <vector>

#include "fuzz/GdlArgumentBytes.h"
#include "fuzz/GdlFuzzHost.h"
#include "fuzz/seeds/SeedFiles.h"

namespace {

// The options byte of the target: the request in the low bits, then the cache key by
// file name and the query interface, the scene in the top two bits.
constexpr uint8_t kParameters = 0, k2D = 1, k3D = 2, kByFileName = 4, kWithQuery = 8;

std::vector<uint8_t> Seed(uint8_t options, const std::vector<GDLArgument>& arguments,
                          const std::vector<GS::UniString>& texts)
{
    std::vector<uint8_t> bytes{options};
    const std::vector<uint8_t> encoded = gdlbytes::Encode(arguments, texts);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    return bytes;
}

std::vector<uint8_t> Seed(uint8_t options, const host::GdlArgumentList& list)
{
    return Seed(options, list.arguments, list.texts);
}

// The host program's call: file name, script type 3 and the 3D context, the texts in
// its own order.
host::GdlArgumentList EvaluationCall()
{
    host::GdlArgumentList list;
    for (const char* text : {"gsmFileName", gdlfuzz::kPartFile, "GLOB_SCRIPT_TYPE", "GLOB_CONTEXT"})
        list.texts.push_back(GS::UniString::FromUtf8(text));
    for (const int32_t t : {0, 1, 2}) {
        GDLArgument argument;
        argument.kind = GDLArg_Text;
        argument.value.integer = t;
        list.arguments.push_back(argument);
    }
    list.AddInteger(3);
    GDLArgument context;
    context.kind = GDLArg_Text;
    context.value.integer = 3;
    list.arguments.push_back(context);
    list.AddInteger(3);
    return list;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = tslfuzz::SeedFolder(argc, argv);
    const std::vector<double> ones(gdlfuzz::ScriptParameters().size(), 1.0);
    const std::vector<double> sized = {2, 1.5, 3, 2, 1.5, 3, 0, 0, 3, 0.5, 0};
    for (const uint8_t key : {uint8_t{0}, kByFileName}) {
        const std::string suffix = key != 0 ? "-by-file" : "-by-guid";
        for (const auto& [name, type] : gdlfuzz::ScriptParameters())
            tslfuzz::WriteSeed(
                folder, std::string("parameters-") + name + suffix,
                Seed(kParameters | key, gdlfuzz::ScriptArguments(gdlfuzz::kParameterScript, name, sized)));
        // The 2D and 3D calls for each of the target's four scenes.
        for (uint8_t scene = 0; scene < 4; ++scene) {
            const uint8_t choice = static_cast<uint8_t>(scene << 6);
            const std::string name = suffix + "-scene" + std::to_string(scene);
            tslfuzz::WriteSeed(folder, "2d" + name,
                               Seed(k2D | key | choice, gdlfuzz::ScriptArguments(gdlfuzz::k2DScript, "", ones)));
            tslfuzz::WriteSeed(folder, "3d" + name,
                               Seed(k3D | key | choice, gdlfuzz::ScriptArguments(gdlfuzz::k3DScript, "", sized)));
            tslfuzz::WriteSeed(
                folder, "3d-query" + name,
                Seed(k3D | key | kWithQuery | choice, gdlfuzz::ScriptArguments(gdlfuzz::k3DScript, "", {})));
        }
    }
    tslfuzz::WriteSeed(folder, "evaluation-3d", Seed(k3D | kByFileName | (1 << 6), EvaluationCall()));
    return 0;
}

// Drawing the written parts back through the GDL extension module.
#include "tools/host/PartEvaluation.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <type_traits>
#include <vector>

#include "platform/gs/UniString.h"
#include "platform/standin/GdlRecording.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/LibraryPartFile.h"
#include "platform/standin/StandInHost.h"
#include "platform/win/WinFiles.h"

namespace tessaline_host {

namespace {

struct Summary {
    size_t meshes = 0, polygons = 0, materials = 0, textures = 0;
    double low[3], high[3];
    Summary()
    {
        for (int i = 0; i < 3; ++i) {
            low[i] = std::numeric_limits<double>::max();
            high[i] = std::numeric_limits<double>::lowest();
        }
    }
    void Add(const host::GdlRecording::Body& body, const TRANMAT* place)
    {
        ++meshes;
        polygons += body.polygons.size();
        for (const host::GdlRecording::Vertex& v : body.vertices) {
            double p[3] = {v.x, v.y, v.z};
            if (place) {
                const double* m = place->tmx;
                for (int r = 0; r < 3; ++r)
                    p[r] = m[4 * r] * v.x + m[4 * r + 1] * v.y + m[4 * r + 2] * v.z + m[4 * r + 3];
            }
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], p[i]);
                high[i] = std::max(high[i], p[i]);
            }
        }
    }
    // A part whose drawing wrote to the session report is marked damaged.
    std::string Text(const std::string& name, bool damaged) const
    {
        // Rounded as printed, so that a coordinate a hair below zero does not print as -0.0000.
        const auto shown = [](double value) {
            const double rounded = std::round(value * 1e4) / 1e4;
            return rounded == 0.0 ? 0.0 : rounded;
        };
        char box[256] = "empty";
        if (meshes > 0 && low[0] <= high[0])
            std::snprintf(box, sizeof box, "(%.4f %.4f %.4f) - (%.4f %.4f %.4f) m", shown(low[0]), shown(low[1]),
                          shown(low[2]), shown(high[0]), shown(high[1]), shown(high[2]));
        std::ostringstream out;
        out << name << (damaged ? " (damaged)" : "") << ": meshes " << meshes << ", polygons " << polygons
            << ", materials " << materials << ", textures " << textures << ", bounding box " << box << "\n";
        return out.str();
    }
};

Summary Summarise(const host::GdlRecording& recording)
{
    Summary summary;
    for (const host::GdlRecording::Placement& placement : recording.placements)
        for (const host::GdlRecording::Group& group : recording.groups)
            if (std::memcmp(&group.guid, &placement.guid, sizeof group.guid) == 0)
                for (const host::GdlRecording::Body& body : group.bodies) summary.Add(body, &placement.transformation);
    for (const host::GdlRecording::Body& body : recording.looseBodies) summary.Add(body, nullptr);
    std::set<std::string> textures;
    for (const host::GdlRecording::Material& material : recording.materials)
        if (!material.texture.empty()) textures.insert(material.texture);
    summary.materials = recording.materials.size();
    summary.textures = textures.size();
    return summary;
}

GDLExtensionValue Text(const std::string& text)
{
    GDLExtensionValue value;
    value.kind = GDLArg_Text;
    value.text = text.c_str();
    return value;
}

GDLExtensionValue Integer(int32_t number)
{
    GDLExtensionValue value;
    value.integer = number;
    return value;
}

// One OUTPUT on a channel of its own, as a part's 3D script sends it: the record and field
// numbers, then its file name, script type 3 and the 3D context. Answers the extension's
// answer, or -1 when no channel opened.
int32_t Draw(const GDLExtensionFunctions& extension, const std::string& fileName, const GDLOutputInterface& output)
{
    const int32_t channel = extension.open("nofile", "MODE = RO");
    if (channel < 0) return -1;
    const std::string names[] = {"gsmFileName", "GLOB_SCRIPT_TYPE", "GLOB_CONTEXT"};
    const GDLExtensionValue values[] = {Integer(0),     Integer(0), Text(names[0]), Text(fileName),
                                        Text(names[1]), Integer(3), Text(names[2]), Integer(3)};
    const TRANMAT identity;
    GDLExtensionCall call;
    call.output = &output;
    call.transformation = &identity;
    const int32_t answer = extension.output(channel, values, std::size(values), &call);
    extension.close(channel);
    return answer;
}

// The stand-in 'PARD' section: A and B, the record count, then the records.
bool ReadParameters(const host::LibraryPartFile& file, host::HostLibraryPart& part)
{
    static_assert(std::is_trivially_copyable_v<API_AddParType>);
    for (const host::LibraryPartSection& section : file.sections) {
        if (section.type != HostCode("PARD") || section.subIdent != 0) continue;
        const std::vector<uint8_t>& bytes = section.data;
        int32_t count = 0;
        constexpr size_t kHead = 2 * sizeof(double) + sizeof(int32_t);
        if (bytes.size() < kHead) return false;
        std::memcpy(&part.a, bytes.data(), sizeof(double));
        std::memcpy(&part.b, bytes.data() + sizeof(double), sizeof(double));
        std::memcpy(&count, bytes.data() + 2 * sizeof(double), sizeof count);
        if (count < 0 || (bytes.size() - kHead) / sizeof(API_AddParType) < static_cast<size_t>(count)) return false;
        part.parameters.resize(static_cast<size_t>(count));
        if (count > 0) std::memcpy(part.parameters.data(), bytes.data() + kHead, count * sizeof(API_AddParType));
        return true;
    }
    return false;
}

// The parts of the library folder become the project's library parts, in the library's
// index order, as the host loads its libraries.
void LoadLibrary()
{
    host::HostProject& project = host::HostProject::Get();
    project.libraryParts.clear();
    const host::StandInHost& standIn = host::StandInHost::Get();
    const std::vector<std::string> names = standIn.LibraryPartNames();
    for (size_t i = 0; i < names.size(); ++i) {
        host::HostLibraryPart part;
        const std::string hostPath = standIn.LibraryPartPath(static_cast<int32_t>(i) + 1);
        part.path = win::FromHostPath(hostPath);
        part.fileName = part.documentName = names[i] + ".tlp";
        host::LibraryPartFile file;
        if (!file.Read(hostPath) || !ReadParameters(file, part))
            std::printf("evaluation: the parameters of %s cannot be read\n", names[i].c_str());
        project.libraryParts.push_back(part);
    }
}

}  // namespace

bool EvaluateLibraryParts(const GDLExtensionFunctions& extension, const std::string& outFolder)
{
    std::error_code code;
    std::filesystem::create_directories(outFolder, code);
    std::ofstream summaryFile(std::filesystem::path(outFolder) / "summary.txt", std::ios::binary);
    LoadLibrary();
    const std::vector<std::string> names = host::StandInHost::Get().LibraryPartNames();
    bool drawn = !names.empty() && summaryFile.good();
    if (names.empty()) std::printf("evaluation: the library holds no parts\n");
    for (const std::string& name : names) {
        const size_t reportLines = host::StandInHost::Get().ReportLines().size();
        host::GdlOutputRecorder recorder;
        const GDLOutputInterface& output = recorder.Begin(host::GdlOutputRecorder::request3D);
        const int32_t answer = Draw(extension, name + ".tlp", output);
        if (answer < 0) {
            std::printf("evaluation: the GDL extension cannot draw %s: %s\n", name.c_str(), extension.failure());
            drawn = false;
            continue;
        }
        const std::string obj = (std::filesystem::path(outFolder) / (name + ".obj")).string();
        const bool written = recorder.recording.WriteObj(obj);
        const bool damaged = host::StandInHost::Get().ReportLines().size() > reportLines;
        const std::string line = Summarise(recorder.recording).Text(name, damaged);
        std::printf("%s", line.c_str());
        summaryFile << line;
        if (answer != 0 || !written) {
            std::printf("evaluation: %s %s\n", name.c_str(), answer != 0 ? "was not answered" : "OBJ not written");
            drawn = false;
        }
    }
    return drawn && summaryFile.good();
}

}  // namespace tessaline_host

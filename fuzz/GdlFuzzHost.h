// The stand-in host of the GDL targets: one library part "Part.tlp" with the parameter
// records the writer gives a part, a scene source that answers one scene for it, and the
// argument lists of the OUTPUT calls the written parameter, 2D and 3D scripts make, and
// the checks that what the engine recorded holds together.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "libpart/GdlSceneCache.h"
#include "platform/host/GdlQuery.h"
#include "platform/standin/GdlRecording.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/StandInHost.h"

namespace gdlfuzz {

constexpr const char* kPartFile = "Part.tlp";

// The scene the source answers for any name; null answers none.
inline te3d::Scene*& SourceScene()
{
    static te3d::Scene* scene = nullptr;
    return scene;
}

inline API_AddParType Parameter(const char* name, int32_t typeID, double value)
{
    API_AddParType record;
    record.typeID = typeID;
    std::strncpy(record.name, name, sizeof record.name - 1);
    record.value_real = value;
    return record;
}

// The parameter names of a written part that the scripts pass, with their record types.
inline const std::vector<std::pair<const char*, int32_t>>& ScriptParameters()
{
    static const std::vector<std::pair<const char*, int32_t>> names = {
        {"A", APIParT_Length},           {"B", APIParT_Length},
        {"ZZYZX", APIParT_Length},       {"_sclX", APIParT_RealNum},
        {"_sclY", APIParT_RealNum},      {"_sclZ", APIParT_RealNum},
        {"_trigger", APIParT_Integer},   {"ac_bottomlevel", APIParT_Length},
        {"ac_toplevel", APIParT_Length}, {"_rotX", APIParT_Angle},
        {"_rotY", APIParT_Angle}};
    return names;
}

// The stand-in host with the part; the handler finds SourceScene() for it.
inline void InstallHost()
{
    host::StandInHost::Get().Reset();
    host::StandInHost::Get().Install();
    host::HostLibraryPart part;
    part.documentName = "Part";
    part.fileName = kPartFile;
    part.path = "C:\\Library\\Part.tlp";
    for (const auto& [name, type] : ScriptParameters()) part.parameters.push_back(Parameter(name, type, 1));
    part.parameters.push_back(Parameter("mat", APIParT_Integer, 3));
    host::HostProject::Get().libraryParts.push_back(part);
    lib::InstallGdlSceneSource({[](const std::string&, int32_t) { return SourceScene(); }, [](te3d::Scene*) {}});
}

// The script types of the written scripts' OUTPUT calls.
constexpr int32_t kParameterScript = 5, k2DScript = 2, k3DScript = 3;

// The call of a written script: its globals, then every script parameter with its value
// (`changed` names the parameter the parameter script reacts to).
inline host::GdlArgumentList ScriptArguments(int32_t scriptType, const std::string& changed,
                                             const std::vector<double>& values)
{
    host::GdlArgumentList list;
    if (scriptType != kParameterScript) list.AddInteger("GLOB_CONTEXT", scriptType == k3DScript ? 3 : 2);
    list.AddText("GLOB_INTGUID", "");
    list.AddInteger("GLOB_SCRIPT_TYPE", scriptType);
    list.AddText("gsmFileName", kPartFile);
    if (scriptType == kParameterScript) list.AddText("GLOB_MODPAR_NAME", changed);
    list.AddText("GLOB_PARAMLIST", "Y");
    const auto& names = ScriptParameters();
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) list.AddReal(names[i].first, values[i]);
    return list;
}

inline void Require(bool condition)
{
    if (!condition) std::abort();
}

// Edges join vertices of their body, polygons name edges of their body.
inline bool BodyHoldsTogether(const host::GdlRecording::Body& body)
{
    const auto vertices = static_cast<int64_t>(body.vertices.size());
    const auto edges = static_cast<int64_t>(body.edges.size());
    const auto polygons = static_cast<int64_t>(body.polygons.size());
    for (const host::GdlRecording::Edge& edge : body.edges) {
        if (edge.vertex1 < 0 || edge.vertex1 >= vertices || edge.vertex2 < 0 || edge.vertex2 >= vertices) return false;
        if (edge.polygon1 < -1 || edge.polygon1 >= polygons || edge.polygon2 < -1 || edge.polygon2 >= polygons)
            return false;
    }
    for (const host::GdlRecording::Polygon& polygon : body.polygons) {
        for (const int32_t corner : polygon.corners)
            if (corner == 0 || std::llabs(corner) > edges) return false;
        if (!polygon.uv.empty() && polygon.uv.size() != 2 * polygon.corners.size()) return false;
    }
    return true;
}

// Every group ended with bodies that hold together, and every placement names a group.
inline bool RecordingHoldsTogether(const host::GdlRecording& recording)
{
    for (const host::GdlRecording::Group& group : recording.groups) {
        if (!group.ended) return false;
        for (const host::GdlRecording::Body& body : group.bodies)
            if (!BodyHoldsTogether(body)) return false;
    }
    for (const host::GdlRecording::Body& body : recording.looseBodies)
        if (!BodyHoldsTogether(body)) return false;
    for (const host::GdlRecording::Placement& placement : recording.placements) {
        bool defined = false;
        for (const host::GdlRecording::Group& group : recording.groups)
            defined = defined || std::memcmp(&group.guid, &placement.guid, sizeof group.guid) == 0;
        if (!defined) return false;
    }
    return true;
}

}  // namespace gdlfuzz

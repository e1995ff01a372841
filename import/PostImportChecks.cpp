// The checks after a file import: meshes with unused vertices or scattered polygons
// (informational, for developers), missing texture files (replaced after asking) and
// materials that came out fully transparent (inverted after asking).
#include "import/PostImportChecks.h"

#include <algorithm>
#include <map>

#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/HostText.h"
#include "foundation/DeveloperSwitches.h"
#include "foundation/NumberText.h"
#include "foundation/Paths.h"
#include "foundation/UserInterface.h"
#include "import/MessageLog.h"
#include "import/SceneDocument.h"
#include "import/SceneOperations.h"
#include "import/TextureReplacement.h"
#include "libpart/te3d/ItemQueries.h"
#include "libpart/te3d/Scene.h"
#include "platform/win/WinThreads.h"
#include "t3d/Material.h"
#include "t3d/Mesh.h"
#include "t3d/Texture.h"
#include "vulkan/scene/DeviceLock.h"

namespace {

// Meshes of at most this many polygon records are too small to judge.
constexpr size_t kSmallMesh = 8;
// A connected triangle mesh has about 0.5 vertices per triangle, loose triangles 3.
constexpr float kSeparatedRatio = 1.75f;
constexpr float kOpaqueAtMost = 0.0001f;
constexpr float kInvisibleAtLeast = 0.9999f;

}  // namespace

MeshFindings FindMeshTrouble(const te3d::Scene& scene)
{
    MeshFindings findings;
    for (t3d::Mesh* mesh : CollectMeshes(scene)) {
        const t3d::MeshData& data = mesh->data;
        if (data.polygons.size() <= kSmallMesh) continue;
        const auto unused = static_cast<uint32_t>(std::count_if(
            data.vertices.begin(), data.vertices.end(), [](const t3d::VertexLinks& v) { return v.count == 0; }));
        uint32_t triangles = 0;
        for (const t3d::MeshPolygon& polygon : data.polygons) triangles += polygon.count - 2;
        if (unused > 0) findings.unusedVertices = true;
        // Only two-corner polygons give no triangles: an infinite ratio.
        const float ratio =
            static_cast<float>(static_cast<uint32_t>(data.vertices.size()) - unused) / static_cast<float>(triangles);
        if (ratio > kSeparatedRatio) findings.separatedPolygons = true;
    }
    return findings;
}

namespace {

void CheckMeshes(const te3d::Scene& scene)
{
    const MeshFindings findings = FindMeshTrouble(scene);
    if (GetDebugLevel() == 0) return;
    constexpr tutil::AlertKind information = tutil::AlertKind::information;
    if (findings.unusedVertices)
        tutil::ShowAlert(information, "Unused vertices", "Scene contains unused vertices", "", "OK");
    if (findings.separatedPolygons)
        tutil::ShowAlert(information, "Mesh(es) with separated polygons",
                         "Scene contains mesh(es) with many separate polygons.", "", "OK");
}

void CheckTextures(const te3d::Scene& scene)
{
    const std::string modelFolder = tutil::ParentOf(scene.filePath);
    Textures::ReplacementRules rules;
    std::map<t3d::Texture*, std::string> replaced;
    for (t3d::Texture* texture : CollectTextures(scene)) {
        // A stored scene may hold empty path lists: nothing to look for then.
        if (texture->path.empty() || texture->pathSource.empty()) continue;
        std::string path = texture->path[0];
        const bool libraryImage = texture->pathSource[0] != 0;
        if (libraryImage && achost::LibraryPartExists(achost::ToUniString(path), true)) continue;
        if (!libraryImage && texture->embedded) continue;  // the model file holds the picture
        if (Textures::FindReplacement(rules, modelFolder, path)) replaced[texture] = path;
    }
    if (replaced.empty()) return;
    tgl::DeviceLock().Lock();
    for (auto& [texture, path] : replaced) {
        texture->path[0] = path;
        // A file, no longer the library's: written into the library with the part again.
        texture->pathSource[0] = 0;
        // The image is read again from the new path on its next use.
        texture->imageLoaded = false;
    }
    tgl::DeviceLock().Unlock();
    tutil::PostEvent("item_texture_changed");
}

void CheckTransparency(const te3d::Scene& scene)
{
    const std::vector<t3d::Material*> materials = te3d::GetMaterialChildren(&scene);
    size_t opaque = 0, invisible = 0;
    for (const t3d::Material* material : materials) {
        const float t = material->transparentFactor;
        if (t <= kOpaqueAtMost)
            ++opaque;
        else if (t >= kInvisibleAtLeast)
            ++invisible;
    }
    if (invisible <= opaque) return;
    const int16_t answer = tutil::ShowAlert(
        tutil::AlertKind::warning, "Tessaline - Transparency fix",
        "Imported file contains material(s) with 100% transparency (= invisible material).\nIt is probably because "
        "transparency values were inverted during the steps of import/export process.",
        "Would you like to Invert back the transparency values?", "Yes - Invert", "No");
    if (answer != 1) return;
    tgl::DeviceLock().Lock();
    for (t3d::Material* material : materials)
        material->transparentFactor = 1.0f - std::clamp(material->transparentFactor, 0.0f, 1.0f);
    tgl::DeviceLock().Unlock();
}

}  // namespace

void SceneDocument::CheckAll(te3d::Scene* scene)
{
    if (!scene) return;
    tgl::DeviceLock().Lock();
    const win::clock_t start = win::clock();
    CheckMeshes(*scene);
    CheckTextures(*scene);
    CheckTransparency(*scene);
    const win::clock_t end = win::clock();
    tgl::DeviceLock().Unlock();
    MessageLog::LogGlobal("CheckAll time: " + tutil::FloatToText(static_cast<float>((end - start) / 1000.0)) + " sec");
}

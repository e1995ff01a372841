// Vertex delete and merge over the active scene, with a mesh snapshot per mesh.
#include "Src/VertexCommands.h"

#include <set>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/ItemTreeQueries.h"
#include "Src/UndoMeshData.h"
#include "libpart/te3d/Mesh.h"
#include "t3d/Scene.h"
#include "vulkan/scene/ActiveScene.h"
#include "vulkan/scene/DeviceLock.h"

namespace {

bool IsSelectedLive(const t3d::VertexLinks& vertex)
{
    return (vertex.flags & t3d::kSelectedFlag) != 0 && (vertex.flags & t3d::kDeletedFlag) == 0;
}

// DeleteVertex marks the vertex deleted and removes its edges last to first, taking
// their polygons and the vertices they leave bare with them.
void DeleteSelectedVertices(t3d::MeshData& data)
{
    for (uint32_t v = 0; v < data.vertices.size(); ++v)
        if (IsSelectedLive(data.vertices[v])) data.DeleteVertex(v, true, true);
}

void MergeSelectedVertices(t3d::MeshData& data)
{
    std::vector<uint32_t> list;
    for (uint32_t v = 0; v < data.vertices.size(); ++v)
        if (IsSelectedLive(data.vertices[v])) list.push_back(v);
    if (list.size() >= 2) data.MergeVertexList(list);
}

// The shared frame: nothing without meshes; else one group with a snapshot per mesh
// taken before its change.
void RecordVertexCommand(const char* groupName, void (*change)(t3d::MeshData&))
{
    t3d::Scene* scene = tegl::MainActiveScene().activeScene;
    if (!scene) return;
    const std::set<t3d::Item*> meshes = t3d::CollectSelectedMeshes(scene);
    if (meshes.empty()) return;

    plugin::UndoStack& undo = plugin::Globals::Instance().UndoStack;
    const int32_t level = undo.BeginGroup(groupName);
    for (t3d::Item* item : meshes) {
        auto* mesh = static_cast<te3d::Mesh*>(item);
        auto* record = new plugin::UndoElement_MeshData;
        record->meshGuid = mesh->GetGuid();
        record->data = new t3d::MeshData;
        record->data->Assign(mesh->data);
        undo.current->elements.push_back(record);

        change(mesh->data);
        mesh->data.Compact(true);
    }
    undo.EndGroup(level);
    archiCad::ui::UIContext::Get().PostEvent("undoRedo", nullptr, nullptr, false, 0);
}

// Held for the whole change so that no view thread draws a mesh half edited.
void RunVertexCommand(const char* groupName, void (*change)(t3d::MeshData&))
{
    tutil::Mutex& lock = tgl::DeviceLock();
    lock.Lock();
    RecordVertexCommand(groupName, change);
    lock.Unlock();
}

}  // namespace

void CmdVertexDelete() { RunVertexCommand("CMD: Vertex Delete", &DeleteSelectedVertices); }

void CmdVertexMerge() { RunVertexCommand("CMD: Vertex Merge", &MergeSelectedVertices); }

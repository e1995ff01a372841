// Mesh snapshots of the undo ring.
#include "Src/UndoMeshData.h"

#include "libpart/te3d/Mesh.h"
#include "t3d/Scene.h"
#include "vulkan/scene/ActiveScene.h"

namespace plugin {

UndoElement_MeshData::~UndoElement_MeshData() { delete data; }

void UndoElement_MeshData::Apply(bool)
{
    if (!data) return;
    te3d::Mesh* mesh = nullptr;
    if (t3d::Scene* scene = tegl::MainActiveScene().activeScene) {
        for (std::size_t i = 0; i < scene->ComponentCount() && !mesh; ++i) {
            t3d::Item* item = scene->Component(i);
            if (t3d::Item::IsKind(te3d::Mesh::StaticClassInfo(), item) && item->GetGuid() == meshGuid)
                mesh = static_cast<te3d::Mesh*>(item);
        }
    }
    if (!mesh) {
        // The mesh was deleted or another scene is active: the copy can never apply again.
        delete data;
        data = nullptr;
        return;
    }
    auto* now = new t3d::MeshData;
    now->Assign(mesh->data);
    mesh->data.Assign(*data);
    delete data;
    data = now;
}

}  // namespace plugin

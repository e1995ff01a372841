// Select none, by selection mode, over the active scene.
#include "Src/SelectionCommands.h"

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/ItemTreeQueries.h"
#include "libpart/te3d/Mesh.h"
#include "t3d/Scene.h"
#include "vulkan/scene/ActiveScene.h"
#include "vulkan/scene/DeviceLock.h"

namespace {

// Nested scenes are not entered.
void DeselectKind(bool (*test)(const t3d::Item*))
{
    tutil::Mutex& lock = tgl::DeviceLock();
    lock.Lock();
    t3d::Scene* scene = tegl::MainActiveScene().activeScene;
    if (scene) {
        for (std::size_t i = 0; i < scene->ComponentCount(); ++i)
            if (test(scene->Component(i))) scene->Component(i)->SetSelected(false);
        scene->SetSelected(true);
        archiCad::ui::UIContext::Get().PostEvent("item_selectionChanged", nullptr, nullptr, false, 0);
    }
    lock.Unlock();
}

// Vertex mode clears the selection bit of every vertex, deleted ones included.
void ClearVertexSelection()
{
    tutil::Mutex& lock = tgl::DeviceLock();
    lock.Lock();
    if (t3d::Scene* scene = tegl::MainActiveScene().activeScene) {
        for (t3d::Item* item : t3d::CollectSelectedMeshes(scene))
            for (t3d::VertexLinks& vertex : static_cast<te3d::Mesh*>(item)->data.vertices)
                vertex.flags &= static_cast<uint8_t>(~t3d::kSelectedFlag);
    }
    lock.Unlock();
}

}  // namespace

void CmdDeselectLocators() { DeselectKind(&t3d::IsLocator); }

void CmdDeselectMaterials() { DeselectKind(&t3d::IsMaterial); }

void CmdSelectNone()
{
    switch (plugin::Globals::Instance().selectionMode) {
    case 0: CmdDeselectLocators(); break;
    case 1: CmdDeselectMaterials(); break;
    case 2: ClearVertexSelection(); break;
    default: break;  // edge and polygon mode keep no selection of their own to clear
    }
}

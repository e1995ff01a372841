// Removal of selected locators, materials and textures from the active scene.
#include "Src/DeleteCommands.h"

#include <algorithm>
#include <deque>
#include <set>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/ItemTreeQueries.h"
#include "t3d/Geometry.h"
#include "t3d/Locator.h"
#include "t3d/Scene.h"
#include "vulkan/scene/ActiveScene.h"
#include "vulkan/scene/DeviceLock.h"

namespace {

// Compares addresses, so an item held by a nested scene does not count unless this scene lists it
// as its own component.
bool IsComponentOf(const t3d::Scene& scene, const t3d::Item* item)
{
    for (std::size_t i = 0; i < scene.ComponentCount(); ++i)
        if (scene.Component(i) == item) return true;
    return false;
}

// The selected locators and every locator below them, ordered by address. Only the
// active scene's own components: a selected nested scene is deleted with its items, so
// its locators must not be visited after it is gone.
std::set<t3d::Item*> LocatorsToDelete(t3d::Scene& scene)
{
    std::set<t3d::Item*> doomed;
    for (t3d::Item* selected : t3d::CollectSelectedLocators(&scene, false)) {
        // Already reached below a locator selected earlier, so its sub-locators have been queued
        // too.
        if (doomed.count(selected)) continue;
        std::deque<t3d::Item*> queue{selected};
        while (!queue.empty()) {
            t3d::Item* locator = queue.front();
            queue.pop_front();
            // A failed insert means the locator was visited before; skipping it expands each
            // locator once and ends the walk even if links form a loop.
            if (!doomed.insert(locator).second) continue;
            for (t3d::Item* child : t3d::GetSubLocators(static_cast<t3d::ItemX*>(locator))) queue.push_back(child);
        }
    }
    // The filter runs after the walk, so a locator outside the scene's components still leads to
    // sub-locators inside them. Erasing returns the next iterator, which keeps the loop valid.
    for (auto it = doomed.begin(); it != doomed.end();)
        it = IsComponentOf(scene, *it) ? std::next(it) : doomed.erase(it);
    return doomed;
}

// The deselection comes first, as the scene itself is to end up as the selected item.
void FinishRemoval(t3d::Scene& scene)
{
    scene.DeselectAll();
    scene.SetSelected(true);
}

void PostRemoved()
{
    archiCad::ui::UIContext& context = archiCad::ui::UIContext::Get();
    context.PostEvent("item_removed", nullptr, nullptr, false, 0);
    context.PostEvent("gview_needRedraw", nullptr, nullptr, false, 0);
}

bool DeleteSelectedItems(t3d::Scene& scene)
{
    const std::set<t3d::Item*> doomed = LocatorsToDelete(scene);
    if (doomed.empty()) return false;
    for (t3d::Item* locator : doomed) {
        // The geometries are looked up through the locator, so this must come before the locator
        // itself is removed.
        for (t3d::Geometry* geometry : static_cast<t3d::ItemX*>(locator)->GetLinkedGeometries("Geometry")) {
            const std::vector<t3d::Locator*> users = geometry->GetLocators();
            const bool onlyDoomedUsers =
                std::all_of(users.begin(), users.end(), [&](t3d::Locator* user) { return doomed.count(user) != 0; });
            // A geometry shared by locators A and B stays when only A is doomed, since it has two
            // users and B survives; when both are doomed, it goes with the first one visited that
            // links to it.
            if (users.size() < 2 || onlyDoomedUsers) scene.RemoveComponent(geometry);
        }
        scene.RemoveComponent(locator);
    }
    FinishRemoval(scene);
    return true;
}

bool DeleteSelectedMaterials(t3d::Scene& scene)
{
    const std::vector<t3d::Item*> materials = t3d::CollectSelectedMaterials(&scene, false);
    // Returning false here leaves the selection as it is and makes RunDelete post no events.
    if (materials.empty()) return false;
    for (t3d::Item* material : materials) scene.RemoveComponent(material);
    FinishRemoval(scene);
    return true;
}

bool DeleteSelectedTextures(t3d::Scene& scene)
{
    const std::vector<t3d::Item*> textures = t3d::CollectSelectedTextures(&scene, false);
    if (textures.empty()) return false;
    for (t3d::Item* texture : textures) scene.RemoveComponent(texture);
    FinishRemoval(scene);
    return true;
}

// Under the device lock for the whole removal; the events follow its release.
void RunDelete(bool (*remove)(t3d::Scene&))
{
    // Locked by hand so that the lock can be released before PostRemoved runs; an early return
    // added in between would leave it held.
    tutil::Mutex& lock = tgl::DeviceLock();
    lock.Lock();
    // Read under the lock; without an active scene nothing is removed and no event is posted.
    t3d::Scene* scene = tegl::MainActiveScene().activeScene;
    const bool removed = scene && remove(*scene);
    lock.Unlock();
    if (removed) PostRemoved();
}

}  // namespace

void CmdDeleteSelectedItems() { RunDelete(&DeleteSelectedItems); }

void CmdDeleteSelectedMaterials() { RunDelete(&DeleteSelectedMaterials); }

void CmdDeleteSelectedTextures() { RunDelete(&DeleteSelectedTextures); }

// The looks of the item list's nodes, taken from their items each time: the eye, the text,
// the kind icon, and the colours and styles (blue scenes and import groups, green materials
// and textures in use and red ones unused, everything of an inactive scene grey and italic).
#include "Src/Globals.h"
#include "Src/ItemKinds.h"
#include "Src/ItemTreeQueries.h"
#include "Src/LiveItems.h"
#include "Src/PageItemList.h"
#include "import/SceneDocument.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGTreeView.h"
#include "t3d/Geometry.h"
#include "t3d/Locator.h"
#include "t3d/Texture.h"

namespace ui {

namespace {

// Each look is worked out from the item behind a node at the moment of the call. RefreshNodes
// walks the nodes, resolves each to a live item and has UpdateNode set eye, text and icon, the
// icon chosen by KindIcon. It then lays colour and font style over the node by kind, and last by
// whether the item belongs to the active scene. No look is stored between calls, so another pass
// is enough after a value change.
constexpr DGColor16 kBlue{10485, 32767, 65535}, kGreen{30000, 40000, 0}, kRed{60000, 5000, 0},
    kGrey{50000, 50000, 50000};
constexpr int16_t kEyeOpen = 502, kEyeClosed = 503, kSingleGeometry = 505, kSharedGeometry = 506, kNestedScene = 507,
                  kCamera = 509, kNoGeometry = 543, kImportGroup = 565;

const DG::Icon& ResourceIcon(int16_t id) { return plugin::Globals::Instance().FindIcon(id); }

// The kind icon, from the first row that matches; null for none.
const DG::Icon* KindIcon(t3d::Item& item, const te3d::Scene* active, int32_t iconSize)
{
    if (t3d::IsTe3dScene(&item)) {
        auto& scene = static_cast<te3d::Scene&>(item);
        if (scene.GetOwner()) return &ResourceIcon(kNestedScene);
        // The comparison is by address, so without an active scene every scene that has no owner
        // shows its dimmed thumbnail.
        return &scene == active ? &scene.GetThumbnailIcon() : &scene.GetDimmedThumbnailIcon();
    }
    if (t3d::IsCamera(&item)) return &ResourceIcon(kCamera);
    // A material or texture that is not of the te3d kind ends in its own branch with null and
    // never reaches the locator test. With an iconSize of 32, a material's icon is asked for with
    // 64 and a texture's with 32.
    if (t3d::IsMaterial(&item))
        return t3d::IsTe3dMaterial(&item)
                   ? &static_cast<te3d::Material&>(item).GetPrimaryTextureIcon(static_cast<uint32_t>(2 * iconSize), 4)
                   : nullptr;
    if (t3d::IsTexture(&item))
        return t3d::IsTe3dTexture(&item)
                   ? &static_cast<te3d::Texture&>(item).GetIcon(static_cast<uint32_t>(iconSize), 1)
                   : nullptr;
    if (t3d::IsACImportGroup(&item)) return &ResourceIcon(kImportGroup);
    // This guards the cast on the next line: only locators have linked geometries to ask for.
    if (!t3d::IsLocator(&item)) return nullptr;
    const std::vector<t3d::Geometry*> geometries = static_cast<t3d::Locator&>(item).GetLinkedGeometries("Geometry");
    if (geometries.empty()) return &ResourceIcon(kNoGeometry);
    // The first linked geometry alone decides: used by one locator it gets the single icon, by two
    // or more the shared one.
    return &ResourceIcon(geometries.front()->GetLocators().size() >= 2 ? kSharedGeometry : kSingleGeometry);
}

}  // namespace

void PageItemList::UpdateNode(int32_t node, t3d::Item& item)
{
    // An item without an owner gets no eye, which matches ToggleVisibility: it changes nothing for
    // such an item.
    if (item.GetOwner())
        DGTreeViewSetItemIcon(tabPageId, treeItem, node, DG_TVIT_STATE,
                              ResourceIcon(item.IsVisible() ? kEyeOpen : kEyeClosed));
    DGTreeViewSetItemText(tabPageId, treeItem, node, GS::UniString::FromUtf8(item.GetName()));
    const te3d::Scene* active = ActiveScene();
    const DG::Icon* icon = KindIcon(item, active, iconSize);
    // With no matching kind an empty icon is set, so an icon from an earlier pass does not linger.
    DGTreeViewSetItemIcon(tabPageId, treeItem, node, DG_TVIT_NORMAL, icon ? *icon : DG::Icon());
}

void PageItemList::RefreshNodes()
{
    // treeItem is 0 until OnOpen has found the tree control. Returning before drawing is disabled
    // keeps the disable and enable calls paired.
    if (treeItem == 0) return;
    DGTreeViewDisableDraw(tabPageId, treeItem);
    // Nodes hold bare item addresses. ItemOfNode returns null for one that is not among the live
    // items, so a node whose item was deleted is skipped, not dereferenced.
    const plugin::LiveItems live;
    const te3d::Scene* active = ActiveScene();
    for (int32_t node = 1; node <= DGTreeViewGetItemNum(tabPageId, treeItem); ++node) {
        t3d::Item* item = ItemOfNode(Tree(), node, live);
        if (!item) continue;
        UpdateNode(node, *item);
        // A scene stands for itself here, any other item for its direct owner.
        const t3d::Item* scene = t3d::IsTe3dScene(item) ? item : item->GetOwner();
        auto colour = [&](const DGColor16& c) { DGTreeViewSetItemColor(tabPageId, treeItem, node, c); };
        auto style = [&](int32_t s) { DGTreeViewSetItemFontStyle(tabPageId, treeItem, node, s); };
        if (t3d::IsTe3dScene(item)) {
            if (!item->GetOwner()) {
                if (item == active) colour(kBlue);
                style(DG_TVIS_BOLD | DG_TVIS_ITALIC);
            }
        } else if (t3d::IsACImportGroup(item)) {
            colour(kBlue);
        } else if (t3d::IsCamera(item)) {
            // keeps its colour and style
        } else if (t3d::IsMaterial(item)) {
            colour(static_cast<t3d::ItemX*>(item)->GetGeomParts().empty() ? kRed : kGreen);
        } else if (t3d::IsTexture(item)) {
            colour(static_cast<t3d::Texture*>(item)->GetMaterials().empty() ? kRed : kGreen);
        } else {
            style(DG_TVIS_PLAIN);
        }
        // This must come after the branches above, because it overrides them: a red unused
        // material of an inactive scene ends up grey, and that scene's own bold italic becomes
        // plain italic. Without an active scene every node turns grey.
        if (!active || scene != active) {
            colour(kGrey);
            style(DG_TVIS_ITALIC);
        }
    }
    DGTreeViewEnableDraw(tabPageId, treeItem);
    DGInvalidateItem(tabPageId, treeItem);
}

}  // namespace ui

// Items and components: identity through the Base, what each class creates, removal,
// deletion that unlinks both sides, registration and address text.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "t3d/Base.h"
#include "t3d/FormatAddress.h"
#include "t3d/GeomPart.h"
#include "t3d/Locator.h"
#include "t3d/Material.h"
#include "t3d/Scene.h"
#include "t3d/Slot.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"
#include "t3d/Transform.h"
#include "tests/t3d/SceneClasses.h"

namespace t3d {
namespace {

using testing::SceneTest;

// Builds small item graphs by hand and checks what they contain after creation, linking, removal
// and deletion. An item's component list mixes entries it owns, which are deleted with it, and
// links to slots owned by other items, which are only dropped. A link is a pair of entries, one in
// each slot, so many checks look at both ends. The remaining cases cover class registration and
// address text.
class Items : public SceneTest {};

TEST_F(Items, NewMaterialHasBaseAndGeomPartSlot)
{
    Material material;
    ASSERT_EQ(material.ComponentCount(), 2u);
    EXPECT_TRUE(Item::IsKind(Base::StaticClassInfo(), material.Component(0)));
    Item* slot = material.Component(1);
    EXPECT_TRUE(Item::IsKind(DestSlot::StaticClassInfo(), slot));
    EXPECT_EQ(slot->SlotName(), "GeomPart");
    EXPECT_EQ(slot->GetOwner(), &material);
    EXPECT_FALSE(slot->GetGuid().IsNull());
    EXPECT_EQ(material.FindDestSlot("GeomPart"), slot);

    EXPECT_FALSE(material.GetGuid().IsNull());
    // The item has no identity of its own: GetGuid returns the one kept in its Base component.
    EXPECT_EQ(material.GetGuid(), material.GetBase()->guid);
    EXPECT_EQ(material.GetName(), "");
    EXPECT_TRUE(material.IsVisible());
    EXPECT_TRUE(material.GetAuxFlag());
    EXPECT_FALSE(material.IsSelected());

    material.SetName("brick");
    material.SetId("m1");
    material.SetSelected(true);
    material.SetVisible(false);
    EXPECT_EQ(material.GetName(), "brick");
    EXPECT_EQ(material.GetId(), "m1");
    EXPECT_TRUE(material.IsSelected());
    EXPECT_FALSE(material.IsVisible());
    // The Base answers its flags itself, but not the identity it holds for its owner.
    const Base* base = material.GetBase();
    EXPECT_TRUE(base->IsSelected());
    EXPECT_EQ(base->GetName(), "");
    EXPECT_TRUE(base->GetGuid().IsNull());
}

TEST_F(Items, ClassesWithoutBaseAnswerDefaults)
{
    GeomPart part;
    TexturePlacement placement;
    // The element type is spelled out because the two pointers have different classes, from which
    // no common type could be deduced.
    for (ItemX* item : std::initializer_list<ItemX*>{&part, &placement}) {
        ASSERT_EQ(item->ComponentCount(), 1u);
        EXPECT_TRUE(item->Component(0)->IsSlot());
        EXPECT_EQ(item->GetBase(), nullptr);
        EXPECT_TRUE(item->GetGuid().IsNull());
        // Without a Base there is nowhere to keep the name or the flag, so the setters have no
        // effect and the getters return fixed answers: an empty name, not visible, auxiliary flag
        // set.
        item->SetName("ignored");
        item->SetVisible(true);
        EXPECT_EQ(item->GetName(), "");
        EXPECT_FALSE(item->IsVisible());
        EXPECT_TRUE(item->GetAuxFlag());
    }
    EXPECT_EQ(part.Component(0)->SlotName(), "Material");
    EXPECT_EQ(placement.Component(0)->SlotName(), "Texture");
}

TEST_F(Items, RemoveComponentsKeepsLinksUnlessUnlinkAll)
{
    Material material;
    GeomPart part;
    SrcSlot* partSlot = part.FindSrcSlot("Material");
    // Base, owned slot, link.
    material.components.push_back(partSlot);
    // The second argument is the index to start from, so the Base at 0 stays. The owned slot at 1
    // is deleted and the link moves from index 2 to 1.
    material.RemoveComponents(false, 1);
    ASSERT_EQ(material.ComponentCount(), 2u);
    EXPECT_TRUE(Item::IsKind(Base::StaticClassInfo(), material.Component(0)));
    EXPECT_EQ(material.Component(1), partSlot);

    // With true the link goes too, which also leaves material without an entry for a slot that
    // belongs to part.
    material.RemoveComponents(true, 1);
    EXPECT_EQ(material.ComponentCount(), 1u);
}

TEST_F(Items, RemoveComponentOfLinkLeavesPartner)
{
    Material material;
    GeomPart part;
    // The name after each item is the slot on the other item that will hold it: the material goes
    // into the part's "Material" slot, the part into the material's "GeomPart" slot.
    ASSERT_TRUE(ItemX::LinkSlots(&material, "Material", &part, "GeomPart"));
    DestSlot* materialSlot = material.FindDestSlot("GeomPart");
    SrcSlot* partSlot = part.FindSrcSlot("Material");
    // Works on one side only. The partner's slot is not owned here, so it is neither deleted nor
    // told, and its own entry must be removed separately.
    partSlot->RemoveComponent(materialSlot);
    EXPECT_TRUE(partSlot->components.empty());
    ASSERT_EQ(materialSlot->components.size(), 1u);
    EXPECT_EQ(materialSlot->components[0], partSlot);
    materialSlot->RemoveComponent(partSlot);  // leave no link to a slot deleted first
}

TEST_F(Items, RemoveComponentDeletesOwnedEntry)
{
    Locator locator;
    Item* transform = locator.Component(3);
    // The locator owns its transform, so removing the entry also deletes the object, and
    // LocalMatrix then falls back to a default transform.
    locator.RemoveComponent(transform);
    ASSERT_EQ(locator.ComponentCount(), 3u);
    EXPECT_EQ(locator.LocalMatrix(), tvect::Transform<double>{});
    // The pointer now refers to a deleted object, so it may only be compared with the list entries
    // and not followed.
    locator.RemoveComponent(transform);  // no longer listed: nothing happens
    EXPECT_EQ(locator.ComponentCount(), 3u);
}

TEST_F(Items, DeletingAnItemUnlinksEveryPartner)
{
    Material material;
    auto* part = new GeomPart;
    auto* other = new GeomPart;
    part->SetMaterial(&material);
    other->SetMaterial(&material);
    ASSERT_EQ(material.GetGeomParts().size(), 2u);
    delete part;
    ASSERT_EQ(material.GetGeomParts().size(), 1u);
    EXPECT_EQ(material.GetGeomParts()[0], other);
    {
        // The scene takes ownership of the part and deletes it at the end of this block, while the
        // material is still alive. The part's destructor must therefore take its entry out of the
        // material's slot.
        Scene scene;
        scene.AddComponent(other);
    }
    EXPECT_TRUE(material.FindDestSlot("GeomPart")->components.empty());
}

TEST_F(Items, DeselectAllWalksNestedScenes)
{
    Scene scene;
    auto* locator = new Locator;
    auto* nested = new Scene;
    auto* deep = new Locator;
    scene.AddComponent(locator);
    scene.AddComponent(nested);
    nested->AddComponent(deep);
    for (ItemX* item : std::initializer_list<ItemX*>{&scene, locator, nested, deep}) {
        item->SetSelected(true);
    }
    // The scene itself is cleared along with its components, and a nested scene passes the call on
    // to its own.
    scene.DeselectAll();
    for (ItemX* item : std::initializer_list<ItemX*>{&scene, locator, nested, deep}) {
        EXPECT_FALSE(item->IsSelected());
    }
}

TEST_F(Items, RegistrationBuildsTreeAndSharesEmptyDescriptors)
{
    const auto& item = Item::StaticClassInfo();
    EXPECT_EQ(item.parent, nullptr);
    EXPECT_EQ(item.name, "Item");
    EXPECT_EQ(SrcSlot::StaticClassInfo().name, "ItemFrom");
    EXPECT_EQ(DestSlot::StaticClassInfo().name, "ItemTo");
    EXPECT_EQ(Scene::StaticClassInfo().parent, &Locator::StaticClassInfo());
    // A class that adds no saved members reuses its parent's descriptor, so the pointers are
    // equal, not just the contents.
    EXPECT_EQ(ItemX::StaticClassInfo().dress, item.dress);
    EXPECT_EQ(Scene::StaticClassInfo().dress, Locator::StaticClassInfo().dress);
    EXPECT_EQ(item.dress->GetMemberCount(), 0u);

    // Creation by name, as a stored scene is read.
    tclass::ClassInfo* record = tclass::ClassInfo::FindByName(&Item::StaticClassInfo(), "TexturePlacement");
    ASSERT_NE(record, nullptr);
    // The factory hands over a new object that the caller must delete.
    std::unique_ptr<tclass::Class> made(record->factory());
    // IsKind accepts a class further up the parent chain, but not one on another branch.
    EXPECT_TRUE(Item::IsKind(ItemX::StaticClassInfo(), dynamic_cast<Item*>(made.get())));
    EXPECT_FALSE(Item::IsKind(Locator::StaticClassInfo(), dynamic_cast<Item*>(made.get())));

    // Members listed in field order, whatever the order of declaration.
    const tclass::ClassDress* dress = Material::StaticClassInfo().dress;
    ASSERT_EQ(dress->GetMemberCount(), 18u);
    EXPECT_EQ(dress->GetMember(2)->name, "diffuse");
    EXPECT_EQ(dress->GetMember(5)->name, "diffuseAtt");
    EXPECT_EQ(Base::StaticClassInfo().dress->GetMember(3)->name, "isVisible");
}

TEST(FormatAddress, DecimalOrLowerCaseHexWithoutPrefix)
{
    // The second argument selects hex. Zero must still give one digit, and the largest 64-bit
    // value must come through whole in both bases.
    EXPECT_EQ(FormatAddress(255, true), "ff");
    EXPECT_EQ(FormatAddress(255, false), "255");
    EXPECT_EQ(FormatAddress(0, true), "0");
    EXPECT_EQ(FormatAddress(0, false), "0");
    EXPECT_EQ(FormatAddress(0xFFFFFFFFFFFFFFFFull, true), "ffffffffffffffff");
    EXPECT_EQ(FormatAddress(0xFFFFFFFFFFFFFFFFull, false), "18446744073709551615");
}

}  // namespace
}  // namespace t3d

// Link slots: every slot pair of the scene model linked and unlinked, double links,
// exact names, parent links that would loop refused, re-linking a material, textures
// found through placements, and the texture lookup by normalised path.
#include <gtest/gtest.h>

#include <functional>

#include "t3d/GeomPart.h"
#include "t3d/Geometry.h"
#include "t3d/Locator.h"
#include "t3d/Material.h"
#include "t3d/Mesh.h"
#include "t3d/Scene.h"
#include "t3d/Slot.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"
#include "tests/common/ForcedLinks.h"
#include "tests/t3d/SceneClasses.h"

namespace t3d {
namespace {

using testing::SceneTest;

struct SlotPair {
    const char* srcName;
    const char* destName;
    std::function<ItemX*()> makeSrc;   // carries the SrcSlot
    std::function<ItemX*()> makeDest;  // carries the DestSlot
    // Lists the items the dest item sees linked, and the src item sees linked.
    std::function<std::vector<ItemX*>(const ItemX&)> destSees;
    std::function<std::vector<ItemX*>(const ItemX&)> srcSees;
};

template <class T>
std::vector<ItemX*> AsItems(const std::vector<T*>& items)
{
    return {items.begin(), items.end()};
}

std::vector<ItemX*> Maybe(ItemX* item) { return item ? std::vector<ItemX*>{item} : std::vector<ItemX*>{}; }

class SlotPairs : public SceneTest, public ::testing::WithParamInterface<SlotPair> {};

TEST_P(SlotPairs, LinkTwiceThenUnlinkBothSides)
{
    const SlotPair& p = GetParam();
    std::unique_ptr<ItemX> src(p.makeSrc());
    std::unique_ptr<ItemX> dest(p.makeDest());
    SrcSlot* srcSlot = src->FindSrcSlot(p.srcName);
    DestSlot* destSlot = dest->FindDestSlot(p.destName);
    ASSERT_NE(srcSlot, nullptr);
    ASSERT_NE(destSlot, nullptr);

    // With the names exchanged there are no such slots.
    EXPECT_FALSE(ItemX::LinkSlots(dest.get(), p.destName, src.get(), p.srcName));
    EXPECT_TRUE(srcSlot->components.empty());

    ASSERT_TRUE(ItemX::LinkSlots(dest.get(), p.srcName, src.get(), p.destName));
    EXPECT_EQ(p.destSees(*dest), std::vector<ItemX*>{src.get()});
    EXPECT_EQ(p.srcSees(*src), std::vector<ItemX*>{dest.get()});
    EXPECT_EQ(destSlot->LinkedItem(0), src.get());
    EXPECT_EQ(srcSlot->LinkedItem(0), dest.get());
    EXPECT_EQ(srcSlot->LinkedItem(1), nullptr);

    ASSERT_TRUE(ItemX::LinkSlots(dest.get(), p.srcName, src.get(), p.destName));
    EXPECT_EQ(destSlot->components.size(), 2u);
    EXPECT_EQ(srcSlot->components.size(), 2u);

    srcSlot->RemoveComponents(true, 0);
    EXPECT_TRUE(srcSlot->components.empty());
    EXPECT_TRUE(destSlot->components.empty());
    EXPECT_TRUE(p.destSees(*dest).empty());
}

Locator* LocatorWithGeometrySlot()
{
    auto* locator = new Locator;
    locator->AddDestSlot("Geometry");
    return locator;
}

INSTANTIATE_TEST_SUITE_P(
    Slots, SlotPairs,
    ::testing::Values(SlotPair{"parent", "children", [] { return new Locator; }, [] { return new Locator; },
                               [](const ItemX& d) { return AsItems(d.GetChildren()); },
                               [](const ItemX& s) { return Maybe(s.GetParent()); }},
                      SlotPair{"Locator", "Geometry", [] { return new Geometry; },
                               [] { return LocatorWithGeometrySlot(); },
                               [](const ItemX& d) { return AsItems(d.GetLinkedGeometries("Geometry")); },
                               [](const ItemX& s) { return AsItems(s.GetLocators()); }},
                      SlotPair{"Material", "GeomPart", [] { return new GeomPart; }, [] { return new Material; },
                               [](const ItemX& d) { return AsItems(d.GetGeomParts()); },
                               [](const ItemX& s) { return Maybe(s.FindSrcSlot("Material")->LinkedItem(0)); }},
                      SlotPair{"TexturePlacement", "Texture", [] { return new Texture; },
                               [] { return new TexturePlacement; },
                               [](const ItemX& d) { return Maybe(d.FindDestSlot("Texture")->LinkedItem(0)); },
                               [](const ItemX& s) { return static_cast<const Texture&>(s).GetPlacements(); }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.srcName); });

class Slots : public SceneTest {};

TEST_F(Slots, NamesAreComparedExactly)
{
    Locator locator;
    EXPECT_NE(locator.FindSrcSlot("parent"), nullptr);
    EXPECT_EQ(locator.FindSrcSlot("Parent"), nullptr);
    EXPECT_EQ(locator.FindSrcSlot("children"), nullptr);  // a DestSlot of that name
    EXPECT_EQ(locator.FindDestSlot("Geometry"), nullptr);
}

TEST_F(Slots, LinkedMeshesAndLocatorQueriesKeepTheirKinds)
{
    Locator locator;
    locator.AddDestSlot("Geometry");
    Mesh mesh;
    Geometry plain;
    ASSERT_TRUE(ItemX::LinkSlots(&locator, "Locator", &plain, "Geometry"));
    ASSERT_TRUE(ItemX::LinkSlots(&locator, "Locator", &mesh, "Geometry"));
    EXPECT_EQ(locator.GetLinkedGeometries("Geometry"), (std::vector<Geometry*>{&plain, &mesh}));
    EXPECT_EQ(locator.GetLinkedMeshes("Geometry"), (std::vector<Mesh*>{&mesh}));
    EXPECT_TRUE(locator.GetLinkedLocators("Geometry").empty());
    EXPECT_EQ(mesh.FindLinkedLocator("Locator"), &locator);
    EXPECT_EQ(mesh.FindLinkedLocator("parent"), nullptr);
}

TEST_F(Slots, ParentLinkThatMakesAnItemItsOwnAncestorIsRefused)
{
    // root > a > b; each case names the parent and the child of the refused link.
    Locator root, a, b;
    ASSERT_TRUE(ItemX::LinkSlots(&root, "parent", &a, "children"));
    ASSERT_TRUE(ItemX::LinkSlots(&a, "parent", &b, "children"));
    struct Case {
        const char* what;
        Locator* parent;
        Locator* child;
    } cases[] = {
        {"under itself", &a, &a},
        {"under its child", &b, &a},
        {"under its grandchild", &b, &root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t up = c.child->FindSrcSlot("parent")->components.size();
        const std::size_t down = c.parent->FindDestSlot("children")->components.size();
        EXPECT_FALSE(ItemX::LinkSlots(c.parent, "parent", c.child, "children"));
        EXPECT_EQ(c.child->FindSrcSlot("parent")->components.size(), up);
        EXPECT_EQ(c.parent->FindDestSlot("children")->components.size(), down);
    }
    // Links that close no loop are still made: a sibling branch, and a second parent.
    Locator other;
    EXPECT_TRUE(ItemX::LinkSlots(&root, "parent", &other, "children"));
    EXPECT_TRUE(ItemX::LinkSlots(&other, "parent", &b, "children"));
    EXPECT_FALSE(ItemX::LinkSlots(&b, "parent", &other, "children"));
}

TEST_F(Slots, AncestorWalkEndsOnLoopsAlreadyStored)
{
    Locator a, b, outside;
    tsltest::ForceParentLink(a, b);
    tsltest::ForceParentLink(b, a);
    EXPECT_TRUE(ItemX::IsAncestorOrSelf(&a, &b));
    EXPECT_TRUE(ItemX::IsAncestorOrSelf(&b, &a));
    EXPECT_FALSE(ItemX::IsAncestorOrSelf(&outside, &a));
    EXPECT_TRUE(ItemX::LinkSlots(&a, "parent", &outside, "children"));
    EXPECT_FALSE(ItemX::LinkSlots(&outside, "parent", &b, "children"));
}

TEST_F(Slots, SetMaterialReplacesTheLink)
{
    Material m1, m2;
    GeomPart part;
    part.SetMaterial(&m1);
    part.SetMaterial(&m1);
    EXPECT_EQ(m1.GetGeomParts().size(), 1u);
    part.SetMaterial(&m2);
    EXPECT_TRUE(m1.GetGeomParts().empty());
    EXPECT_EQ(m2.GetGeomParts(), std::vector<GeomPart*>{&part});
    EXPECT_EQ(part.FindSrcSlot("Material")->components.size(), 1u);

    ItemX empty;  // no components: nothing happens
    empty.SetMaterial(&m2);
    EXPECT_EQ(m2.GetGeomParts().size(), 1u);
}

// A material with one texture placement linked to `texture`.
TexturePlacement* Place(Material& material, Texture& texture)
{
    auto* placement = new TexturePlacement;
    material.AddComponent(placement);
    EXPECT_TRUE(ItemX::LinkSlots(placement, "TexturePlacement", &texture, "Texture"));
    return placement;
}

TEST_F(Slots, MaterialTextureHonoursDisableAndVisibility)
{
    Texture texture;
    Material material;
    EXPECT_EQ(material.GetTexture(false), nullptr);
    Place(material, texture);
    EXPECT_EQ(material.GetTexture(true), &texture);

    material.disableTexture = true;
    EXPECT_EQ(material.GetTexture(true), nullptr);
    EXPECT_EQ(material.GetTexture(false), &texture);
    material.disableTexture = false;
    texture.SetVisible(false);
    EXPECT_EQ(material.GetTexture(true), nullptr);
    EXPECT_EQ(material.GetTexture(false), &texture);
}

TEST_F(Slots, TextureListsMaterialOncePerPlacement)
{
    Texture texture;
    Material material;
    Place(material, texture);
    Place(material, texture);
    EXPECT_EQ(texture.GetPlacements().size(), 2u);
    EXPECT_EQ(texture.GetMaterials(), (std::vector<Material*>{&material, &material}));

    TexturePlacement loose;  // a placement without owner is passed over
    ASSERT_TRUE(ItemX::LinkSlots(&loose, "TexturePlacement", &texture, "Texture"));
    EXPECT_EQ(texture.GetPlacements().size(), 3u);
    EXPECT_EQ(texture.GetMaterials().size(), 2u);
}

TEST_F(Slots, FindOrAddTextureMatchesNormalisedPathExactly)
{
    Scene scene;
    Texture* brick = scene.FindOrAddTexture("t1", "Brick", "C:\\maps\\brick.tga");
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->GetOwner(), &scene);
    EXPECT_EQ(brick->GetId(), "t1");
    EXPECT_EQ(brick->GetName(), "Brick");
    EXPECT_EQ(brick->path, (std::vector<std::string>{"C:\\maps\\brick.tga", ""}));

    const std::size_t count = scene.ComponentCount();
    EXPECT_EQ(scene.FindOrAddTexture("t2", "Again", "C:/maps/./other/../brick.tga"), brick);
    EXPECT_EQ(scene.ComponentCount(), count);

    Texture* upper = scene.FindOrAddTexture("t3", "Upper", "C:\\maps\\BRICK.tga");
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(upper, brick);
    EXPECT_EQ(scene.FindOrAddTexture("t4", "None", ""), nullptr);
    EXPECT_EQ(scene.ComponentCount(), count + 1);
}

}  // namespace
}  // namespace t3d

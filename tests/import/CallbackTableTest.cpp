// The callback table: its byte layout, the scene-building entries and the progress record.
#include <gtest/gtest.h>

#include <cmath>

#include "ImportFixture.h"
#include "import/LoaderCallbackTable.h"
#include "import/MessageLog.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "platform/host/AddOnInterface.h"
#include "t3d/GeomPart.h"
#include "t3d/Locator.h"
#include "t3d/Slot.h"

namespace {

// Every entry at its fixed offset: 8 bytes per entry, then the three records.
#define TSL_ENTRY(name, index) static_assert(offsetof(LoaderCallbackTable, name) == 8 * (index))
// Each index is the entry's place in the table, counted from 0, so NewLocator with index 4 must
// lie at byte 32. An entry inserted, removed or moved in the struct shifts its neighbours, and the
// build stops here instead of a call landing on the wrong function at run time.
TSL_ENTRY(ItemId, 0);
TSL_ENTRY(ItemName, 1);
TSL_ENTRY(SetItemVisible, 2);
TSL_ENTRY(IsItemVisible, 3);
TSL_ENTRY(NewLocator, 4);
TSL_ENTRY(NewMesh, 5);
TSL_ENTRY(NewCamera, 6);
TSL_ENTRY(NewMaterial, 7);
TSL_ENTRY(FindOrAddTexture, 8);
TSL_ENTRY(NewTexturePlacement, 9);
TSL_ENTRY(AttachGeometry, 10);
TSL_ENTRY(LinkChild, 11);
TSL_ENTRY(SetTransform, 12);
TSL_ENTRY(LocalMatrix, 13);
TSL_ENTRY(WorldMatrix, 14);
TSL_ENTRY(GeometryCount, 15);
TSL_ENTRY(GetGeometries, 16);
TSL_ENTRY(ChildCount, 17);
TSL_ENTRY(GetChildren, 18);
TSL_ENTRY(SetMaterialValues, 19);
TSL_ENTRY(SetCamera, 20);
TSL_ENTRY(SetPlacementScale, 21);
TSL_ENTRY(LinkTexture, 22);
TSL_ENTRY(NewPositionMap, 23);
TSL_ENTRY(NewUVMap, 24);
TSL_ENTRY(NewNormalMap, 25);
TSL_ENTRY(ReserveVertices, 26);
TSL_ENTRY(ReservePolygons, 27);
TSL_ENTRY(AddMeshVertex, 28);
TSL_ENTRY(GroupForMaterial, 29);
TSL_ENTRY(AddMeshPolygon, 30);
TSL_ENTRY(SetPolygonGroup, 31);
TSL_ENTRY(MeshVertexCount, 32);
TSL_ENTRY(SetCornerNormal, 33);
TSL_ENTRY(AddUVs, 34);
TSL_ENTRY(SetCornerUV, 35);
TSL_ENTRY(SetUV, 36);
TSL_ENTRY(SetCornerUVIndex, 37);
TSL_ENTRY(GroupMaterial, 38);
TSL_ENTRY(CornerPosition, 39);
TSL_ENTRY(MarkIsolatedMeshVertices, 40);
TSL_ENTRY(CompactMesh, 41);
#undef TSL_ENTRY
// The 42 entries fill 42 * 8 = 336 bytes, so the progress record's state pointer follows
// CompactMesh without a gap. Each sum adds the record's offset in the table to the field's offset
// in the record.
static_assert(offsetof(LoaderCallbackTable, progress) + offsetof(LoaderProgress, state) == 336);
static_assert(offsetof(LoaderCallbackTable, progress) + offsetof(LoaderProgress, ProgressSetPosition) == 352);
static_assert(offsetof(LoaderCallbackTable, checks) + offsetof(LoaderChecks, CheckObjMaterials) == 368);
static_assert(offsetof(LoaderCallbackTable, log) + offsetof(LoaderLog, log) == 376);
static_assert(offsetof(LoaderCallbackTable, log) + offsetof(LoaderLog, LogError) == 400);
static_assert(sizeof(LoaderCallbackTable) == 432);

// Calls the table's entries through their function pointers and checks the items they leave
// behind. GoogleTest makes a new fixture for each test, so no table or scene is shared. Items made
// through New belong to the owner passed in, and the tests do not delete them.
class CallbackTable : public tsltest::ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        LoaderCallbackTable::Fill(table);
    }
    // The entry hands the new item back through its first argument. The result starts as null, so
    // an entry that writes nothing gives null rather than a stray pointer. The one string serves
    // as both id and name, which the entry takes separately.
    t3d::Item* New(LoaderItem** (*entry)(LoaderItem**, LoaderItem*, const std::string*, const std::string*),
                   t3d::Item* owner, const std::string& name)
    {
        t3d::Item* result = nullptr;
        entry(&result, owner, &name, &name);
        return result;
    }

    // Zeroed before Fill runs, so that an entry Fill forgets stays null and FillSetsEveryEntry can
    // find it.
    LoaderCallbackTable table{};
    te3d::Scene scene;
};

TEST_F(CallbackTable, FillSetsEveryEntry)
{
    // Reads the start of the table as a plain array of 42 pointers; the offset checks at the top
    // are what make this reading match the entries.
    const auto* entries = reinterpret_cast<void* const*>(&table);
    for (size_t i = 0; i < 42; ++i) EXPECT_NE(entries[i], nullptr) << i;
    EXPECT_NE(table.progress.ProgressAdvance, nullptr);
    EXPECT_NE(table.checks.ResizeTo1000, nullptr);
    for (auto* reserved : table.log.reserved) ASSERT_NE(reserved, nullptr);
    table.log.reserved[0]();
    std::vector<uint32_t> list{7};
    table.checks.ResizeTo1000(&list);
    EXPECT_EQ(list.size(), 1000u);
    EXPECT_EQ(list[0], 7u);
    EXPECT_EQ(list[999], 0u);
}

TEST_F(CallbackTable, CreationMakesExportClassesOwnedByTheOwnerWithIdAndName)
{
    t3d::Item* mesh = New(table.NewMesh, &scene, "box");
    ASSERT_NE(dynamic_cast<te3d::Mesh*>(mesh), nullptr);
    EXPECT_EQ(mesh->GetOwner(), &scene);
    EXPECT_EQ(scene.components.back(), mesh);
    std::string id;
    table.ItemId(&id, mesh);
    EXPECT_EQ(id, "box");
    t3d::Item* material = New(table.NewMaterial, &scene, "red");
    EXPECT_NE(dynamic_cast<te3d::Material*>(material), nullptr);
    t3d::Item* placement = New(table.NewTexturePlacement, material, "");
    EXPECT_EQ(placement->GetOwner(), material);
}

TEST_F(CallbackTable, LinkChildLeavesTheChildUnderItsLastParent)
{
    t3d::Item* a = New(table.NewLocator, &scene, "a");
    t3d::Item* b = New(table.NewLocator, &scene, "b");
    t3d::Item* child = New(table.NewLocator, &scene, "child");
    table.LinkChild(a, child);
    // The second link moves the child: it must leave the children of a as well as enter those of
    // b, or the item would show up twice in the tree.
    table.LinkChild(b, child);
    EXPECT_EQ(static_cast<t3d::ItemX*>(child)->GetParent(), b);
    EXPECT_EQ(table.ChildCount(a), 0u);
    ASSERT_EQ(table.ChildCount(b), 1u);
    // GetChildren writes into an array the caller has sized from ChildCount, which is why the
    // count is asserted first; a second child would not fit here.
    t3d::Item* children[1] = {};
    table.GetChildren(b, children);
    EXPECT_EQ(children[0], child);
}

TEST_F(CallbackTable, AttachGeometryCreatesOneGeometrySlotAndReusesIt)
{
    t3d::Item* locator = New(table.NewLocator, &scene, "node");
    t3d::Item* first = New(table.NewMesh, &scene, "first");
    t3d::Item* second = New(table.NewMesh, &scene, "second");
    table.AttachGeometry(locator, first);
    table.AttachGeometry(locator, second);
    size_t slots = 0;
    for (t3d::Item* component : static_cast<t3d::ItemX*>(locator)->components)
        if (component && component->IsSlot() && component->SlotName() == "Geometry") ++slots;
    EXPECT_EQ(slots, 1u);
    ASSERT_EQ(table.GeometryCount(locator), 2u);
    t3d::Item* geometries[2] = {};
    table.GetGeometries(locator, geometries);
    EXPECT_EQ(geometries[0], first);
    EXPECT_EQ(geometries[1], second);
}

TEST_F(CallbackTable, SetTransformKeepsTheTransformForAnyRotationOrder)
{
    // Rotations about two axes, so that the decomposition depends on the order.
    LoaderTransform transform;
    const double c = std::cos(0.5), s = std::sin(0.5), c2 = std::cos(0.3), s2 = std::sin(0.3);
    const tvect::M33<double> aboutX{{1, 0, 0, 0, c, -s, 0, s, c}};
    const tvect::M33<double> aboutZ{{c2, -s2, 0, s2, c2, 0, 0, 0, 1}};
    transform.m = tvect::M33<double>::Mul(aboutX, aboutZ);
    transform.t = {1, 2, 3};
    // The order selects how the matrix is split into angles, so the stored angles may differ from
    // order to order, while the matrix read back must be the same to 1e-12.
    for (int16_t order = 0; order < 6; ++order) {
        SCOPED_TRACE(order);
        t3d::Item* locator = New(table.NewLocator, &scene, "node");
        table.SetTransform(locator, &transform, order);
        LoaderTransform local;
        table.LocalMatrix(&local, locator);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(local.m.At(r, k), transform.m.At(r, k), 1e-12);
        EXPECT_NEAR(local.t.z, 3, 1e-12);
    }
}

TEST_F(CallbackTable, MeshEntriesBuildPolygonsGroupsNormalsAndUVs)
{
    t3d::Item* mesh = New(table.NewMesh, &scene, "quad");
    t3d::Item* red = New(table.NewMaterial, &scene, "red");
    t3d::Item* blue = New(table.NewMaterial, &scene, "blue");
    table.NewPositionMap(mesh, true);
    table.ReserveVertices(mesh, 4);
    const double points[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (const auto& p : points) table.AddMeshVertex(mesh, p);
    EXPECT_EQ(table.MeshVertexCount(mesh), 4u);

    // Groups are numbered in the order their materials first appear: red gets 0, blue 1, and
    // asking for red again finds 0 instead of adding a group. A null material gives -1, no group.
    EXPECT_EQ(table.GroupForMaterial(mesh, red), 0);
    EXPECT_EQ(table.GroupForMaterial(mesh, blue), 1);
    EXPECT_EQ(table.GroupForMaterial(mesh, red), 0);
    EXPECT_EQ(table.GroupForMaterial(mesh, nullptr), -1);
    t3d::Item* material = nullptr;
    table.GroupMaterial(&material, mesh, 1);
    EXPECT_EQ(material, blue);

    // Vertices 0, 0, 1 give two distinct points, too few for a polygon. The refusal is reported as
    // 0xFFFFFFFF and takes no number, so the quad below still becomes polygon 0.
    const uint32_t repeated[3] = {0, 0, 1};
    EXPECT_EQ(table.AddMeshPolygon(mesh, 3, repeated), 0xFFFFFFFFu);
    const uint32_t quad[4] = {0, 1, 2, 3};
    const uint32_t polygon = table.AddMeshPolygon(mesh, 4, quad);
    ASSERT_EQ(polygon, 0u);
    table.SetPolygonGroup(mesh, polygon, 1);
    const t3d::MeshData& data = static_cast<t3d::Mesh*>(mesh)->data;
    EXPECT_EQ(data.polygons[0].group, 1);

    tvect::V3<double> corner;
    table.CornerPosition(&corner, mesh, polygon, 2);
    EXPECT_EQ(corner, (tvect::V3<double>{1, 1, 0}));

    // A UV map made after the polygon points every existing corner at no value.
    table.NewUVMap(mesh, true);
    ASSERT_EQ(data.uvMap->indices.size(), 4u);
    for (uint32_t index : data.uvMap->indices) EXPECT_EQ(index, 0xFFFFFFFFu);
    // AddUVs and the four SetCornerUV calls together end with four values, not eight. Corner k
    // points at value k, so corner 3 leads to index 3 and the value (3, 0.5).
    table.AddUVs(mesh, 4);
    for (uint32_t k = 0; k < 4; ++k) {
        const float uv[2] = {static_cast<float>(k), 0.5f};
        table.SetCornerUV(mesh, polygon, k, uv);
    }
    EXPECT_EQ(data.uvMap->values.size(), 4u);
    EXPECT_EQ(data.uvMap->indices[3], 3u);
    EXPECT_EQ(data.uvMap->values[3], (tvect::V2<float>{3, 0.5f}));

    table.NewNormalMap(mesh, true);
    const float up[3] = {0, 0, 1};
    table.SetCornerNormal(mesh, polygon, 1, up);
    EXPECT_EQ(data.normalMap->values[1], (tvect::V3<float>{0, 0, 1}));
}

TEST_F(CallbackTable, ProgressReachesTheHostOnlyWhenTheWholePercentageGrows)
{
    // The scale is the percentage one step is worth, while the host receives the position, not the
    // percentage. With scale 10 the first step is 10 percent and sends 1.
    LoaderProgressState state;
    state.scale = 10;  // a loader counting 10 steps
    table.progress.state = &state;
    EXPECT_TRUE(table.progress.ProgressAdvance(&state, 1));
    // Now a step is 0.1 percent. Position 10 reaches 1 percent and position 20 reaches 2, so 25
    // steps send just 10 and 20. The last percentage has to go back to 0, otherwise the 10 percent
    // reached before would hold both back.
    state.scale = 100.0f / 1000;
    state.position = 0;
    state.lastPercent = 0;
    for (int i = 0; i < 25; ++i) table.progress.ProgressAdvance(&state, 1);  // 2.5 percent
    EXPECT_TRUE(table.progress.ProgressSetPosition(&state, 5));              // lower: nothing shown

    const auto calls = host::StandInHost::Get().ProcessWindowCalls();
    std::vector<int32_t> values;
    for (const auto& call : calls) {
        EXPECT_EQ(call.code, APIIo_SetProcessValueID);
        values.push_back(call.value);
    }
    EXPECT_EQ(values, (std::vector<int32_t>{1, 10, 20}));

    LoaderProgressState disabled;
    disabled.disabled = true;
    disabled.scale = 100;
    // A disabled state answers true, so the caller goes on, but neither its position nor the
    // window moves: the host still has the three calls from above.
    EXPECT_TRUE(table.progress.ProgressAdvance(&disabled, 5));
    EXPECT_EQ(disabled.position, 0u);
    EXPECT_EQ(host::StandInHost::Get().ProcessWindowCalls().size(), 3u);
}

TEST_F(CallbackTable, LogEntriesAddMessagesOfTheirLevel)
{
    MessageLog log;
    const std::string text = "newer";
    table.log.LogInfo(&log, &text, 0);
    table.log.LogWarning(&log, &text, 1);
    table.log.LogError(&log, &text, 5);
    ASSERT_EQ(log.messages.size(), 3u);
    EXPECT_EQ(log.messages[1].level, 1);
    EXPECT_EQ(log.messages[1].code, 1);
    EXPECT_EQ(log.messages[2].level, 2);
    EXPECT_EQ(log.counts[0] + log.counts[1] + log.counts[2], 3);
}

}  // namespace

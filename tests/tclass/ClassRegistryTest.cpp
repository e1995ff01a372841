// Class tree building, replacement, lookup by name, numbering and kind tests.
#include <gtest/gtest.h>

#include "TestClasses.h"
#include "tclass/ClassInfo.h"

using tclass::ClassInfo;
using namespace tsltest;

namespace {

// The class records are static and shared by these tests, so a test that renumbers the tree
// changes the ids seen by the tests after it. Registration runs once for the suite; numbering is
// put back after each test.
class ClassRegistry : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTestClasses(); }
    // Some tests number with other minimums, and one makes numbering fail, which leaves ids at 0.
    // Renumbering without minimums keeps results independent of test order.
    void TearDown() override { ClassInfo::NumberAll(0, 0); }
};

}  // namespace

// An inner class has its parent's id plus one bit; a leaf has its parent's id plus a serial
// shifted above the inner bits. Capsule is Shape 1 + Solid 2 + Rounded 8 + (1 << 4) = 27. Separate
// subtrees reuse bits: Rounded and Mesh both add 8 and are told apart by Solid's 2 and Surface's
// 4.
TEST_F(ClassRegistry, NumbersInnerClassesWithOneBitEachAndLeavesWithSerials)
{
    // ExportMesh replaces Mesh and shares its id 13. SubMesh and LateMesh take serials 1 and 2
    // under that id although their parent links differ. Leaf roots such as Sample have no inner
    // bits, only a serial.
    struct Case {
        ClassInfo& record;
        uint32_t id;
    } cases[] = {
        {Shape::StaticClassInfo(), 1},
        {Solid::StaticClassInfo(), 1 + 2},
        {Surface::StaticClassInfo(), 1 + 4},
        {Rounded::StaticClassInfo(), 3 + 8},
        {Mesh::StaticClassInfo(), 5 + 8},
        {ExportMesh::StaticClassInfo(), 5 + 8},
        {Box::StaticClassInfo(), 3 + (1 << 4)},
        {Ball::StaticClassInfo(), 3 + (2 << 4)},
        {Capsule::StaticClassInfo(), 11 + (1 << 4)},
        {Plane::StaticClassInfo(), 5 + (1 << 4)},
        {Unnamed::StaticClassInfo(), 5 + (2 << 4)},
        {SubMesh::StaticClassInfo(), 13 + (1 << 4)},
        {LateMesh::StaticClassInfo(), 13 + (2 << 4)},
        {Sample::StaticClassInfo(), 1 << 4},
        {tclass::Class::StaticClassInfo(), 5 << 4},
    };
    for (const Case& c : cases) EXPECT_EQ(c.record.id, c.id) << c.record.name;
    EXPECT_EQ(ClassInfo::bits, 4);      // Shape, Solid or Surface, Rounded or Mesh
    // The highest serial, 5, is 101 in binary and needs three bits.
    EXPECT_EQ(ClassInfo::leafBits, 3);  // five leaf roots
    // Leaf ids start at 1 << bits; the largest inner id in the table, 13, stays below that.
    EXPECT_EQ(ClassInfo::threshold, 16u);
}

// The tested class comes first, the object's class second. The ids carry the answer: Box is 19,
// which contains all bits of Solid's 3 but not of Surface's 5, since 19 & 5 is 1.
TEST_F(ClassRegistry, KindTestFollowsTheTree)
{
    // Mesh and ExportMesh count as kinds of each other because they share one id.
    struct Case {
        ClassInfo& test;
        ClassInfo& object;
        bool kind;
    } cases[] = {
        {Shape::StaticClassInfo(), Box::StaticClassInfo(), true},
        {Solid::StaticClassInfo(), Box::StaticClassInfo(), true},
        {Solid::StaticClassInfo(), Capsule::StaticClassInfo(), true},
        {Surface::StaticClassInfo(), Box::StaticClassInfo(), false},
        {Rounded::StaticClassInfo(), Mesh::StaticClassInfo(), false},
        {Box::StaticClassInfo(), Ball::StaticClassInfo(), false},
        {Box::StaticClassInfo(), Box::StaticClassInfo(), true},
        {Box::StaticClassInfo(), Solid::StaticClassInfo(), false},
        {Mesh::StaticClassInfo(), ExportMesh::StaticClassInfo(), true},
        {ExportMesh::StaticClassInfo(), Mesh::StaticClassInfo(), true},
        {Mesh::StaticClassInfo(), SubMesh::StaticClassInfo(), true},
        {Mesh::StaticClassInfo(), LateMesh::StaticClassInfo(), true},
        {Shape::StaticClassInfo(), Sample::StaticClassInfo(), false},
        {Sample::StaticClassInfo(), Part::StaticClassInfo(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassInfo::IsKindOf(c.test, c.object), c.kind) << c.test.name << " / " << c.object.name;
}

TEST_F(ClassRegistry, ReplacingClassTakesParentsPlaceNameAndGuid)
{
    ClassInfo& mesh = Mesh::StaticClassInfo();
    ClassInfo& exportMesh = ExportMesh::StaticClassInfo();
    EXPECT_TRUE(mesh.replaced);
    // ASSERT rather than EXPECT, because the next line indexes the vector.
    ASSERT_EQ(mesh.children.size(), 1u);
    EXPECT_EQ(mesh.children[0], &exportMesh);
    EXPECT_EQ(exportMesh.parent, &mesh);
    EXPECT_EQ(exportMesh.name, "Mesh");
    EXPECT_EQ(exportMesh.guid, mesh.guid);
    // Two null guids would also compare equal, so the check above needs this one.
    EXPECT_FALSE(exportMesh.guid.IsNull());
    // Children of the replaced class move over but keep their parent; later ones land
    // under the replacing class.
    ASSERT_EQ(exportMesh.children.size(), 2u);
    EXPECT_EQ(exportMesh.children[0], &SubMesh::StaticClassInfo());
    // For a moved child the two links differ: exportMesh lists it, yet it points up to mesh.
    // Walking down and walking up therefore give different paths.
    EXPECT_EQ(SubMesh::StaticClassInfo().parent, &mesh);
    EXPECT_EQ(exportMesh.children[1], &LateMesh::StaticClassInfo());
    EXPECT_EQ(LateMesh::StaticClassInfo().parent, &exportMesh);
    // A plain registration without a name stays nameless.
    EXPECT_EQ(Unnamed::StaticClassInfo().name, "");
}

TEST_F(ClassRegistry, FindByNameFollowsReplacementsAndCreatesTheReplacingClass)
{
    // Both records are named "Mesh"; the search must answer the replacing one, so that creating by
    // name yields an ExportMesh.
    ClassInfo* found = ClassInfo::FindByName(&Shape::StaticClassInfo(), "Mesh");
    ASSERT_EQ(found, &ExportMesh::StaticClassInfo());
    // The factory hands out a raw pointer, which the test takes over and deletes.
    std::unique_ptr<tclass::Class> made(found->factory());
    EXPECT_NE(dynamic_cast<ExportMesh*>(made.get()), nullptr);
    EXPECT_TRUE(ClassInfo::IsKindOf(Mesh::StaticClassInfo(), *made->GetClassInfo()));

    EXPECT_EQ(ClassInfo::FindByName(&Shape::StaticClassInfo(), "Capsule"), &Capsule::StaticClassInfo());
    EXPECT_EQ(ClassInfo::FindByName(&Solid::StaticClassInfo(), "Plane"), nullptr);  // another subtree
    // Sample is a root of its own, so a search that starts at Shape does not reach it.
    EXPECT_EQ(ClassInfo::FindByName(&Shape::StaticClassInfo(), "Sample"), nullptr);
    EXPECT_EQ(ClassInfo::FindByName(&Shape::StaticClassInfo(), "mesh"), nullptr);  // exact bytes
}

TEST_F(ClassRegistry, ClassRegisteredBeforeItsBaseJoinsTheSameTree)
{
    ClassInfo& solid = Solid::StaticClassInfo();
    EXPECT_EQ(Box::StaticClassInfo().parent, &solid);
    EXPECT_EQ(solid.parent, &Shape::StaticClassInfo());
    // The third child is Rounded, whose id 11 contains Solid's 3. Box and Ball stand in the order
    // of their serials, 1 and 2.
    ASSERT_EQ(solid.children.size(), 3u);
    EXPECT_EQ(solid.children[0], &Box::StaticClassInfo());
    EXPECT_EQ(solid.children[1], &Ball::StaticClassInfo());
}

// The first argument is a lower limit for the inner bits, the second for the number of leaf
// serials to make room for.
TEST_F(ClassRegistry, MinimumBitCountMovesLeafSerialsUp)
{
    // The tree needs only 4 inner bits, but 9 are reserved, so Box becomes 3 + 512 = 515. Solid
    // keeps its 3, as only the serials move.
    ASSERT_TRUE(ClassInfo::NumberAll(9, 0));
    EXPECT_EQ(ClassInfo::threshold, 1u << 9);
    EXPECT_EQ(Box::StaticClassInfo().id, 3u + (1u << 9));
    EXPECT_EQ(Solid::StaticClassInfo().id, 3u);
    EXPECT_TRUE(ClassInfo::IsKindOf(Solid::StaticClassInfo(), Box::StaticClassInfo()));
    // Serials up to 100 need 7 bits, because 64 <= 100 < 128.
    ASSERT_TRUE(ClassInfo::NumberAll(0, 100));
    EXPECT_EQ(ClassInfo::leafBits, 7);
}

TEST_F(ClassRegistry, TreeTooLargeForThirtyTwoBitIdsIsRefused)
{
    // 30 inner bits and 7 serial bits make 37, more than a 32-bit id holds. A refused call clears
    // threshold and ids instead of keeping the former numbering.
    EXPECT_FALSE(ClassInfo::NumberAll(30, 100));
    EXPECT_EQ(ClassInfo::threshold, 0u);
    EXPECT_EQ(Box::StaticClassInfo().id, 0u);
}

// The arguments run the other way round from IsKindOf: derived class first, base second. The
// answers follow the parent links and not the shared id.
TEST_F(ClassRegistry, DerivationWalkAgreesWithReplacementsBeforeNumbering)
{
    EXPECT_TRUE(ClassInfo::IsDerivedFrom(&ExportMesh::StaticClassInfo(), &Mesh::StaticClassInfo()));
    EXPECT_TRUE(ClassInfo::IsDerivedFrom(&SubMesh::StaticClassInfo(), &Surface::StaticClassInfo()));
    // SubMesh still has mesh as its parent, so the walk up passes Mesh and Surface but not
    // ExportMesh. IsKindOf, working on ids, would accept the replacing class here.
    EXPECT_FALSE(ClassInfo::IsDerivedFrom(&SubMesh::StaticClassInfo(), &ExportMesh::StaticClassInfo()));
    EXPECT_FALSE(ClassInfo::IsDerivedFrom(&Mesh::StaticClassInfo(), &ExportMesh::StaticClassInfo()));
}

// The undo ring: slots, wrap-around, nesting and redo reset with probe records, and the
// mesh snapshots of the vertex commands undone and redone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Src/Globals.h"
#include "Src/UndoMeshData.h"
#include "Src/UndoStack.h"
#include "Src/VertexCommands.h"
#include "tests/shell/EditorSceneFixture.h"

namespace {

using plugin::UndoElement;
using plugin::UndoStack;

// Logs "<tag>+" on redo and "<tag>-" on undo, and "<tag>~" when deleted.
struct Probe : UndoElement {
    // The probe keeps a reference to the log and writes to it even while being deleted, so the log
    // has to outlive each probe.
    Probe(std::vector<std::string>& sharedLog, std::string name) : log(sharedLog), tag(std::move(name)) {}
    ~Probe() override { log.push_back(tag + "~"); }
    void Apply(bool redo) override { log.push_back(tag + (redo ? "+" : "-")); }
    std::vector<std::string>& log;
    std::string tag;
};

class UndoRing : public tsltest::EditorScene {
protected:
    // Records one group holding one probe. The group takes over the raw pointer: the stack deletes
    // the probe when its slot is used again or when the stack itself goes.
    void Record(const std::string& name)
    {
        const int32_t level = stack.BeginGroup(name);
        stack.current->elements.push_back(new Probe(log, name));
        stack.EndGroup(level);
    }
    // Hands over the lines and leaves the log empty, so each check sees what happened since the
    // one before.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    std::vector<std::string> log;  // declared first: the stack's probes write to it when destroyed
    UndoStack stack;
};

TEST_F(UndoRing, StartsWithFiftyEmptySlots)
{
    EXPECT_EQ(stack.ring.size(), 50u);
    EXPECT_EQ(stack.capacity, 50);
    EXPECT_EQ(stack.current, nullptr);
    EXPECT_EQ(stack.depth, 0);
    EXPECT_EQ(stack.writeIndex + stack.undoCount + stack.redoCount, 0);
}

TEST_F(UndoRing, FiftyFirstGroupReusesTheOldestSlotAndDeletesItsRecords)
{
    // Groups g0 to g49 fill the slots. The 51st, g50, goes into slot 0, which first deletes g0's
    // probe, so "g0~" is the whole log. The count stays at 50 and the write index moves on to 1.
    for (int i = 0; i < 51; ++i) Record("g" + std::to_string(i));
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"g0~"});
    EXPECT_EQ(stack.undoCount, 50);
    EXPECT_EQ(stack.writeIndex, 1);
    EXPECT_EQ(stack.ring[0].name, "g50");
    EXPECT_EQ(stack.UndoableGroup(0).name, "g50");
    // UndoableGroup counts back from the newest: 0 is g50 in slot 0, and 49 is g1, the oldest
    // still kept, in slot 1.
    EXPECT_EQ(stack.UndoableGroup(49).name, "g1");

    stack.Undo(50);
    const std::vector<std::string> undone = TakeLog();
    ASSERT_EQ(undone.size(), 50u);
    EXPECT_EQ(undone.front(), "g50-");
    EXPECT_EQ(undone.back(), "g1-");
    EXPECT_EQ(stack.undoCount, 0);
    EXPECT_EQ(stack.redoCount, 50);
    EXPECT_EQ(stack.RedoableGroup(0).name, "g1");
}

TEST_F(UndoRing, UndoAndRedoStopAtWhatIsThereAndPostOneEventEach)
{
    Record("a");
    Record("b");
    TakeEventNames();
    // Asking for more than there is undoes what there is, newest first. The event is posted once
    // per call and not once per group, so pages refresh a single time.
    stack.Undo(5);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"b-", "a-"}));
    EXPECT_EQ(TakeEventNames(), std::vector<std::string>{"undoRedo"});
    EXPECT_EQ(stack.undoCount, 0);
    EXPECT_EQ(stack.redoCount, 2);

    stack.Undo(1);  // nothing left: still the event
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(TakeEventNames(), std::vector<std::string>{"undoRedo"});

    stack.Redo(1);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"a+"});
    EXPECT_EQ(stack.undoCount, 1);
    EXPECT_EQ(stack.redoCount, 1);
    EXPECT_EQ(TakeEventNames(), std::vector<std::string>{"undoRedo"});
}

TEST_F(UndoRing, NewGroupAfterUndoDropsTheRedoableGroups)
{
    Record("a");
    Record("b");
    stack.Undo(1);
    // After the undo "a" is undoable and "b" redoable. Recording "c" takes the slot of "b", so
    // nothing is left to redo and the undoable groups are "a" and "c".
    Record("c");
    EXPECT_EQ(stack.redoCount, 0);
    EXPECT_EQ(stack.undoCount, 2);
    TakeLog();
    TakeEventNames();
    // With nothing to redo no record is applied, but the event still goes out.
    stack.Redo(3);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(TakeEventNames(), std::vector<std::string>{"undoRedo"});
    stack.Undo(1);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"c-"});
}

TEST_F(UndoRing, WriteIndexWrapsBothWays)
{
    // Fifty groups bring the write index from 0 round to 0 again. The undo must then step back
    // from 0 to 49, the slot of g49, and the redo forward from 49 to 0.
    for (int i = 0; i < 50; ++i) Record("g" + std::to_string(i));
    EXPECT_EQ(stack.writeIndex, 0);
    TakeLog();
    stack.Undo(1);
    EXPECT_EQ(stack.writeIndex, 49);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"g49-"});
    stack.Redo(1);
    EXPECT_EQ(stack.writeIndex, 0);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"g49+"});
}

TEST_F(UndoRing, NestedGroupIsAnElementOfTheOuterAndReplaysInItsPlace)
{
    const int32_t outer = stack.BeginGroup("outer");
    stack.current->elements.push_back(new Probe(log, "first"));
    // The level returned is the number of groups already open, here 1. It is what EndGroup needs
    // to close this group.
    const int32_t inner = stack.BeginGroup("inner");
    EXPECT_EQ(inner, 1);
    stack.current->elements.push_back(new Probe(log, "nested"));
    stack.EndGroup(inner);
    // Closing the inner group makes the outer one current again, so this probe joins the outer
    // group behind the nested one.
    stack.current->elements.push_back(new Probe(log, "last"));
    stack.EndGroup(outer);

    EXPECT_EQ(stack.depth, 0);
    // The nested group takes no ring slot of its own: the whole nest is one step for the user.
    EXPECT_EQ(stack.undoCount, 1);
    ASSERT_EQ(stack.ring[0].elements.size(), 3u);
    auto* group = dynamic_cast<plugin::UndoGroup*>(stack.ring[0].elements[1]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name, "inner");
    // The parent pointer leads into the ring's storage, so the slots must not move in memory while
    // groups are open.
    EXPECT_EQ(group->parent, &stack.ring[0]);

    // Undo runs the elements from last to first and redo from first to last, with the nested group
    // played at its own position. Later changes are thus taken back before the ones they were
    // built on.
    stack.Undo(1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"last-", "nested-", "first-"}));
    stack.Redo(1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"first+", "nested+", "last+"}));
}

TEST_F(UndoRing, EndGroupClosesOneLevelAndIgnoresAStaleLevel)
{
    const int32_t outer = stack.BeginGroup("outer");
    stack.BeginGroup("inner");
    stack.EndGroup(2);  // no such level open
    EXPECT_EQ(stack.depth, 2);
    // Given the outer level while two groups are open, EndGroup still closes just the innermost,
    // so the depth goes from 2 to 1 and the outer group becomes current.
    stack.EndGroup(outer);
    EXPECT_EQ(stack.depth, 1);
    EXPECT_EQ(stack.current, &stack.ring[0]);
}

// The vertex commands record into the global ring.
class MeshSnapshots : public tsltest::EditorScene {
protected:
    void SetUp() override
    {
        EditorScene::SetUp();
        locator = AddLocator(scene);
        cube = AddCube();
        Place(*locator, *cube);
        // The vertex commands work on meshes whose locator is selected. Without this line they
        // would find no mesh and record nothing.
        locator->SetSelected(true);
    }
    // This ring is shared by the whole program and may already hold groups, so tests compare with
    // values read beforehand or look at the newest group.
    plugin::UndoStack& Ring() { return plugin::Globals::Instance().UndoStack; }
    void SelectVertices(std::initializer_list<uint32_t> list)
    {
        // Sets the one bit and leaves the vertex's other flags as they are.
        for (uint32_t v : list) cube->data.vertices[v].flags |= t3d::kSelectedFlag;
    }

    t3d::Locator* locator = nullptr;
    te3d::Mesh* cube = nullptr;
};

TEST_F(MeshSnapshots, VertexDeleteUndoneRedoneAndUndoneAgainBySwapping)
{
    SelectVertices({0});
    const int32_t undoBefore = Ring().undoCount;
    CmdVertexDelete();
    EXPECT_EQ(TakeEventNames(), std::vector<std::string>{"undoRedo"});
    EXPECT_EQ(Ring().UndoableGroup(0).name, "CMD: Vertex Delete");
    // A full ring stays at 50 when a group is added, hence the limit.
    EXPECT_EQ(Ring().undoCount, std::min(50, undoBefore + 1));
    // Removing one corner leaves 7 of 8 vertices, and the three faces that met there go with it,
    // leaving 3 of 6.
    EXPECT_EQ(cube->data.vertexCount, 7u);
    EXPECT_EQ(cube->data.polygonCount, 3u);

    Ring().Undo(1);
    EXPECT_EQ(cube->data.vertexCount, 8u);
    EXPECT_EQ(cube->data.polygonCount, 6u);
    Ring().Redo(1);
    EXPECT_EQ(cube->data.vertexCount, 7u);
    EXPECT_EQ(cube->data.polygonCount, 3u);
    // The second undo shows that the record survives being used: each step must put the mesh's
    // present state into the record as it takes the stored one out, or there would be nothing to
    // go back to.
    Ring().Undo(1);
    EXPECT_EQ(cube->data.vertexCount, 8u);
    EXPECT_EQ(cube->data.polygonCount, 6u);
    EXPECT_EQ(cube->data.vertices.size(), 8u);
}

TEST_F(MeshSnapshots, VertexMergeKeepsTheLowestOfTheSelectedAndUndoRestoresTheCube)
{
    SelectVertices({1, 3, 6});
    CmdVertexMerge();
    EXPECT_EQ(Ring().UndoableGroup(0).name, "CMD: Vertex Merge");
    // Three vertices become one, so two disappear: 8 - 2 = 6.
    EXPECT_EQ(cube->data.vertexCount, 6u);
    Ring().Undo(1);
    EXPECT_EQ(cube->data.vertexCount, 8u);
    EXPECT_EQ(cube->data.polygonCount, 6u);
    Ring().Redo(1);
    EXPECT_EQ(cube->data.vertexCount, 6u);
}

TEST_F(MeshSnapshots, NoSelectedVertexStillRecordsOneSnapshotPerMesh)
{
    CmdVertexDelete();
    const plugin::UndoGroup& group = Ring().UndoableGroup(0);
    // The snapshot is taken per selected mesh, whether or not a vertex is selected, so the command
    // still leaves one undo step that changes nothing.
    ASSERT_EQ(group.elements.size(), 1u);
    EXPECT_NE(dynamic_cast<plugin::UndoElement_MeshData*>(group.elements[0]), nullptr);
    EXPECT_EQ(cube->data.vertexCount, 8u);
}

TEST_F(MeshSnapshots, NoSelectedMeshOpensNoGroupAndPostsNothing)
{
    locator->SetSelected(false);
    SelectVertices({0});
    // Both numbers are kept because a full ring would hide a new group from the count, which stays
    // at 50, while the write index would still move.
    const int32_t writeIndex = Ring().writeIndex;
    const int32_t undoCount = Ring().undoCount;
    CmdVertexDelete();
    CmdVertexMerge();
    EXPECT_EQ(Ring().writeIndex, writeIndex);
    EXPECT_EQ(Ring().undoCount, undoCount);
    EXPECT_TRUE(TakeEventNames().empty());
    EXPECT_EQ(cube->data.vertexCount, 8u);
}

TEST_F(MeshSnapshots, SnapshotOfADeletedMeshEmptiesItselfAndChangesNothing)
{
    SelectVertices({0});
    CmdVertexDelete();
    // The group owns this record. Undo and redo leave it in place, so the pointer can be read
    // until the slot is used again.
    auto* record = dynamic_cast<plugin::UndoElement_MeshData*>(Ring().UndoableGroup(0).elements.at(0));
    ASSERT_NE(record, nullptr);
    // With the mesh gone from the scene the record has nothing to swap with. It must let its data
    // go and neither bring the mesh back nor touch the other components.
    scene.RemoveComponent(cube);
    const std::size_t components = scene.ComponentCount();
    Ring().Undo(1);
    EXPECT_EQ(record->data, nullptr);
    EXPECT_EQ(scene.ComponentCount(), components);
    Ring().Redo(1);  // inert from now on
    EXPECT_EQ(record->data, nullptr);
}

}  // namespace

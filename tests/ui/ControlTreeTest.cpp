// Editing a control tree and asking it: insertion places, reordering, detaching, removing
// with and without the children, deleting each control once, moving and fitting, finding
// controls by point, by rectangle and by class, and visibility down a branch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "tests/ui/ControlClassRegistration.h"

namespace {

using namespace archiCad::ui;

// A control that counts its destructions by name.
class Counted : public UIControl {
public:
    // Only a reference to the list is kept, so the list must outlive the control. The name goes
    // into idName, where the Names helpers read it.
    Counted(std::string name, std::vector<std::string>& deleted) : deleted_(deleted) { idName = std::move(name); }
    // A destructor's body runs before the members of its base are destroyed. The idName is
    // therefore still readable, and a control destroyed with children still in it is logged before
    // them.
    ~Counted() override { deleted_.push_back(idName); }

private:
    std::vector<std::string>& deleted_;
};

class ControlTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tsltest::RegisterUIClasses(); }

    // Appends at the end and sets only the design rectangle. The parent owns the new control, so
    // the returned pointer is good only until that control is removed.
    UIControl* Add(UIControl& parent, const std::string& name, ControlRect rect = {0, 0, 10, 10})
    {
        UIControl* child = parent.InsertChild(std::make_unique<Counted>(name, deleted), -1);
        child->rectangle = rect;
        return child;
    }
    // Joining the names turns the order of the children into one string, which can be compared in
    // a single check.
    static std::string Names(const UIControl& parent)
    {
        std::string names;
        for (const auto& child : parent.children) names += child->idName;
        return names;
    }
    static std::string Names(const std::vector<UIControl*>& list)
    {
        std::string names;
        for (const UIControl* control : list) names += control->idName;
        return names;
    }

    // Declared before root on purpose: members are destroyed in reverse order, so the controls
    // still in root can log into this list while the fixture goes away.
    std::vector<std::string> deleted;
    UIControl root;
};

TEST_F(ControlTree, InsertionPlacesAndComponentFlags)
{
    const struct {
        int32_t index;
        const char* order;
    } cases[] = {{-1, "abx"}, {2, "abx"}, {7, "abx"}, {0, "xab"}, {1, "axb"}};
    for (const auto& c : cases) {
        UIControl parent;
        parent.InsertChild(std::make_unique<UIControl>(), -1)->idName = "a";
        parent.InsertChild(std::make_unique<UIControl>(), -1)->idName = "b";
        auto made = std::make_unique<UIControl>();
        made->idName = "x";
        // Set beforehand to show that InsertChild clears the flag, just as InsertComponent sets
        // it.
        made->isComponentChild = true;
        UIControl* inserted = parent.InsertChild(std::move(made), c.index);
        EXPECT_EQ(Names(parent), c.order) << c.index;
        EXPECT_EQ(inserted->parent, &parent);
        EXPECT_FALSE(inserted->isComponentChild);
        EXPECT_TRUE(parent.InsertComponent(std::make_unique<UIControl>(), 0)->isComponentChild);
    }
}

TEST_F(ControlTree, MovesReorderWithinTheParentOnly)
{
    UIControl* a = Add(root, "a");
    Add(root, "b");
    UIControl* c = Add(root, "c");
    // The first three moves are already at their limit, so they change nothing and do not wrap
    // round to the other end.
    a->MoveUp();
    c->MoveDown();
    a->MoveFirst();
    EXPECT_EQ(Names(root), "abc");
    a->MoveDown();
    EXPECT_EQ(Names(root), "bac");
    // The others keep their order: "bac" becomes "cba", where swapping the two ends' controls
    // would give "cab".
    c->MoveFirst();
    EXPECT_EQ(Names(root), "cba");
    c->MoveLast();
    EXPECT_EQ(Names(root), "bac");
    a->MoveUp();
    EXPECT_EQ(Names(root), "abc");
    root.MoveUp();  // no parent: nothing
    EXPECT_TRUE(deleted.empty());
}

// After Detach the caller owns the control, but its parent pointer still names the old parent.
// Code that follows this pointer must not conclude that the control is in the parent's list.
TEST_F(ControlTree, DetachHandsTheControlOverAndKeepsItsParentPointer)
{
    UIControl* a = Add(root, "a");
    Add(root, "b");
    std::unique_ptr<UIControl> taken = a->Detach();
    EXPECT_EQ(taken.get(), a);
    EXPECT_EQ(a->parent, &root);
    EXPECT_EQ(Names(root), "b");
    EXPECT_EQ(a->Detach(), nullptr);  // no longer in the list it names
    // Moving looks the control up in the parent's list as well, so for a detached one it does
    // nothing and does not put it back.
    a->MoveFirst();
    EXPECT_EQ(Names(root), "b");
    // Checked while taken still holds the control, which is destroyed only when the test ends.
    EXPECT_TRUE(deleted.empty());
}

TEST_F(ControlTree, RemovingWithChildrenKeptPutsThemInItsPlace)
{
    Add(root, "a");
    Add(root, "b");
    UIControl* middle = Add(root, "m");
    Add(root, "z");
    Add(*middle, "1");
    // The flag is set to show that the move up to the root keeps it, which a plain InsertChild
    // would not do.
    Add(*middle, "2")->isComponentChild = true;
    Add(*middle, "3");
    UIControl::Remove(*middle, true);
    EXPECT_EQ(deleted, std::vector<std::string>{"m"});
    EXPECT_EQ(Names(root), "ab123z");
    for (const auto& child : root.children) EXPECT_EQ(child->parent, &root);
    // After the removal the order is a, b, 1, 2, 3, z, so index 3 is the control "2".
    EXPECT_TRUE(root.children[3]->isComponentChild);
}

TEST_F(ControlTree, RemovingASubtreeDeletesEachControlOnceAndLeavesAParentlessOneToItsOwner)
{
    UIControl* a = Add(root, "a");
    Add(root, "b");
    UIControl* a1 = Add(*a, "a1");
    Add(*a1, "a11");
    Add(*a1, "a12");
    Add(*a, "a2");
    UIControl::Remove(*a, false);
    // Remove works from the last child back and deletes children before their parent: a2 goes
    // first, then a12, a11 and a1, and a itself last.
    EXPECT_EQ(deleted, (std::vector<std::string>{"a2", "a12", "a11", "a1", "a"}));
    EXPECT_EQ(Names(root), "b");

    deleted.clear();
    Add(root, "c");
    // The root is a member of the fixture, so deleting it here would destroy it twice. Having no
    // parent, it also has nowhere to put kept children, and they are deleted despite the true.
    UIControl::Remove(root, true);  // the root is nobody's child: only its descendants go
    EXPECT_EQ(deleted, (std::vector<std::string>{"c", "b"}));
    EXPECT_TRUE(root.children.empty());

    deleted.clear();
    {
        UIControl parent;
        Add(*Add(parent, "x"), "x1");
        Add(parent, "y");
    }
    // The parent is a plain UIControl and logs nothing. Here x comes before x1, the reverse of
    // Remove, because the destructor logs first and frees its children afterwards.
    EXPECT_EQ(deleted, (std::vector<std::string>{"x", "x1", "y"}));  // destruction goes in child order
}

TEST_F(ControlTree, MoveByShiftsTheDesignRectanglesOfTheWholeSubtree)
{
    UIControl* a = Add(root, "a", {10, 10, 50, 30});
    UIControl* inner = Add(*a, "i", {12, 12, 20, 20});
    a->rectangleCurrent = {1, 2, 3, 4};
    // The shift adds 5 to left and right and -3 to top and bottom: 10,10,50,30 becomes 15,7,55,27.
    // The current rectangle is left alone.
    a->MoveBy(5, -3);
    EXPECT_EQ(a->rectangle, (ControlRect{15, 7, 55, 27}));
    EXPECT_EQ(inner->rectangle, (ControlRect{17, 9, 25, 17}));
    EXPECT_EQ(a->rectangleCurrent, (ControlRect{1, 2, 3, 4}));
}

TEST_F(ControlTree, FittingToTheChildrenSpansThoseThatCount)
{
    root.rectangle = {5, 5, 500, 500};
    // The first argument picks the axis. Without children the horizontal span collapses to 0..0,
    // and the vertical one keeps its 5..500.
    root.FitRectToChildren(0, false);
    EXPECT_EQ(root.rectangle, (ControlRect{0, 5, 0, 500}));
    Add(root, "a", {20, 30, 60, 40});
    Add(root, "b", {10, 50, 40, 90})->isVisible = false;
    Add(root, "c", {30, 10, 80, 20});
    root.FitRectToChildren(0, false);
    // The second argument leaves out invisible children. Horizontally b counts, giving 10..80;
    // vertically it does not, so the span is 10..40 from a and c, where b would have stretched it
    // to 90.
    root.FitRectToChildren(1, true);
    EXPECT_EQ(root.rectangle, (ControlRect{10, 10, 80, 40}));
}

TEST_F(ControlTree, ChildAtFindsTheTopmostAndInnermostControlUnderThePoint)
{
    UIControl* below = Add(root, "below", {0, 0, 100, 100});
    UIControl* above = Add(root, "above", {50, 50, 150, 150});
    UIControl* inner = Add(*above, "inner", {60, 60, 70, 70});
    Add(*below, "nested", {55, 55, 65, 65});
    // Later children lie on top, so above wins over below although both hold the point. The last
    // flag makes the search go on down into the control it finds.
    EXPECT_EQ(root.ChildAt(60, 60, RectKind::design, false, false, false), above);
    EXPECT_EQ(root.ChildAt(60, 60, RectKind::design, false, false, true), inner);
    EXPECT_EQ(root.ChildAt(70, 70, RectKind::design, false, false, true), inner);  // edges count
    above->isLocked = true;
    // The flag before the last passes over locked controls, so the point falls through to below.
    EXPECT_EQ(root.ChildAt(80, 80, RectKind::design, false, true, false), below);
    above->isLocked = false;
    above->shown = false;
    // The first flag passes over controls that are not shown, together with what is inside them:
    // inner is skipped and the search ends at nested, in below.
    EXPECT_EQ(root.ChildAt(60, 60, RectKind::design, true, false, true), below->children[0].get());
    EXPECT_EQ(root.ChildAt(200, 200, RectKind::design, false, false, true), nullptr);
    // Add sets no current rectangle, so nothing lies under the point in that kind.
    EXPECT_EQ(root.ChildAt(60, 60, RectKind::current, false, false, true), nullptr);
    EXPECT_EQ(UIControl().ChildAt(1, 1, RectKind::design, false, false, true), nullptr);  // never itself
}

TEST_F(ControlTree, ChildrenInRectCountsTouchingEdgesFromTheLastChild)
{
    Add(root, "a", {0, 0, 10, 10});
    Add(root, "b", {10, 10, 20, 20})->isVisible = false;
    Add(root, "c", {21, 21, 30, 30});
    Add(root, "d", {5, 5, 25, 8})->isLocked = true;
    // The area spans 10..20 by 0..10. It touches a at x = 10 and b at y = 10 and crosses d, while
    // c starts at 21 and stays out. Being invisible does not exclude b.
    EXPECT_EQ(Names(root.ChildrenInRect({10, 0, 20, 10}, RectKind::design, false)), "dba");
    // The last flag drops the locked control, here d.
    EXPECT_EQ(Names(root.ChildrenInRect({10, 0, 20, 10}, RectKind::design, true)), "ba");
    EXPECT_EQ(Names(root.ChildrenInRect({31, 31, 40, 40}, RectKind::design, false)), "");
    // The root still has its default rectangle of 0,0,100,20, so its right and bottom edges count
    // as inside.
    EXPECT_TRUE(root.RectContains(100, 20, RectKind::design));
    EXPECT_FALSE(root.RectContains(101, 20, RectKind::design));
}

TEST_F(ControlTree, VisibilityDownABranchTellsComponentsFromOrdinaryChildren)
{
    UIControl* group = Add(root, "g");
    UIControl* component = group->InsertComponent(std::make_unique<UIControl>(), -1);
    UIControl* child = Add(*group, "c");
    EXPECT_TRUE(component->IsVisibleInTree());
    // The two group flags are independent: this one hides components only, and areChildrenVisible
    // hides ordinary children only.
    group->areComponentsVisible = false;
    EXPECT_FALSE(component->IsVisibleInTree());
    EXPECT_TRUE(child->IsVisibleInTree());
    group->areChildrenVisible = false;
    EXPECT_FALSE(child->IsVisibleInTree());
    group->areComponentsVisible = group->areChildrenVisible = true;
    // The whole chain of parents is asked, so a root that is not shown hides a control two levels
    // down. Hiding the child, as done below, leaves its group visible.
    root.shown = false;
    EXPECT_FALSE(child->IsVisibleInTree());
    root.shown = true;
    child->isVisible = false;
    EXPECT_FALSE(child->IsVisibleInTree());
    EXPECT_TRUE(group->IsVisibleInTree());
}

// The three flags take in components, take in ordinary children, and restrict the result to
// visible ones.
TEST_F(ControlTree, ChildrenOfAClassAreTheDirectOnesOfTheKindsAsked)
{
    UIControl owner;
    auto* header = owner.InsertComponent(std::make_unique<UIRoll>(), -1);
    auto* body = owner.InsertChild(std::make_unique<UIGroup>(), -1);
    auto* hidden = owner.InsertChild(std::make_unique<UIGroup>(), -1);
    hidden->isVisible = false;
    body->InsertChild(std::make_unique<UIGroup>(), -1);  // not direct
    auto* popUp = owner.InsertChild(std::make_unique<UIPopUp>(), -1);
    owner.InsertChild(std::make_unique<UIPopUp_Standard>(), -1);  // no UIPopUp
    owner.InsertComponent(std::make_unique<UISpin>(), -1);
    owner.InsertComponent(std::make_unique<UILabel>(), -1);

    EXPECT_EQ(owner.ChildrenOfClass<UIRoll>(true, false, false), std::vector<UIRoll*>{static_cast<UIRoll*>(header)});
    EXPECT_TRUE(owner.ChildrenOfClass<UIRoll>(false, true, false).empty());
    // Two and not three: body and hidden count, and the group inside body does not.
    EXPECT_EQ(owner.ChildrenOfClass<UIGroup>(true, true, false).size(), 2u);
    EXPECT_EQ(owner.ChildrenOfClass<UIGroup>(true, true, true), std::vector<UIGroup*>{static_cast<UIGroup*>(body)});
    EXPECT_EQ(owner.ChildrenOfClass<UISpin>(true, false, false).size(), 1u);
    EXPECT_EQ(owner.ChildrenOfClass<UILabel>(true, true, false).size(), 1u);
    EXPECT_TRUE(owner.ChildrenOfClass<UIEdit>(true, true, false).empty());
    // A shown pop-up also needs its item.
    EXPECT_EQ(owner.ChildrenOfClass<UIPopUp>(true, true, false).size(), 1u);
    EXPECT_TRUE(owner.ChildrenOfClass<UIPopUp>(true, true, true).empty());
    // The body group passed the same visible-only search without an item, so this extra condition
    // applies to the pop-up; a nonzero itemId satisfies it.
    popUp->itemId = 3;
    EXPECT_EQ(owner.ChildrenOfClass<UIPopUp>(true, true, true).size(), 1u);
}

}  // namespace

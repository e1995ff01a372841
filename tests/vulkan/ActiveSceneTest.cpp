// The device's active scene: which changes mark the device for a rebuild.
#include <gtest/gtest.h>

#include "t3d/Base.h"
#include "t3d/ItemX.h"
#include "t3d/Locator.h"
#include "t3d/Scene.h"
#include "t3d/Slot.h"
#include "t3d/Transform.h"
#include "tclass/ClassInfo.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/TVView.h"

namespace {

void RegisterSceneClasses()
{
    // A function's static is initialised once, so the classes are registered by the first test
    // that gets here and later tests reuse the stored result.
    static const bool registered = [] {
        t3d::Item::RegisterClass();
        t3d::Base::RegisterClass();
        t3d::ItemX::RegisterClass();
        t3d::DestSlot::RegisterClass();
        t3d::SrcSlot::RegisterClass();
        t3d::Locator::RegisterClass();
        t3d::Transform::RegisterClass();
        t3d::Scene::RegisterClass();
        // Numbering comes after all the registrations, so that it finds every class registered
        // above.
        return tclass::ClassInfo::NumberAll(0, 0);
    }();
    ASSERT_TRUE(registered);
}

// A scene and its base component, which holds the scene's GUID.
std::unique_ptr<t3d::Scene> MakeScene(t3d::Base*& base)
{
    auto scene = std::make_unique<t3d::Scene>();
    base = scene->GetBase();
    return scene;
}

class ActiveScene : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        tsltest::DeviceTest::SetUp();
        RegisterSceneClasses();
        vulkan->SetActiveScene(nullptr);
    }
    // Test scenes are locals and already destroyed at this point, and a test may end with one
    // still active. Clearing the record keeps the device from holding its pointer into the next
    // test.
    void TearDown() override
    {
        vulkan->SetActiveScene(nullptr);
        tsltest::DeviceTest::TearDown();
    }
    // Reads and clears in one step, so each expectation sees only what happened since the previous
    // call.
    uint32_t TakeFlags()
    {
        const uint32_t flags = vulkan->gpu.changeFlags;
        vulkan->gpu.changeFlags = 0;
        return flags;
    }
};

TEST_F(ActiveScene, OnlyRealChangesMarkTheDevice)
{
    t3d::Base *firstBase = nullptr, *secondBase = nullptr;
    auto first = MakeScene(firstBase);
    auto second = MakeScene(secondBase);
    ASSERT_NE(firstBase, nullptr);
    ASSERT_NE(secondBase, nullptr);
    // With a null GUID, the sceneId checks below could not tell an active scene from none.
    ASSERT_FALSE(first->GetGuid().IsNull());
    // Drops any flags raised while setting up.
    TakeFlags();

    vulkan->SetActiveScene(nullptr);
    EXPECT_EQ(TakeFlags(), 0u) << "none while none is active";

    vulkan->SetActiveScene(first.get());
    EXPECT_EQ(TakeFlags(), 1u);
    EXPECT_EQ(vulkan->activeScene.activeScene, first.get());
    EXPECT_EQ(vulkan->activeScene.sceneId, first->GetGuid());

    vulkan->SetActiveScene(first.get());
    EXPECT_EQ(TakeFlags(), 0u) << "the same scene again";

    // The pointer stays the same and only the GUID differs from the copy in the record, so the
    // device has to compare both to notice.
    firstBase->guid = tutil::NewGuid();
    vulkan->SetActiveScene(first.get());
    EXPECT_EQ(TakeFlags(), 1u) << "the same scene with a new GUID";
    EXPECT_EQ(vulkan->activeScene.sceneId, firstBase->guid);

    // Another bit is set beforehand: the change replaces the value, giving 1, where adding a bit
    // would give 3.
    vulkan->gpu.changeFlags = 2;
    vulkan->SetActiveScene(second.get());
    EXPECT_EQ(TakeFlags(), 1u) << "a change stores 1";
    EXPECT_EQ(vulkan->activeScene.activeScene, second.get());

    // Going back to no scene is a change as well, and it must clear the pointer and the GUID
    // together.
    vulkan->SetActiveScene(nullptr);
    EXPECT_EQ(TakeFlags(), 1u);
    EXPECT_EQ(vulkan->activeScene.activeScene, nullptr);
    EXPECT_TRUE(vulkan->activeScene.sceneId.IsNull());
}

TEST_F(ActiveScene, LowerSubsystemsShareTheMainDevicesRecord)
{
    t3d::Base* base = nullptr;
    auto scene = MakeScene(base);
    TakeFlags();
    // Compares addresses: it is one record, not two kept in step, so a change made through either
    // is seen by both.
    EXPECT_EQ(&tegl::MainActiveScene(), &vulkan->activeScene);
    // The function returns whether anything changed, and it marks the device even though the
    // device's own method is not called.
    EXPECT_TRUE(tegl::SetActiveScene(tegl::MainActiveScene(), scene.get()));
    EXPECT_EQ(vulkan->activeScene.activeScene, scene.get());
    EXPECT_EQ(TakeFlags(), 1u);
    EXPECT_FALSE(tegl::SetActiveScene(tegl::MainActiveScene(), scene.get()));
}

// A view that notes the events the device sends it, and what the device's active scene
// was when it heard them.
class EventView : public tgl::TVView {
public:
    // Joins the device's list of views, through which the events reach it.
    explicit EventView(tegl::TVulkan* owner) : TVView(owner), main(owner) { owner->views.push_back(this); }
    void OnEvent(int32_t event, int64_t first, int64_t second) override
    {
        // The active scene is noted during the call, since looking it up afterwards would show
        // only the new one and say nothing about the order.
        events.push_back({event, first, second, main->activeScene.activeScene});
    }
    struct Event {
        int32_t event;
        int64_t first, second;
        t3d::Scene* sceneThen;
    };
    tegl::TVulkan* main;
    std::vector<Event> events;
};

TEST_F(ActiveScene, AChangeTellsEveryViewBeforeTheSceneIsReplaced)
{
    t3d::Base* base = nullptr;
    auto scene = MakeScene(base);
    EventView one(vulkan), two(vulkan);

    vulkan->SetActiveScene(scene.get());
    for (const EventView* view : {&one, &two}) {
        ASSERT_EQ(view->events.size(), 1u);
        EXPECT_EQ(view->events[0].event, tgl::kEventActiveSceneChanged);
        EXPECT_EQ(view->events[0].first, 0);
        EXPECT_EQ(view->events[0].second, 0);
        // Still null although a scene is being set: the views are told first and the record is
        // written after.
        EXPECT_EQ(view->events[0].sceneThen, nullptr);
    }
    vulkan->SetActiveScene(scene.get());
    EXPECT_EQ(one.events.size(), 1u) << "the same scene again tells nobody";

    vulkan->SetActiveScene(nullptr);
    ASSERT_EQ(two.events.size(), 2u);
    // On removal the views likewise still find the outgoing scene in the record when they hear of
    // it.
    EXPECT_EQ(two.events[1].sceneThen, scene.get());
}

}  // namespace

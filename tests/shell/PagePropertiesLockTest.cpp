// The property page holds the device lock through its control actions, but gives it up while
// an alert, a file dialog or a menu waits for the user, so the views go on drawing; it holds
// it again when the action goes on.
#include <gtest/gtest.h>

#include <thread>

#include "platform/dg/DGUserAnswers.h"
#include "platform/standin/HostContextMenus.h"
#include "platform/standin/HostOpenDialog.h"
#include "tests/shell/PagePropertiesFixture.h"
#include "vulkan/scene/DeviceLock.h"

namespace {

using tsltest::PagePropertiesTest;

// Whether a thread of its own (a view's) could take the lock while each question waited.
std::vector<bool> freeWhileAsked;

void TryFromAView()
{
    bool taken = false;
    std::thread view([&] {
        taken = tgl::DeviceLock().TryLock();
        if (taken) tgl::DeviceLock().Unlock();
    });
    view.join();
    freeWhileAsked.push_back(taken);
}

int16_t AlertAfterAViewTried(const dg::AlertRequest& alert)
{
    TryFromAView();
    return host::StandInHost::Get().OnAlert(alert);
}

bool OpenFileAfterAViewTried(dg::OpenFileRequest& request)
{
    TryFromAView();
    return host::HostOpenDialog::Get().OnOpenFile(request);
}

int32_t MenuAfterAViewTried(const DG::Menu& root, const DG::NativePoint& at, bool flag)
{
    TryFromAView();
    return host::HostContextMenus::Get().OnContextMenu(&root, &at, flag);
}

class PagePropertiesLockTest : public PagePropertiesTest {
protected:
    void SetUp() override
    {
        PagePropertiesTest::SetUp();
        saved = dg::InstalledUserAnswers();
        dg::InstalledUserAnswers().alert = &AlertAfterAViewTried;
        dg::InstalledUserAnswers().openFile = &OpenFileAfterAViewTried;
        dg::InstalledUserAnswers().contextMenu = &MenuAfterAViewTried;
        freeWhileAsked.clear();
    }
    void TearDown() override
    {
        dg::InstalledUserAnswers() = saved;
        PagePropertiesTest::TearDown();
    }
    // Whether a view could take the lock between the action's start and its end.
    bool HeldBetween()
    {
        bool taken = true;
        std::thread([&] {
            taken = tgl::DeviceLock().TryLock();
            if (taken) tgl::DeviceLock().Unlock();
        }).join();
        return !taken;
    }

    dg::UserAnswers saved;
};

TEST_F(PagePropertiesLockTest, TheViewsMayDrawWhileTheUserIsAsked)
{
    auto* mesh = Find<te3d::Mesh>();
    ASSERT_NE(mesh, nullptr);
    Select({mesh, Find<te3d::Texture>()});
    const struct {
        const char* control;
        const char* question;
    } cases[] = {
        {"Mesh::freezePolyReduced", "the freeze alert"},
        {"Texture::openImage", "the open dialog"},
        {"addMeshModifier", "the modifier menu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        freeWhileAsked.clear();
        host::StandInHost::Get().QueueAlertAnswer(2);
        bool cancel = false, handled = false;
        archiCad::ui::UIBindedControl& control = Control(c.control);
        page->BeginControlAction(control, ui::PageProperties::messageClick, cancel);
        EXPECT_TRUE(HeldBetween());
        page->OnControlAction(control, ui::PageProperties::messageClick, 0, handled);
        EXPECT_TRUE(HeldBetween()) << "taken again after the question";
        page->EndControlAction(control, ui::PageProperties::messageClick);
        EXPECT_FALSE(HeldBetween());
        EXPECT_EQ(freeWhileAsked, std::vector<bool>{true});
    }
}

}  // namespace

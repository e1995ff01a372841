// A UI test against a fresh stand-in host and dialog manager: no dialog open, no scripted
// user action left and the context's record of posted events off (so that an event finds
// only the queues of open dialogs), before and after.
#pragma once

#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/win/WinClock.h"
#include "tests/common/StandInHostFixture.h"

namespace tsltest {

class UITest : public StandInHostTest {
protected:
    void SetUp() override
    {
        StandInHostTest::SetUp();
        installedBefore = &tutil::InstalledUserInterface();
        archiCad::ui::UIContext::Get().RecordEvents(false);
        archiCad::ui::UIContext::Get().LiftInputBlock();  // an earlier test's pop-up may have left it
        dg::Reset();
        archiCad::ui::UIDialog::Reset();
    }
    void TearDown() override
    {
        archiCad::ui::UIContext::Get().CloseAllDialogs();
        dg::Reset();
        archiCad::ui::UIContext::Get().RecordEvents(true);
        tutil::InstallUserInterface(installedBefore);  // a test may install the context as the shell does
        win::SetManualClockMode(false);
        StandInHostTest::TearDown();
    }
    static void Queue(const std::string& line)
    {
        dg::UserAction action;
        std::string error;
        ASSERT_TRUE(dg::ParseUserAction(line, action, error)) << error;
        dg::QueueUserAction(action);
    }

private:
    tutil::UserInterface* installedBefore = nullptr;
};

// A page that records the events it receives as "<name>" and can close its dialog or keep it
// open.
class RecordingPage : public archiCad::ui::UIPage {
public:
    explicit RecordingPage(std::string name = "recording", std::vector<std::string>* record = nullptr)
        : UIPage(name, name + " title"), record_(record ? record : &own_)
    {
    }
    std::vector<std::string> Controls() const override { return controls; }
    void OnControl(const std::string& control) override
    {
        record_->push_back("control " + control);
        if (control == "close" && hostView) hostView->Owner().Close();
    }
    void OnMessage(const archiCad::ui::UIEvent& event) override
    {
        if (event.name != "timeChanged") record_->push_back(event.name);
        if (event.name == "repost") archiCad::ui::UIContext::Get().PostEvent("reposted");
    }
    void OnDialogClose(int16_t button, const std::string& text, bool& keepOpen) override
    {
        record_->push_back("close " + std::to_string(button) + " " + text);
        keepOpen = keepOpenOn == button;
    }
    std::vector<std::string> controls;
    int16_t keepOpenOn = 0;
    std::vector<std::string>* record_;

private:
    std::vector<std::string> own_;
};

}  // namespace tsltest

// A UI test against a fresh stand-in host and dialog manager: no dialog open, no scripted
// user action left, the language's decimal character ".", and the context's record of posted
// events off (so that an event finds only the queues of open dialogs), before and after.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/controls/UIButton.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "LIB_ArchiCad/controls/UILabel.h"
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
        archiCad::ui::UIEdit::ForgetDecimalCharacter();  // the language's character is "." again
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

// A page that records the events it receives as "<name>" and the clicks on its buttons as
// "control <idName>", and can close its dialog or keep it open.
class RecordingPage : public archiCad::ui::UIPage {
public:
    explicit RecordingPage(std::string name = "recording", std::vector<std::string>* record = nullptr)
        : UIPage(name, name + " title"), record_(record ? record : &own_)
    {
        root.rectangle = {0, 0, 0, 0};  // no layout size: the dialogs take their own
    }
    // A button named and titled `name`, below the controls added before.
    archiCad::ui::UIControl* AddButton(const std::string& name) { return Add<archiCad::ui::UIButton>(name, 24); }
    // A label showing `text`.
    archiCad::ui::UIControl* AddLabel(const std::string& text)
    {
        archiCad::ui::UIControl* label = Add<archiCad::ui::UILabel>({}, 18);
        label->text = text;
        return label;
    }
    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData, bool&) override
    {
        if (message != DG_MSG_CLICK) return;
        record_->push_back("control " + control.idName);
        if (control.idName == "close") CloseDialog();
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
    int16_t keepOpenOn = 0;
    std::vector<std::string>* record_;

private:
    template <class Control>
    archiCad::ui::UIControl* Add(const std::string& name, int16_t height)
    {
        const int16_t top = root.children.empty() ? 5 : static_cast<int16_t>(root.children.back()->rectangle[3] + 4);
        archiCad::ui::UIControl* control = root.InsertChild(std::make_unique<Control>(), -1);
        control->idName = name;
        control->text = name;
        control->SetRect(5, top, 140, height);
        RebuildControlIndex();
        return control;
    }
    std::vector<std::string> own_;
};

}  // namespace tsltest

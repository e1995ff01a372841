// Helpers of the tests of the control classes' host items: a palette whose one page takes a
// control tree that the test builds (the page's own layout is not involved), the items the
// call log saw appended to a dialog with their fourth arguments, and the calls on an item.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "LIB_ArchiCad/controls/ControlFactory.h"
#include "platform/dg/DGState.h"
#include "tests/ui/BoundNumbers.h"
#include "tests/ui/ControlClassRegistration.h"
#include "tests/ui/UIFixture.h"

namespace tsltest {

// A page that notes the controls that told it they made their item, and answers for the
// binding-only members through what the test gives it.
class ControlsPage : public RecordingPage {
public:
    ControlsPage() : RecordingPage("controls") {}
    void OnControlCreated(archiCad::ui::UIControl& control) override { created.push_back(&control); }
    void GetBoundValue(archiCad::ui::UIControl& control, const archiCad::ui::Binding&, bool& mixed) override
    {
        if (showBound) showBound(control, mixed);
    }
    void SetBoundValue(archiCad::ui::UIControl&, const archiCad::ui::Binding&, const void* value,
                       bool& changed) override
    {
        if (takeBound) takeBound(value, changed);
    }
    std::vector<archiCad::ui::UIControl*> created;
    std::function<void(archiCad::ui::UIControl&, bool&)> showBound;
    std::function<void(const void*, bool&)> takeBound;
};

class ControlItemsTest : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        RegisterUIClasses();
        archiCad::ui::UIContext::Get().ClearIcons();
        auto made = std::make_unique<ControlsPage>();
        page = made.get();
        dialog = archiCad::ui::UIDialog::OpenPage(std::move(made), 480, 360, "{5D1E3A70-0000-4000-8000-0000000C7A11}",
                                                  false, nullptr, 0, 0, 0);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(page->tabPageId, 0);
        dg::TakeCallLog();
    }
    void TearDown() override
    {
        root.DeleteChildren();
        archiCad::ui::UIContext::Get().ClearIcons();
        UITest::TearDown();
    }
    // A new child of the root (or of `parent`), handed back as its own class.
    template <class T>
    T& Add(std::unique_ptr<T> control, archiCad::ui::UIControl* parent = nullptr)
    {
        T* added = control.get();
        (parent ? parent : &root)->InsertChild(std::move(control), -1);
        return *added;
    }
    archiCad::ui::UIControl& AddByName(const std::string& className, archiCad::ui::UIControl* parent = nullptr)
    {
        return Add(archiCad::ui::CreateControlByClassName(className, false), parent);
    }
    // The tree's items, made as the page makes them; the log of it.
    std::vector<std::string> CreateItems()
    {
        dg::TakeCallLog();
        page->itemCounter = 0;
        root.CreateItems(*page);
        return dg::TakeCallLog();
    }
    // The item of a control as appended: "type variant fourth x y width height", the fourth
    // argument from the item the host keeps; empty when the log appended none.
    static std::string Appended(const std::vector<std::string>& log, const archiCad::ui::UIControl& control)
    {
        if (control.itemId == 0) return {};
        const int16_t dialogId = control.DialogId();
        const std::string prefix =
            "AppendItem " + std::to_string(dialogId) + " " + std::to_string(control.itemId) + " ";
        for (const std::string& line : log) {
            if (line.rfind(prefix, 0) != 0) continue;
            const std::string rest = line.substr(prefix.size());  // type variant x y width height
            const size_t second = rest.find(' ', rest.find(' ') + 1);
            const dg::ItemState* item = dg::FindItem(dialogId, control.itemId);
            return rest.substr(0, second) + " " + std::to_string(item ? item->data : -1) + rest.substr(second);
        }
        return {};
    }
    // The log's lines of the call on the control's item, without the call, dialog and item.
    static std::vector<std::string> CallsOn(const std::vector<std::string>& log, const std::string& call,
                                            const archiCad::ui::UIControl& control)
    {
        const std::string prefix =
            call + " " + std::to_string(control.DialogId()) + " " + std::to_string(control.itemId);
        std::vector<std::string> found;
        for (const std::string& line : log)
            if (line == prefix)
                found.emplace_back();
            else if (line.rfind(prefix + " ", 0) == 0)
                found.push_back(line.substr(prefix.size() + 1));
        return found;
    }
    // The calls on the control's item, in order, by name only.
    static std::vector<std::string> CallNames(const std::vector<std::string>& log,
                                              const archiCad::ui::UIControl& control)
    {
        const std::string tail = " " + std::to_string(control.DialogId()) + " " + std::to_string(control.itemId);
        std::vector<std::string> names;
        for (const std::string& line : log) {
            const size_t blank = line.find(' ');
            const std::string rest = line.substr(blank);
            if (rest == tail || rest.rfind(tail + " ", 0) == 0) names.push_back(line.substr(0, blank));
        }
        return names;
    }

    archiCad::ui::UIControl root;  // the tree of the test, not the page's
    ControlsPage* page = nullptr;
    archiCad::ui::UIDialog* dialog = nullptr;
};

}  // namespace tsltest

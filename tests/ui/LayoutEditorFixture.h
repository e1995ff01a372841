// Test helper for the layout editor: a palette with a small page of controls to edit (a
// group "box" at 10,10 holding a button "ok" at 25,30 and a label, and beside it a check
// and a group "panel"), and the editor opened over it as the user opens it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "LIB_ArchiCad/editor/PageUIEdit.h"
#include "platform/dg/DGTreeView.h"
#include "tests/ui/ControlClassRegistration.h"
#include "tests/ui/UIFixture.h"

namespace tsltest {

class EditedPage : public archiCad::ui::UIPage {
public:
    EditedPage() : UIPage("edited", "Edited")
    {
        using namespace archiCad::ui;
        root.rectangle = {0, 0, 400, 300};
        box = Add<UIGroup>(root, "box", {10, 10, 210, 150});
        ok = Add<UIButton>(*box, "ok", {25, 30, 105, 54});
        label = Add<UILabel>(*box, "", {25, 60, 185, 78});
        check = Add<UICheck>(root, "check", {220, 10, 380, 30});
        panel = Add<UIGroup>(root, "panel", {220, 40, 380, 100});
    }
    template <class T>
    T* Add(archiCad::ui::UIControl& parent, const std::string& name, archiCad::ui::ControlRect design)
    {
        auto* control = static_cast<T*>(parent.InsertChild(std::make_unique<T>(), -1));
        control->idName = name;
        control->rectangle = design;
        return control;
    }
    archiCad::ui::UIControl* box = nullptr;
    archiCad::ui::UIControl* ok = nullptr;
    archiCad::ui::UIControl* label = nullptr;
    archiCad::ui::UIControl* check = nullptr;
    archiCad::ui::UIControl* panel = nullptr;
};

class LayoutEditorTest : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        RegisterUIClasses();
    }
    // The palette to edit, in front, then the editor over it.
    archiCad::ui::DialogEditor& OpenEditorOverPage()
    {
        auto owned = std::make_unique<EditedPage>();
        page = owned.get();
        edited = archiCad::ui::UIDialog::OpenPage(std::move(owned), 400, 300, "{6C1A3B52-0000-4000-8000-00000000ED01}",
                                                  false, nullptr, 0, 0, 0);
        editor = archiCad::ui::DialogEditor::Open(650, 800, 0);
        return *editor;
    }
    // A point of the edited dialog's client area over the control's laid-out centre.
    void PointOver(const archiCad::ui::UIControl& control, int16_t& x, int16_t& y) const
    {
        int16_t ox = 0, oy = 0;
        page->hostView->ToClientCoords(ox, oy);
        const auto& r = control.rectangleCurrent;
        x = static_cast<int16_t>((r[0] + r[2]) / 2 - ox);
        y = static_cast<int16_t>((r[1] + r[3]) / 2 - oy);
    }
    // The first click into the page selects the control under the point.
    void ClickOn(const archiCad::ui::UIControl& control, bool extend = false)
    {
        int16_t x = 0, y = 0;
        PointOver(control, x, y);
        editor->SelectAt(x, y, extend, false);
    }
    archiCad::ui::UIBindedControl& Tree() const { return *editor->EditorPage()->Tree(); }
    std::vector<const archiCad::ui::UIControl*> TreeRows() const
    {
        std::vector<const archiCad::ui::UIControl*> rows;
        const int32_t count = DGTreeViewGetItemNum(Tree().DialogId(), Tree().itemId);
        for (int32_t row = 1; row <= count; ++row)
            rows.push_back(reinterpret_cast<const archiCad::ui::UIControl*>(
                DGTreeViewGetItemUserData(Tree().DialogId(), Tree().itemId, row)));
        return rows;
    }
    int32_t RowOf(const archiCad::ui::UIControl* control) const
    {
        const auto rows = TreeRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == control) return static_cast<int32_t>(i + 1);
        return 0;
    }
    // The user drags the row of one control onto (0), after (1) or before (2) another's.
    void DragRow(const archiCad::ui::UIControl* dragged, const archiCad::ui::UIControl* onto, int16_t position) const
    {
        dg::UserAction drag;
        drag.kind = dg::UserActionKind::dragRow;
        drag.dialogId = Tree().DialogId();
        drag.item = Tree().itemId;
        drag.value = RowOf(dragged);
        drag.dx = static_cast<int16_t>(RowOf(onto));
        drag.dy = position;
        dg::QueueUserAction(drag);
        dg::RunUserActions();
    }
    // Runs the deferred updates and the events, as an idle time does.
    static void Idle() { dg::SendIdleToAll(); }

    EditedPage* page = nullptr;
    archiCad::ui::UIDialog* edited = nullptr;
    archiCad::ui::DialogEditor* editor = nullptr;
};

}  // namespace tsltest

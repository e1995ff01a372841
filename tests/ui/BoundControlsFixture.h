// A UI test of bound controls: a control made by its class name (as layouts make them) in the
// test's tree, bound to members of test objects, with its item in the page's tab page.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "platform/dg/DGState.h"
#include "tests/ui/BoundNumbers.h"
#include "tests/ui/ControlItemsFixture.h"

namespace tsltest {

class BoundControlsTest : public ControlItemsTest {
protected:
    // The tree holds only the new control, bound to the member of the objects, with its item;
    // the call log is empty after it.
    archiCad::ui::UIBindedControl& Made(const char* className, const char* member, std::vector<tclass::Class*> objects)
    {
        root.DeleteChildren();
        auto& control = dynamic_cast<archiCad::ui::UIBindedControl&>(AddByName(className));
        Bind(control, member, std::move(objects));
        CreateItems();
        dg::TakeCallLog();
        return control;
    }
    template <class T>
    T& Made(const char* member, std::vector<tclass::Class*> objects)
    {
        return dynamic_cast<T&>(Made(T::registeredName, member, std::move(objects)));
    }
    static const dg::ItemState& ItemOf(const archiCad::ui::UIControl& control)
    {
        return *dg::FindItem(control.DialogId(), control.itemId);
    }
};

}  // namespace tsltest
